#include "entities/basic/UCADMText.h"

#include "core/model/UCADAnnoScale.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "core/model/UInvariantNumbers.h"
#include "core/model/UTextCompare.h"
#include "core/render/UCADRenderContext.h"
#include "core/render/UGraphics.h"
#include "core/text/UMTextCodes.h"
#include "core/text/UMTextDocument.h"
#include "entities/basic/UCADMTextLayout.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UEntitySnapshot.h"

#include <QImage>
#include <QPainter>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180.0;

constexpr int32_t SubclassGroup = 100;
constexpr int32_t PositionGroup = 10;
constexpr int32_t DirectionGroup = 11;
constexpr int32_t HeightGroup = 40;
constexpr int32_t WidthGroup = 41;
constexpr int32_t DefinedHeightGroup = 46;
constexpr int32_t AttachmentGroup = 71;
constexpr int32_t DrawingDirectionGroup = 72;
constexpr int32_t SpacingStyleGroup = 73;
constexpr int32_t SpacingFactorGroup = 44;
constexpr int32_t StyleGroup = 7;
constexpr int32_t AngleGroup = 50;
constexpr int32_t TextGroup = 1;
constexpr int32_t BackgroundFlagsGroup = 90;
constexpr int32_t BackgroundColorGroup = 63;
constexpr int32_t BackgroundScaleGroup = 45;
// Left to right, as every text of ours runs.
constexpr int32_t DrawingDirectionByStyle = 5;
constexpr int32_t BackgroundOn = 1;
constexpr int32_t BackgroundColorIndex = 7;

// The embedded column object of 2018 files and the column groups in it.
constexpr int32_t EmbeddedObjectGroup = 101;
constexpr const char* EmbeddedObjectName = "Embedded Object";
constexpr int32_t EmbeddedFlagGroup = 70;
constexpr int32_t EmbeddedDirectionGroup = 10;
constexpr int32_t EmbeddedInsertGroup = 11;
constexpr int32_t EmbeddedWidthGroup = 40;
constexpr int32_t EmbeddedHeightGroup = 41;
constexpr int32_t EmbeddedExtentWidthGroup = 42;
constexpr int32_t EmbeddedExtentHeightGroup = 43;
constexpr int32_t ColumnWidthGroup = 44;
constexpr int32_t ColumnGutterGroup = 45;
constexpr int32_t ColumnHeightGroup = 46;
constexpr int32_t ColumnTypeGroup = 71;
constexpr int32_t ColumnCountGroup = 72;
constexpr int32_t ColumnAutoHeightGroup = 73;
constexpr int32_t ColumnReversedGroup = 74;

// Column data in extended data, for the releases before 2018.
constexpr int32_t XAppGroup = 1001;
constexpr int32_t XStringGroup = 1000;
constexpr int32_t XIntegerGroup = 1070;
constexpr int32_t XRealGroup = 1040;
constexpr int32_t XHandleGroup = 1005;
constexpr const char* ColumnInfoBegin = "ACAD_MTEXT_COLUMN_INFO_BEGIN";
constexpr const char* ColumnInfoEnd = "ACAD_MTEXT_COLUMN_INFO_END";
constexpr const char* ColumnsBegin = "ACAD_MTEXT_COLUMNS_BEGIN";
constexpr const char* ColumnsEnd = "ACAD_MTEXT_COLUMNS_END";
constexpr int32_t KeyColumnType = 75;
constexpr int32_t KeyAutoHeight = 79;
constexpr int32_t KeyColumnCount = 76;
constexpr int32_t KeyFlowReversed = 78;
constexpr int32_t KeyColumnWidth = 48;
constexpr int32_t KeyGutter = 49;
constexpr int32_t KeyHeights = 50;
constexpr int32_t KeyColumnHandles = 47;

// Releases that keep columns as separate records, and the first that has
// the defined height group.
constexpr int32_t FirstColumnRecordRelease = 1;
constexpr int32_t LastColumnRecordRelease = 5;
constexpr int32_t FirstEmbeddedRelease = 6;
constexpr int32_t FirstDefinedHeightRelease = 3;

// Estimates of the box before the first draw, in text heights.
constexpr double EstimatedWidthHeights = 6.0;
// A width grip dragged this close to the insertion point is ignored.
constexpr double MinGripWidth = 0.01;
// The column cut draws at this many pixels per text height.
constexpr double ColumnCutPixelsPerHeight = 32.0;
constexpr double ColumnCutWindowPixels = 100.0;
constexpr int32_t ColumnCutBitmapSize = 8;
constexpr int32_t ColumnFieldCount = 6;

const TEntityClassRegistration MTextClass("MText", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
    return std::make_unique<TCADMText>(canvas);
});

constexpr std::array<const char*, 9> AttachmentNames = {
    "TopLeft",    "TopCenter",    "TopRight",    "MiddleLeft", "MiddleCenter",
    "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};

std::string Trim(std::string_view s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
        --b;
    return std::string(s.substr(a, b - a));
}

int32_t ReadInteger(std::string_view text)
{
    const std::string t = Trim(text);
    int32_t value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    return result.ec == std::errc() && result.ptr == t.data() + t.size() ? value : 0;
}

double ReadReal(std::string_view text)
{
    double value = 0.0;
    return TryStrToFloatInvariant(text, value) ? value : 0.0;
}

// The shortest text that reads back as the same number, "." as separator.
std::string ShortestReal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::vector<std::string> SplitAtComma(const std::string& value)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = value.find(',', start);
        parts.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// "\P" and "\N" codes, and line feeds.
int32_t CountLineBreaks(const std::string& s)
{
    auto count = static_cast<int32_t>(std::count(s.begin(), s.end(), '\n'));
    for (size_t at = FindMTextCode(s, "PN"); at != std::string::npos; at = FindMTextCode(s, "PN", at + 2))
        ++count;
    return count;
}

// The record's text with line feeds as "\P" and carriage returns dropped.
std::string DxfMTextValue(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        if (c == '\n')
            out += "\\P";
        else if (c != '\r')
            out += c;
    }
    return out;
}

} // namespace

TMTextAttachment AttachmentFromName(std::string_view name)
{
    for (size_t i = 0; i < AttachmentNames.size(); ++i)
        if (SameTextAscii(name, AttachmentNames[i]))
            return static_cast<TMTextAttachment>(i);
    return maTopLeft;
}

std::string AttachmentName(TMTextAttachment attachment)
{
    const auto index = static_cast<size_t>(attachment);
    return index < AttachmentNames.size() ? AttachmentNames[index] : AttachmentNames[0];
}

// ---- Construction and own operations -------------------------------------------------

TCADMText::TCADMText(TCADCanvas* canvas) : TDrawObject(canvas) {}

TCADMText::TCADMText(TCADCanvas* canvas, const TPoint3D& insertPoint, const std::string& text)
    : TDrawObject(canvas), content(text)
{
    AddPoint(insertPoint);
}

void TCADMText::SetText(const std::string& value)
{
    if (value != content)
        fieldCode.clear();
    content = value;
}

void TCADMText::SetFieldAndText(const std::string& code, const std::string& value)
{
    fieldCode = code;
    content = value;
}

bool TCADMText::HasColumns() const
{
    return (columnType == mpcStatic || columnType == mpcDynamic) && columnWidth > 0.0;
}

TMTextEffectiveFont TCADMText::GetEffectiveFont(const TViewportParams& vp) const
{
    TMTextEffectiveFont font{fontName, bold, italic, textHeight, 1.0};
    const TCADTextStyle* style =
        vp.TextStyleLibrary != nullptr ? vp.TextStyleLibrary->FindByName(styleName) : nullptr;
    if (style == nullptr)
        return font;
    font.FontName = style->fontName;
    font.Bold = style->bold;
    font.Italic = style->italic;
    if (textHeight <= 0.0 && style->height > 0.0)
        font.Height = style->height;
    if (style->widthFactor > 0.0)
        font.WidthFactor = style->widthFactor;
    return font;
}

TPoint3D TCADMText::ColumnOffset(int32_t i, int32_t n) const
{
    const double h = (attachment % 3) / 2.0;
    const int32_t k = columnFlowReversed ? n - 1 - i : i;
    const double d = h * columnWidth + (columnWidth + columnGutter) * k -
                     h * ((n - 1) * columnGutter + n * columnWidth);
    const double r = rotation * RadPerDeg;
    return {d * std::cos(r), d * std::sin(r), 0.0};
}

void TCADMText::ApplyColumnLayout()
{
    if (!HasColumns())
        return;
    const int32_t n = std::max(1, columnCount);
    width = (n - 1) * columnGutter + n * columnWidth;
    if (Points.empty())
        return;
    const TPoint3D offset = ColumnOffset(0, n);
    Points[0].x -= offset.x;
    Points[0].y -= offset.y;
    RecalcBounds();
}

void TCADMText::AppendColumnText(const std::string& s)
{
    if (content.size() > 1 && content.ends_with("\\P") && StartsMTextCode(content, content.size() - 2))
        content.replace(content.size() - 2, 2, "\\N" + s);
    else
        content += s;
}

std::vector<std::string> TCADMText::SplitIntoColumns()
{
    std::vector<std::string> columns;
    if (!HasColumns() || Points.empty())
        return columns;
    // A draw on a tiny bitmap counts the characters of each column.
    QImage bitmap(ColumnCutBitmapSize, ColumnCutBitmapSize, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        TCanvas canvas(painter);
        TCanvasRC rc(canvas);
        TViewportParams vp;
        const double scale = textHeight > 0.0 ? ColumnCutPixelsPerHeight / textHeight : 1.0;
        const double half = ColumnCutWindowPixels / scale;
        vp.ScaleX = scale;
        vp.ScaleY = scale;
        vp.Left = Points[0].x - half;
        vp.Right = Points[0].x + half;
        vp.Bottom = Points[0].y - half;
        vp.Top = Points[0].y + half;
        vp.CenterX = Points[0].x;
        vp.CenterY = Points[0].y;
        Draw(rc, vp);
    }
    TMTextDocument document;
    document.LoadFromMText(content);
    const int32_t count = document.Count();
    const auto n = static_cast<int32_t>(columnCharCounts.size());
    int32_t pos = 0;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t start = pos;
        if (j < n - 1) {
            int32_t taken = 0;
            while (pos < count && taken < columnCharCounts[static_cast<size_t>(j)]) {
                if (document.GetItem(pos).Kind != mtiCode)
                    ++taken;
                ++pos;
            }
        } else {
            pos = count;
        }
        columns.push_back(pos > start ? document.ToMTextRange(start, pos - 1) : std::string());
    }
    return columns;
}

void TCADMText::ReadDXFColumns(const std::vector<int32_t>& codes, const std::vector<std::string>& values,
                               std::vector<std::string>& handles)
{
    handles.clear();
    const size_t count = std::min(codes.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string value = Trim(values[i]);
        if (codes[i] == EmbeddedObjectGroup && SameTextAscii(value, EmbeddedObjectName)) {
            columnHeights.clear();
            for (size_t j = i + 1; j < count; ++j) {
                const std::string& v = values[j];
                switch (codes[j]) {
                case ColumnWidthGroup:
                    columnWidth = ReadReal(v);
                    break;
                case ColumnGutterGroup:
                    columnGutter = ReadReal(v);
                    break;
                case ColumnHeightGroup:
                    columnHeights.push_back(ReadReal(v));
                    break;
                case ColumnTypeGroup:
                    columnType = ReadInteger(v);
                    break;
                case ColumnCountGroup:
                    columnCount = ReadInteger(v);
                    break;
                case ColumnAutoHeightGroup:
                    columnAutoHeight = ReadInteger(v) != 0;
                    break;
                case ColumnReversedGroup:
                    columnFlowReversed = ReadInteger(v) != 0;
                    break;
                default:
                    break;
                }
            }
            return;
        }
        if (codes[i] == XStringGroup && value == ColumnInfoBegin) {
            size_t j = i + 1;
            while (j < count && !(codes[j] == XStringGroup && Trim(values[j]) == ColumnInfoEnd)) {
                if (codes[j] != XIntegerGroup || j + 1 >= count) {
                    ++j;
                    continue;
                }
                const int32_t key = ReadInteger(values[j]);
                const std::string& v = values[j + 1];
                switch (key) {
                case KeyColumnWidth:
                    columnWidth = ReadReal(v);
                    break;
                case KeyGutter:
                    columnGutter = ReadReal(v);
                    break;
                case KeyColumnType:
                    columnType = ReadInteger(v);
                    break;
                case KeyColumnCount:
                    columnCount = ReadInteger(v);
                    break;
                case KeyFlowReversed:
                    columnFlowReversed = ReadInteger(v) != 0;
                    break;
                case KeyAutoHeight:
                    columnAutoHeight = ReadInteger(v) != 0;
                    break;
                default:
                    break;
                }
                j += 2;
                if (key == KeyHeights) {
                    int64_t heights = ReadInteger(v);
                    if (heights < 0 || static_cast<size_t>(heights) > count - j)
                        heights = 0;
                    columnHeights.clear();
                    for (int64_t h = 0; h < heights; ++h)
                        columnHeights.push_back(ReadReal(values[j++]));
                }
            }
            ApplyColumnLayout();
            i = j;
            continue;
        }
        if (codes[i] == XStringGroup && value == ColumnsBegin) {
            size_t j = i + 1;
            for (; j < count && !(codes[j] == XStringGroup && Trim(values[j]) == ColumnsEnd); ++j)
                if (codes[j] == XHandleGroup)
                    handles.push_back(UpperCaseAscii(Trim(values[j])));
            i = j;
        }
    }
}

TPoint3D TCADMText::LocalToWorld(double u, double v) const
{
    const TPoint3D p = GetPoint(0);
    const double r = rotation * RadPerDeg;
    const double along = layoutOffsetX + u;
    const double down = layoutOffsetY + v;
    return {p.x + along * std::cos(r) + down * std::sin(r), p.y + along * std::sin(r) - down * std::cos(r), p.z};
}

TPoint2D TCADMText::WorldToLocal(const TPoint3D& point) const
{
    const TPoint3D p = GetPoint(0);
    const double r = rotation * RadPerDeg;
    const double dx = point.x - p.x;
    const double dy = point.y - p.y;
    return {dx * std::cos(r) + dy * std::sin(r) - layoutOffsetX, dx * std::sin(r) - dy * std::cos(r) - layoutOffsetY};
}

TMTextLineBox TCADMText::GetLineBox(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(lineBoxes.size()))
        throw Exception(fmt::format("The text has no laid-out line {}.", index));
    return lineBoxes[static_cast<size_t>(index)];
}

std::string TCADMText::ColumnsToString() const
{
    std::string s = fmt::format("{},{},{},{},{},{}", columnType, columnCount, ShortestReal(columnWidth),
                                ShortestReal(columnGutter), columnAutoHeight ? 1 : 0,
                                columnFlowReversed ? 1 : 0);
    for (const double h : columnHeights)
        s += "," + ShortestReal(h);
    return s;
}

void TCADMText::ColumnsFromString(const std::string& value)
{
    const std::vector<std::string> parts = SplitAtComma(value);
    if (parts.size() < static_cast<size_t>(ColumnFieldCount))
        return;
    columnType = ReadInteger(parts[0]);
    columnCount = ReadInteger(parts[1]);
    columnWidth = ReadReal(parts[2]);
    columnGutter = ReadReal(parts[3]);
    columnAutoHeight = parts[4] == "1";
    columnFlowReversed = parts[5] == "1";
    columnHeights.clear();
    for (size_t i = ColumnFieldCount; i < parts.size(); ++i)
        columnHeights.push_back(ReadReal(parts[i]));
}

double TCADMText::GripWidth() const
{
    double g = width;
    if (g <= 0.0)
        g = layoutWidth;
    if (g <= 0.0)
        g = EstimatedWidthHeights * textHeight;
    switch (attachment % 3) {
    case 1:
        return g / 2.0;
    case 2:
        return -g;
    default:
        return g;
    }
}

// ---- Overrides --------------------------------------------------------------------------

void TCADMText::Draw(TCADRenderContext& rc, const TViewportParams& vp) { DrawMTextLayout(*this, rc, vp); }

double TCADMText::GetAnnoTextHeight() const { return textHeight; }
void TCADMText::SetAnnoTextHeight(double value) { textHeight = value; }

void TCADMText::SaveAnnoRep(TAnnoRep& rep) const
{
    TDrawObject::SaveAnnoRep(rep);
    rep.Rotation = rotation;
    // The reference width grows with the scale as the text height does.
    rep.Size = width;
}

void TCADMText::ApplyAnnoRep(const TAnnoRep& rep)
{
    TDrawObject::ApplyAnnoRep(rep);
    rotation = rep.Rotation;
    width = rep.Size;
}

bool TCADMText::HitTestInterior(const TPoint3D&) { return false; }

std::unique_ptr<TDrawObject> TCADMText::Clone() const
{
    auto copy = Points.empty() ? std::make_unique<TCADMText>(GetCanvas())
                               : std::make_unique<TCADMText>(GetCanvas(), Points[0], content);
    copy->content = content;
    CopyPropertiesTo(*copy);
    copy->textHeight = textHeight;
    copy->width = width;
    copy->rotation = rotation;
    copy->attachment = attachment;
    copy->lineSpacing = lineSpacing;
    copy->lineSpacingStyle = lineSpacingStyle;
    copy->fontName = fontName;
    copy->bold = bold;
    copy->italic = italic;
    copy->styleName = styleName;
    copy->definedHeight = definedHeight;
    copy->bgFill = bgFill;
    copy->bgColor = bgColor;
    copy->bgOffset = bgOffset;
    copy->columnType = columnType;
    copy->columnCount = columnCount;
    copy->columnWidth = columnWidth;
    copy->columnGutter = columnGutter;
    copy->columnAutoHeight = columnAutoHeight;
    copy->columnFlowReversed = columnFlowReversed;
    copy->columnHeights = columnHeights;
    copy->fieldCode = fieldCode;
    copy->RecalcBounds();
    return copy;
}

void TCADMText::Rotate(const TPoint3D& centre, double angle)
{
    rotation += angle * DegreesPerRadian;
    TDrawObject::Rotate(centre, angle);
}

void TCADMText::Scale(const TPoint3D& centre, double factor)
{
    textHeight *= std::abs(factor);
    width *= std::abs(factor);
    TDrawObject::Scale(centre, factor);
}

void TCADMText::TransformBy(const TMatrix& matrix)
{
    const double r = rotation * RadPerDeg;
    const double ux = matrix.m[0][0] * std::cos(r) + matrix.m[0][1] * std::sin(r);
    const double uy = matrix.m[1][0] * std::cos(r) + matrix.m[1][1] * std::sin(r);
    const double det = matrix.m[0][0] * matrix.m[1][1] - matrix.m[0][1] * matrix.m[1][0];
    const double uLength = std::hypot(ux, uy);
    if (uLength > GeomEpsilon && std::abs(det) > GeomEpsilon) {
        const double direction = std::atan2(uy, ux) * DegreesPerRadian;
        bool opposite = false;
        // Glyphs cannot be mirrored: a mirrored text runs the way that stays
        // closer to how it ran.
        rotation = det < 0.0 ? MirroredTextRotation(rotation, direction, opposite) : direction;
        textHeight *= std::abs(det) / uLength;
        width *= uLength;
    }
    TDrawObject::TransformBy(matrix);
}

std::string TCADMText::GetTypeName() const { return "MText"; }

void TCADMText::WriteMTextRecord(TDXFWriter& writer, const std::string& recordHandle, const TPoint3D& position,
                                 double recordWidth, const std::string& recordText)
{
    // The record start takes the entity's handle; a further column record
    // lends it the column's for that moment.
    struct THandleLoan {
        std::string& Handle;
        std::string Saved;
        ~THandleLoan() { Handle = std::move(Saved); }
    } loan{handle, handle};
    handle = recordHandle;
    WriteDxfEntityStart(writer, *this, "MTEXT");
    WriteDxfColor(&writer, color);
    WriteDXFLineweight(writer);
    writer.WriteString(SubclassGroup, "AcDbMText");
    WriteDxfPoint(writer, PositionGroup, position);
    writer.WriteDouble(HeightGroup, textHeight);
    writer.WriteDouble(WidthGroup, recordWidth);
    if (definedHeight > 0.0 && writer.ReleaseIndex >= FirstDefinedHeightRelease)
        writer.WriteDouble(DefinedHeightGroup, definedHeight);
    writer.WriteInteger(AttachmentGroup, attachment + 1);
    writer.WriteInteger(DrawingDirectionGroup, DrawingDirectionByStyle);
    writer.WriteInteger(SpacingStyleGroup, lineSpacingStyle);
    writer.WriteDouble(SpacingFactorGroup, lineSpacing);
    writer.WriteString(StyleGroup, styleName.empty() ? "Standard" : styleName);
    const double r = rotation * RadPerDeg;
    WriteDxfPoint(writer, DirectionGroup, {std::cos(r), std::sin(r), 0.0});
    writer.WriteDouble(AngleGroup, r);
    writer.WriteString(TextGroup, DxfMTextValue(recordText));
    if (bgFill) {
        writer.WriteInteger(BackgroundFlagsGroup, BackgroundOn);
        writer.WriteInteger(BackgroundColorGroup, BackgroundColorIndex);
        writer.WriteDouble(BackgroundScaleGroup, bgOffset);
    }
}

void TCADMText::WriteEmbeddedColumns(TDXFWriter& writer)
{
    const double r = rotation * RadPerDeg;
    writer.WriteString(EmbeddedObjectGroup, EmbeddedObjectName);
    writer.WriteInteger(EmbeddedFlagGroup, 1);
    WriteDxfPoint(writer, EmbeddedDirectionGroup, {std::cos(r), std::sin(r), 0.0});
    WriteDxfPoint(writer, EmbeddedInsertGroup, GetPoint(0));
    writer.WriteDouble(EmbeddedWidthGroup, width);
    writer.WriteDouble(EmbeddedHeightGroup, definedHeight);
    writer.WriteDouble(EmbeddedExtentWidthGroup, width);
    writer.WriteDouble(EmbeddedExtentHeightGroup, definedHeight);
    writer.WriteInteger(ColumnTypeGroup, columnType);
    writer.WriteInteger(ColumnCountGroup, columnCount);
    writer.WriteDouble(ColumnWidthGroup, columnWidth);
    writer.WriteDouble(ColumnGutterGroup, columnGutter);
    writer.WriteInteger(ColumnAutoHeightGroup, columnAutoHeight ? 1 : 0);
    writer.WriteInteger(ColumnReversedGroup, columnFlowReversed ? 1 : 0);
    if (columnType == mpcDynamic && !columnAutoHeight)
        for (const double h : columnHeights)
            writer.WriteDouble(ColumnHeightGroup, h);
}

void TCADMText::WriteDXF(TDXFWriter& writer)
{
    pendingColumnTexts.clear();
    const TPoint3D p = GetPoint(0);
    const int32_t release = writer.ReleaseIndex;
    if (HasColumns() && release >= FirstColumnRecordRelease && release <= LastColumnRecordRelease) {
        std::vector<std::string> columns = SplitIntoColumns();
        if (!columns.empty()) {
            const auto n = static_cast<int32_t>(columns.size());
            pendingColumnTexts = std::move(columns);
            WriteMTextRecord(writer, EntityRecordHandle(writer, *this), AddPoints(p, ColumnOffset(0, n)),
                             columnWidth, pendingColumnTexts[0]);
            return;
        }
    }
    WriteMTextRecord(writer, EntityRecordHandle(writer, *this), p, width, content);
    if (HasColumns() && release >= FirstEmbeddedRelease)
        WriteEmbeddedColumns(writer);
}

void TCADMText::WriteColumnInfoXData(TDXFWriter& writer, int32_t columns)
{
    const auto pair = [&writer](int32_t key, int32_t value) {
        writer.WriteInteger(XIntegerGroup, key);
        writer.WriteInteger(XIntegerGroup, value);
    };
    writer.WriteString(XStringGroup, ColumnInfoBegin);
    pair(KeyColumnType, columnType);
    pair(KeyAutoHeight, columnAutoHeight ? 1 : 0);
    pair(KeyColumnCount, columns);
    pair(KeyFlowReversed, columnFlowReversed ? 1 : 0);
    writer.WriteInteger(XIntegerGroup, KeyColumnWidth);
    writer.WriteDouble(XRealGroup, columnWidth);
    writer.WriteInteger(XIntegerGroup, KeyGutter);
    writer.WriteDouble(XRealGroup, columnGutter);
    if (columnType == mpcDynamic && !columnAutoHeight) {
        pair(KeyHeights, static_cast<int32_t>(columnHeights.size()));
        for (const double h : columnHeights)
            writer.WriteDouble(XRealGroup, h);
    }
    writer.WriteString(XStringGroup, ColumnInfoEnd);
}

void TCADMText::WriteDXFXData(TDXFWriter& writer)
{
    TDrawObject::WriteDXFXData(writer);
    if (pendingColumnTexts.empty())
        return;
    const std::vector<std::string> texts = std::move(pendingColumnTexts);
    pendingColumnTexts.clear();
    const auto n = static_cast<int32_t>(texts.size());
    std::vector<std::string> handles;
    for (int32_t i = 1; i < n; ++i)
        handles.push_back(writer.NextHandle());
    writer.WriteString(XAppGroup, "ACAD");
    WriteColumnInfoXData(writer, n);
    if (n > 1) {
        writer.WriteString(XStringGroup, ColumnsBegin);
        writer.WriteInteger(XIntegerGroup, KeyColumnHandles);
        writer.WriteInteger(XIntegerGroup, n);
        for (const std::string& h : handles)
            writer.WriteString(XHandleGroup, h);
        writer.WriteString(XStringGroup, ColumnsEnd);
    }
    const TPoint3D p = GetPoint(0);
    for (int32_t i = 1; i < n; ++i) {
        WriteMTextRecord(writer, handles[static_cast<size_t>(i - 1)], AddPoints(p, ColumnOffset(i, n)),
                         columnWidth, texts[static_cast<size_t>(i)]);
        writer.WriteString(XAppGroup, "ACAD");
        WriteColumnInfoXData(writer, n);
    }
}

void TCADMText::GetGripPoints(TPoint3DArray& grips) const
{
    grips.clear();
    if (Points.empty())
        return;
    const TPoint3D p = Points[0];
    const double r = rotation * RadPerDeg;
    const double g = GripWidth();
    grips = {p, {p.x + g * std::cos(r), p.y + g * std::sin(r), p.z}};
}

void TCADMText::MoveGripPoint(int32_t index, const TPoint3D& point)
{
    if (Points.empty())
        return;
    if (index == 0) {
        SetPoint(0, point);
        NotifyChanged();
        return;
    }
    if (index != 1)
        return;
    const double r = rotation * RadPerDeg;
    double p = (point.x - Points[0].x) * std::cos(r) + (point.y - Points[0].y) * std::sin(r);
    if (attachment % 3 == 1)
        p *= 2.0;
    else if (attachment % 3 == 2)
        p = -p;
    if (p <= MinGripWidth)
        return;
    width = p;
    RecalcBounds();
    NotifyChanged();
}

void TCADMText::GetOutlinePoints(TPoint3DArray& points) const
{
    points.clear();
    if (Points.empty())
        return;
    double w;
    double h;
    double ox;
    double oy;
    if (layoutWidth > 0.0) {
        w = layoutWidth;
        h = std::max(textHeight, layoutHeight);
        ox = layoutOffsetX;
        oy = layoutOffsetY;
    } else {
        w = width > 0.0 ? width : EstimatedWidthHeights * textHeight;
        if (definedHeight > 0.0)
            h = definedHeight;
        else
            h = (1 + CountLineBreaks(content)) * textHeight * lineSpacing * MTextLineStep;
        if (h <= 0.0)
            h = textHeight;
        ox = (attachment % 3) * -w / 2.0;
        oy = (attachment / 3) * -h / 2.0;
    }
    const TPoint3D p = Points[0];
    const double r = rotation * RadPerDeg;
    const auto corner = [&](double a, double b) {
        return TPoint3D{p.x + a * std::cos(r) + b * std::sin(r), p.y + a * std::sin(r) - b * std::cos(r), p.z};
    };
    points = {corner(ox, oy), corner(ox + w, oy), corner(ox + w, oy + h), corner(ox, oy + h), corner(ox, oy)};
}

void TCADMText::RecalcBounds()
{
    ++ChangeCount;
    ResetBox(Bounds);
    TPoint3DArray outline;
    GetOutlinePoints(outline);
    for (const TPoint3D& p : outline)
        ExpandBox(Bounds, p);
}

void TCADMText::SaveState(std::ostream& stream)
{
    TDrawObject::SaveState(stream);
    WriteStreamDouble(stream, textHeight);
    WriteStreamDouble(stream, width);
    WriteStreamDouble(stream, rotation);
    WriteStreamDouble(stream, definedHeight);
    WriteStreamString(stream, content);
    WriteStreamString(stream, fontName);
    WriteStreamString(stream, styleName);
    WriteStreamString(stream, ColumnsToString());
    WriteStreamInt32(stream, attachment);
    WriteStreamDouble(stream, lineSpacing);
    WriteStreamInt32(stream, lineSpacingStyle);
    WriteStreamBool(stream, bold);
    WriteStreamBool(stream, italic);
    WriteStreamBool(stream, bgFill);
    WriteStreamInt32(stream, bgColor);
    WriteStreamDouble(stream, bgOffset);
    WriteStreamString(stream, fieldCode);
}

void TCADMText::TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle)
{
    // A negative factor (a mirror) must not give a negative height.
    textHeight *= std::abs(scaleFactor);
    width *= std::abs(scaleFactor);
    rotation += angle * DegreesPerRadian;
    TDrawObject::TransformPoints(mapping, scaleFactor, angle);
}

bool TCADMText::IsPickableInside() const { return true; }

void TCADMText::LoadState(std::istream& stream)
{
    LoadEntityState(*this, stream, [this](std::istream& in) {
        const double newHeight = ReadStreamDouble(in);
        const double newWidth = ReadStreamDouble(in);
        const double newRotation = ReadStreamDouble(in);
        const double newDefinedHeight = ReadStreamDouble(in);
        std::string newContent = ReadStreamString(in);
        std::string newFont = ReadStreamString(in);
        std::string newStyle = ReadStreamString(in);
        const std::string newColumns = ReadStreamString(in);
        const int32_t newAttachment = ReadStreamInt32(in);
        const double newSpacing = ReadStreamDouble(in);
        const int32_t newSpacingStyle = ReadStreamInt32(in);
        const bool newBold = ReadStreamBool(in);
        const bool newItalic = ReadStreamBool(in);
        const bool newBgFill = ReadStreamBool(in);
        const int32_t newBgColor = ReadStreamInt32(in);
        const double newBgOffset = ReadStreamDouble(in);
        std::string newField = ReadStreamString(in);
        if (newAttachment < maTopLeft || newAttachment > maBottomRight)
            throw EReadError(fmt::format("The snapshot holds the unknown text attachment {}.", newAttachment));
        textHeight = newHeight;
        width = newWidth;
        rotation = newRotation;
        definedHeight = newDefinedHeight;
        content = std::move(newContent);
        fontName = std::move(newFont);
        styleName = std::move(newStyle);
        ColumnsFromString(newColumns);
        attachment = static_cast<TMTextAttachment>(newAttachment);
        lineSpacing = newSpacing;
        lineSpacingStyle = newSpacingStyle;
        bold = newBold;
        italic = newItalic;
        bgFill = newBgFill;
        bgColor = newBgColor;
        bgOffset = newBgOffset;
        fieldCode = std::move(newField);
    });
    RecalcBounds();
}

} // namespace ordax
