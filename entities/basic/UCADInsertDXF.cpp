// The block reference's drawing-file records: INSERT, and with attribute
// values their ATTRIB records closed by SEQEND.

#include "entities/basic/UCADInsert.h"

#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCADText.h"

#include <cmath>

namespace ordax {

namespace {

constexpr int32_t TypeGroup = 0;
constexpr int32_t HandleGroup = 5;
constexpr int32_t OwnerGroup = 330;
constexpr int32_t SubclassGroup = 100;
constexpr int32_t LayerGroup = 8;
constexpr int32_t NameGroup = 2;
constexpr int32_t TextGroup = 1;
constexpr int32_t StyleGroup = 7;
constexpr int32_t AttributesFollowGroup = 66;
constexpr int32_t InsertionGroup = 10;
constexpr int32_t AlignGroup = 11;
constexpr int32_t HeightGroup = 40;
constexpr int32_t WidthFactorGroup = 41;
constexpr int32_t ObliqueGroup = 51;
constexpr int32_t RotationGroup = 50;
constexpr int32_t FlagsGroup = 70;
constexpr int32_t TextGenGroup = 71;
constexpr int32_t HAlignGroup = 72;
constexpr int32_t VAlignGroup = 74;
constexpr double Negligible = 1e-9;

std::string LayerNameOf(const TDrawObject& entity)
{
    return entity.GetLayer() != nullptr ? entity.GetLayer()->Name() : std::string();
}

// Type, handle, owner and the entity subclass: the heads of the ATTRIB and
// SEQEND records, which belong to the reference.
void WriteRecordStart(TDXFWriter& writer, const std::string& type, const std::string& handle,
                      const std::string& owner)
{
    writer.WriteString(TypeGroup, type);
    writer.WriteString(HandleGroup, handle);
    writer.WriteString(OwnerGroup, owner);
    writer.WriteString(SubclassGroup, "AcDbEntity");
}

} // namespace

void TCADInsert::WriteDXF(TDXFWriter& writer)
{
    const std::string ownHandle = EntityRecordHandle(writer, *this);
    const std::string layerName = LayerNameOf(*this);
    WriteDxfEntityStart(writer, *this, "INSERT", ownHandle);
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbBlockReference");
    if (Attributes.Count() > 0)
        writer.WriteInteger(AttributesFollowGroup, 1);
    writer.WriteString(NameGroup, blockName);
    WriteDxfPoint(writer, InsertionGroup, GetPoint(0));
    writer.WriteDouble(41, scaleX);
    writer.WriteDouble(42, scaleY);
    writer.WriteDouble(43, scaleZ);
    writer.WriteDouble(RotationGroup, rotation);
    // The counts as drawn, so that a reader gets no more cells than shown.
    const TInsertArrayCounts counts = GetArrayCounts();
    if (counts.Columns > 1 || counts.Rows > 1) {
        writer.WriteInteger(70, counts.Columns);
        writer.WriteInteger(71, counts.Rows);
        writer.WriteDouble(44, columnSpacing);
        writer.WriteDouble(45, rowSpacing);
    }
    if (Attributes.Count() == 0)
        return;
    TDrawObject::WriteDXFXData(writer);
    for (int32_t i = 0; i < Attributes.Count(); ++i)
        WriteAttribute(writer, *Attributes.Get(i), i + 1, ownHandle, layerName);
    WriteRecordStart(writer, "SEQEND", writer.NextHandle(), ownHandle);
}

void TCADInsert::WriteAttribute(TDXFWriter& writer, const TDrawObject& attribute, int32_t position,
                                const std::string& ownHandle, const std::string& ownLayer) const
{
    const auto* text = dynamic_cast<const TCADText*>(&attribute);
    if (text == nullptr)
        return;
    WriteRecordStart(writer, "ATTRIB", writer.NextHandle(), ownHandle);
    std::string layerName = LayerNameOf(*text);
    if (layerName.empty())
        layerName = ownLayer.empty() ? "0" : ownLayer;
    writer.WriteString(LayerGroup, layerName);
    WriteDxfLinetype(writer, *text);
    WriteDxfColor(&writer, text->color);
    text->WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbText");
    WriteDxfPoint(writer, InsertionGroup, text->GetPoint(0));
    writer.WriteDouble(HeightGroup, text->height);
    writer.WriteString(TextGroup, text->text);
    if (std::abs(text->rotation) > Negligible)
        writer.WriteDouble(RotationGroup, text->rotation);
    if (text->styleName != "Standard")
        writer.WriteString(StyleGroup, text->styleName);
    if (std::abs(text->widthFactor - 1.0) > Negligible)
        writer.WriteDouble(WidthFactorGroup, text->widthFactor);
    if (std::abs(text->obliqueAngle) > Negligible)
        writer.WriteDouble(ObliqueGroup, text->obliqueAngle);
    if (text->textGenFlags != 0)
        writer.WriteInteger(TextGenGroup, text->textGenFlags);
    if (text->hAlign != 0 || text->vAlign != 0) {
        writer.WriteInteger(HAlignGroup, text->hAlign);
        WriteDxfPoint(writer, AlignGroup, text->AlignPt);
    }
    writer.WriteString(SubclassGroup, "AcDbAttribute");
    writer.WriteString(NameGroup, text->attribTag.empty() ? "ATTR" + std::to_string(position) : text->attribTag);
    writer.WriteInteger(FlagsGroup, text->visible ? 0 : 1);
    if (text->vAlign != 0)
        writer.WriteInteger(VAlignGroup, text->vAlign);
}

void TCADInsert::WriteDXFXData(TDXFWriter& writer)
{
    if (Attributes.Count() == 0)
        TDrawObject::WriteDXFXData(writer);
}

} // namespace ordax
