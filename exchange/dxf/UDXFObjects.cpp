// The OBJECTS section: what the drawing needs of its objects is collected
// into the reader's lists and joined to the drawing after the last section.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "exchange/dxf/UDXFLayerStates.h"
#include "exchange/dxf/UDXFPlotSettings.h"

namespace ordax {

namespace {

constexpr int32_t MLineStyleFlagsWhenMissing = 272;

std::string UpperTrimmed(std::string_view value) { return UpperCaseAscii(TrimmedDxfValue(value)); }

std::string Trimmed(std::string_view value) { return std::string(TrimmedDxfValue(value)); }

// The 102 groups of an object: "{NAME" opens an application group, any
// other value closes it; the first 330 outside such groups is the owner.
class TOwnerTracker {
public:
    void Take(int32_t code, std::string_view value)
    {
        if (code == 102)
            FInGroup = TrimmedDxfValue(value).starts_with("{");
        else if (code == 330 && !FInGroup && Owner.empty())
            Owner = UpperTrimmed(value);
    }
    std::string Owner;

private:
    bool FInGroup = false;
};

void SetCoordinate(TPoint3D& point, int32_t axis, std::string_view value)
{
    const double number = PairAsDouble(value);
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = number;
}

} // namespace

void TDxfNameValueList::Add(const std::string& name, const std::string& value)
{
    FEntries.emplace_back(name, value);
    FFirst.emplace(name, value);
}

std::string TDxfNameValueList::Find(const std::string& name) const
{
    const auto found = FFirst.find(name);
    return found != FFirst.end() ? found->second : std::string();
}

std::string TDxfNameValueList::LastNameOf(std::string_view value) const
{
    for (auto entry = FEntries.rbegin(); entry != FEntries.rend(); ++entry)
        if (SameTextAscii(entry->second, value))
            return entry->first;
    return {};
}

void TDxfNameValueList::Clear()
{
    FEntries.clear();
    FFirst.clear();
}

void TDXFReader2018::ReadObjectsSection(TCADCanvas& /*canvas*/)
{
    NextRecordName = SkipToNextRecord();
    // R12 readers know only the objects of the oldest files.
    const bool r12 = IsR12();
    while (!NextRecordName.empty() && NextRecordName != "ENDSEC" && NextRecordName != "EOF") {
        const std::string object = NextRecordName;
        ReadEntityGroups();
        if (object == "LAYOUT")
            ReadLayoutObject(false);
        else if (object == "PLOTSETTINGS" && !r12)
            ReadLayoutObject(true);
        else if (object == "DICTIONARY" || object == "ACDBDICTIONARYWDFLT")
            ReadDictionaryObject();
        else if (object == "XRECORD" && !r12)
            ReadXRecordObject();
        else if (object == "GROUP" && !r12)
            ReadGroupObject();
        else if (object == "DICTIONARYVAR")
            ReadDictionaryVarObject();
        else if (object == "IMAGEDEF")
            ReadImageDefObject();
        else if (object == "MLINESTYLE")
            ReadMLineStyleObject();
    }
}

void TDXFReader2018::ReadLayoutObject(bool plotSettingsOnly)
{
    TDXFLayoutObject layout;
    layout.PlotSettingsOnly = plotSettingsOnly;
    enum { InNone, InOther, InLayout, InPlotSettings } subclass = InNone;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        const std::string value = Trimmed(GroupValue(i));
        if (code == 5 && layout.Handle.empty() && subclass == InNone) {
            layout.Handle = UpperCaseAscii(value);
            continue;
        }
        if (code == 100) {
            subclass = value == "AcDbLayout" ? InLayout : value == "AcDbPlotSettings" ? InPlotSettings : InOther;
            continue;
        }
        if (subclass == InPlotSettings) {
            ReadPlotSettingsPair(layout.PlotSettings, code, value);
            switch (code) {
            case 7: layout.StyleSheet = value; break;
            case 40: layout.MarginLeft = PairAsDouble(value); break;
            case 41: layout.MarginBottom = PairAsDouble(value); break;
            case 42: layout.MarginRight = PairAsDouble(value); break;
            case 43: layout.MarginTop = PairAsDouble(value); break;
            case 44: layout.PaperWidth = PairAsDouble(value); break;
            case 45: layout.PaperHeight = PairAsDouble(value); break;
            case 73: layout.PlotRotation = PairAsInteger(value); break;
            default: break;
            }
        } else if (subclass == InLayout) {
            switch (code) {
            case 1: layout.Name = value; break;
            case 71: layout.TabOrder = PairAsInteger(value); break;
            case 330: layout.BlockRecordHandle = UpperCaseAscii(value); break;
            case 331: layout.LastActiveViewportHandle = UpperCaseAscii(value); break;
            case 13: case 23: case 33: SetCoordinate(layout.UcsOrigin, (code - 13) / 10, value); break;
            case 16: case 26: case 36: SetCoordinate(layout.UcsXAxis, (code - 16) / 10, value); break;
            case 17: case 27: case 37: SetCoordinate(layout.UcsYAxis, (code - 17) / 10, value); break;
            default: break;
            }
        }
    }
    LayoutObjects.push_back(std::move(layout));
}

void TDXFReader2018::ReadDictionaryObject()
{
    std::string pendingName;
    bool pending = false;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        if (code == 3) {
            pendingName = std::string(GroupValue(i));
            pending = true;
        } else if ((code == 350 || code == 360) && pending) {
            DictionaryNames.Add(UpperTrimmed(GroupValue(i)), pendingName);
            pending = false;
        }
    }
}

void TDXFReader2018::ReadXRecordObject()
{
    TDXFLayerStateRec record;
    TOwnerTracker owner;
    bool inData = false;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const int32_t code = GroupCode(i);
        const std::string_view value = GroupValue(i);
        if (!inData) {
            if (code == 100 && TrimmedDxfValue(value) == "AcDbXrecord")
                inData = true;
            else if (code == 5 && record.Handle.empty())
                record.Handle = UpperTrimmed(value);
            else
                owner.Take(code, value);
            continue;
        }
        if (code == 280 && record.Pairs.empty())
            continue;
        AppendGroupValue(record.Pairs, code, value);
    }
    record.OwnerHandle = owner.Owner;
    const bool layerState = !record.Pairs.empty() && record.Pairs.front().Code == 91;
    if (!record.Handle.empty() && (layerState || IsLayerFilterXRecord(record.Pairs)))
        LayerStateRecords.push_back(std::move(record));
}

void TDXFReader2018::ReadGroupObject()
{
    TDXFGroupRec& group = Groups.emplace_back();
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const std::string_view value = GroupValue(i);
        switch (GroupCode(i)) {
        case 5:
            if (group.Handle.empty())
                group.Handle = UpperTrimmed(value);
            break;
        case 70: group.Unnamed = DxfInt32(value, 0) != 0; break;
        case 71: group.Selectable = DxfInt32(value, 1) != 0; break;
        case 300: group.Description = Trimmed(value); break;
        case 340: group.MemberHandles.push_back(UpperTrimmed(value)); break;
        default: break;
        }
    }
}

void TDXFReader2018::ReadDictionaryVarObject()
{
    std::string handle;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        if (GroupCode(i) == 5 && handle.empty())
            handle = UpperTrimmed(GroupValue(i));
        else if (GroupCode(i) == 1 && !handle.empty())
            DictionaryVars.Add(handle, std::string(GroupValue(i)));
    }
}

void TDXFReader2018::ReadImageDefObject()
{
    const std::string handle = UpperTrimmed(GetStr(5));
    const std::string path = GetStr(1);
    if (!handle.empty() && !path.empty())
        ImageDefs.Add(handle, path);
}

void TDXFReader2018::ReadMLineStyleObject()
{
    TDXFMLineStyleRec style;
    bool named = false;
    bool flagsGiven = false;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const std::string value = Trimmed(GroupValue(i));
        switch (GroupCode(i)) {
        case 2:
            if (!named)
                style.Name = value;
            named = true;
            break;
        case 3: style.Description = value; break;
        case 70:
            style.Flags = PairAsInteger(value);
            flagsGiven = true;
            break;
        case 51: style.StartAngle = DxfReal(value, style.StartAngle); break;
        case 52: style.EndAngle = DxfReal(value, style.EndAngle); break;
        case 62:
            (style.Elements.empty() ? style.FillColor : style.Elements.back().Color) = DxfInt32(value, 256);
            break;
        case 49: style.Elements.push_back({PairAsDouble(value), 256, "ByLayer"}); break;
        case 6:
            if (!style.Elements.empty())
                style.Elements.back().Linetype = value;
            break;
        default: break;
        }
    }
    if (!flagsGiven)
        style.Flags = MLineStyleFlagsWhenMissing;
    if (!style.Name.empty())
        MLineStyles.push_back(std::move(style));
}

} // namespace ordax
