#include "znml/tables/UZNMLUcsTable.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UCADUcs.h"
#include "core/render/UUCSGizmo.h"
#include "znml/elements/UZNMLValues.h"

#include <algorithm>

namespace ordax {

namespace {

constexpr int32_t IconVisibleBit = 1;
constexpr int32_t IconAtOriginBit = 2;
constexpr int32_t DefaultIconStyle = 1;
constexpr int32_t DefaultIconLineWidth = 3;
constexpr int32_t DefaultIconSize = 80;
constexpr int32_t DefaultModelColor = 0;
constexpr int32_t DefaultLayoutColor = 0xFF0000;
constexpr int32_t ThinnestIconLine = 1;
constexpr int32_t ThickestIconLine = 3;

// Three attributes per vector, named by prefix and axis letter.
struct TVectorNames {
    const char* X;
    const char* Y;
    const char* Z;
};

constexpr TVectorNames TableOrigin{"ox", "oy", "oz"};
constexpr TVectorNames TableXAxis{"xx", "xy", "xz"};
constexpr TVectorNames TableYAxis{"yx", "yy", "yz"};
constexpr TVectorNames FrameOrigin{"ucsOx", "ucsOy", "ucsOz"};
constexpr TVectorNames FrameXAxis{"ucsXx", "ucsXy", "ucsXz"};
constexpr TVectorNames FrameYAxis{"ucsYx", "ucsYy", "ucsYz"};

void WriteVector(pugi::xml_node element, const TVectorNames& names, const TPoint3D& v)
{
    WriteFloatAttr(element, names.X, v.x);
    WriteFloatAttr(element, names.Y, v.y);
    WriteFloatAttr(element, names.Z, v.z);
}

TPoint3D ReadVector(pugi::xml_node element, const TVectorNames& names, const TPoint3D& defaults)
{
    return {ReadFloatAttr(element, names.X, defaults.x), ReadFloatAttr(element, names.Y, defaults.y),
            ReadFloatAttr(element, names.Z, defaults.z)};
}

bool ReadFrame(pugi::xml_node element, const TVectorNames& origin, const TVectorNames& xAxis,
               const TVectorNames& yAxis, TUcsFrame& frame)
{
    return MakeUcsFrame(ReadVector(element, origin, {0, 0, 0}), ReadVector(element, xAxis, {1, 0, 0}),
                        ReadVector(element, yAxis, {0, 1, 0}), frame);
}

bool IconSettingsAreDefaults(const TUCSGizmo& gizmo)
{
    return gizmo.IconStyle == DefaultIconStyle && gizmo.LineWidth == DefaultIconLineWidth &&
           gizmo.Size() == DefaultIconSize && !gizmo.Single && gizmo.ModelColor == DefaultModelColor &&
           gizmo.LayoutColor == DefaultLayoutColor;
}

} // namespace

void WriteZNMLUcsTable(pugi::xml_node root, const TCADCanvas& canvas)
{
    const TUcsTable* table = canvas.GetUcsTable();
    if (!table || table->Count() == 0)
        return;
    pugi::xml_node element = root.append_child("UcsTable");
    for (int32_t i = 0; i < table->Count(); ++i) {
        const TUcsTableEntry& entry = table->GetEntry(i);
        pugi::xml_node ucs = element.append_child("Ucs");
        WriteAttr(ucs, "name", entry.Frame.Name);
        WriteVector(ucs, TableOrigin, entry.Frame.Origin);
        WriteVector(ucs, TableXAxis, entry.Frame.XAxis);
        WriteVector(ucs, TableYAxis, entry.Frame.YAxis);
        if (entry.Elevation != 0.0)
            WriteFloatAttr(ucs, "elev", entry.Elevation);
        if (entry.Frame.OrthoType != 0)
            WriteIntAttr(ucs, "ortho", entry.Frame.OrthoType);
        if (entry.Flags != 0)
            WriteIntAttr(ucs, "flags", entry.Flags);
        if (!entry.Handle.empty())
            WriteAttr(ucs, "handle", entry.Handle);
    }
}

void ReadZNMLUcsTable(pugi::xml_node root, TCADCanvas& canvas)
{
    const pugi::xml_node element = FindChildElement(root, "UcsTable");
    TUcsTable* table = canvas.GetUcsTable();
    if (!element || !table)
        return;
    for (pugi::xml_node ucs = element.first_child(); ucs; ucs = ucs.next_sibling()) {
        if (ucs.type() != pugi::node_element || std::string_view(ucs.name()) != "Ucs")
            continue;
        TUcsFrame frame;
        if (!ReadFrame(ucs, TableOrigin, TableXAxis, TableYAxis, frame))
            continue;
        frame.OrthoType = ReadIntAttr(ucs, "ortho", 0);
        const std::string name = ReadAttr(ucs, "name", "");
        if (!table->SetFrame(name, frame) || table->IndexOf(name) < 0)
            continue;
        TUcsTableEntry& entry = table->GetEntry(table->IndexOf(name));
        entry.Elevation = ReadFloatAttr(ucs, "elev", 0.0);
        entry.Flags = ReadIntAttr(ucs, "flags", 0);
        entry.Handle = ReadAttr(ucs, "handle", "");
    }
}

void WriteZNMLUcsFrameAttrs(pugi::xml_node element, const TUcsFrame& frame)
{
    if (IsWorldUcsFrame(frame) && frame.Name.empty())
        return;
    WriteVector(element, FrameOrigin, frame.Origin);
    WriteVector(element, FrameXAxis, frame.XAxis);
    WriteVector(element, FrameYAxis, frame.YAxis);
    if (!frame.Name.empty())
        WriteAttr(element, "ucsName", frame.Name);
    if (frame.OrthoType != 0)
        WriteIntAttr(element, "ucsOrtho", frame.OrthoType);
}

void ReadZNMLUcsFrameAttrs(pugi::xml_node element, TCADCanvas* canvas)
{
    if (!canvas || !canvas->UcsState)
        return;
    TUcsFrame frame;
    if (HasAttr(element, FrameXAxis.X)) {
        if (ReadFrame(element, FrameOrigin, FrameXAxis, FrameYAxis, frame)) {
            frame.Name = ReadAttr(element, "ucsName", "");
            frame.OrthoType = ReadIntAttr(element, "ucsOrtho", 0);
        } else {
            frame = TUcsFrame{};
        }
    }
    canvas->UcsState->SetCurrent(frame, false);
}

void WriteZNMLUcsIconAttrs(pugi::xml_node element, const TCADCanvas& canvas)
{
    const TUCSGizmo& gizmo = *canvas.UCSGizmo;
    WriteIntAttr(element, "ucsIcon", (gizmo.Visible ? IconVisibleBit : 0) + (gizmo.AtOrigin ? IconAtOriginBit : 0));
    WriteIntAttr(element, "ucsFollow", gizmo.Follow);
    if (IconSettingsAreDefaults(gizmo))
        return;
    WriteIntAttr(element, "ucsIconStyle", gizmo.IconStyle);
    WriteIntAttr(element, "ucsIconLw", gizmo.LineWidth);
    WriteIntAttr(element, "ucsIconSize", gizmo.Size());
    WriteIntAttr(element, "ucsIconModelColor", gizmo.ModelColor);
    WriteIntAttr(element, "ucsIconLayoutColor", gizmo.LayoutColor);
    WriteBoolAttr(element, "ucsIconSingle", gizmo.Single);
}

void ReadZNMLUcsIconAttrs(pugi::xml_node element, TCADCanvas* canvas)
{
    if (!canvas || !canvas->UCSGizmo)
        return;
    if (HasAttr(element, "ucsIcon")) {
        const int32_t code = ReadIntAttr(element, "ucsIcon", IconVisibleBit | IconAtOriginBit);
        canvas->SetUCSIconVisible((code & IconVisibleBit) != 0);
        canvas->SetUCSIconAtOrigin((code & IconAtOriginBit) != 0);
    }
    TUCSGizmo& gizmo = *canvas->UCSGizmo;
    if (HasAttr(element, "ucsFollow"))
        gizmo.Follow = ReadIntAttr(element, "ucsFollow", 0) != 0 ? 1 : 0;
    if (!HasAttr(element, "ucsIconStyle"))
        return;
    gizmo.IconStyle = ReadIntAttr(element, "ucsIconStyle", DefaultIconStyle);
    gizmo.LineWidth =
        std::clamp(ReadIntAttr(element, "ucsIconLw", DefaultIconLineWidth), ThinnestIconLine, ThickestIconLine);
    canvas->SetUCSIconSize(ReadIntAttr(element, "ucsIconSize", DefaultIconSize));
    gizmo.ModelColor = ReadIntAttr(element, "ucsIconModelColor", DefaultModelColor);
    gizmo.LayoutColor = ReadIntAttr(element, "ucsIconLayoutColor", DefaultLayoutColor);
    gizmo.Single = ReadBoolAttr(element, "ucsIconSingle", false);
}

} // namespace ordax
