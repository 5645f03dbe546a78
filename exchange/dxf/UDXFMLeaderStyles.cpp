#include "exchange/dxf/UDXFMLeaderStyles.h"

#include "core/model/UCADBlock.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFWriter.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "exchange/dxf/UDXFMLeaderGroups.h"

#include <algorithm>
#include <set>

namespace ordax {

namespace {

constexpr uint32_t RawByBlock = 0xC1000000u;
constexpr int32_t NameCode = 2;
constexpr int32_t TextHeightWithNameCode = 140;

void WriteBool(TDXFWriter& writer, int32_t code, bool value) { writer.WriteInteger(code, value ? 1 : 0); }

void WriteFoundHandle(TDXFWriter& writer, int32_t code, const std::string& handle)
{
    if (!handle.empty())
        writer.WriteString(code, handle);
}

std::string StyleHandleOf(const TDXFWriter& writer, const std::string& name)
{
    const std::string known = writer.MLeaderStyleHandles.Find(name);
    return known.empty() ? MLeaderStyleHandle(name) : known;
}

std::string ArrowBlockHandle(const TDXFWriter& writer, const TMLeaderStyle& style)
{
    if (style.arrowHead == ahClosedFilled)
        return {};
    return writer.BlockRecordHandles.Find(style.arrowHead == ahUser ? style.arrowBlock
                                                                    : DimArrowBlockName(style.arrowHead));
}

double GroupReal(std::string_view value, double fallback) { return DxfReal(value, fallback); }

void CountIn(const TDrawObjectList& list, std::set<std::string, TAsciiCaseLess>& names, int32_t& multileaders)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto* multileader = dynamic_cast<const TCADMultileader*>(list.Get(i));
        if (multileader == nullptr)
            continue;
        ++multileaders;
        const std::string name(TrimmedDxfValue(multileader->StyleName));
        names.insert(name.empty() ? "Standard" : name);
    }
}

} // namespace

void AppendGroupValue(TDxfGroupValues& list, int32_t code, std::string_view value)
{
    list.emplace_back(code, std::string(value));
}

int32_t MLeaderGroupInt(std::string_view value, int32_t fallback, int32_t lo, int32_t hi)
{
    const int32_t parsed = DxfInt32(value, fallback);
    return parsed < lo || parsed > hi ? fallback : parsed;
}

bool MLeaderGroupBool(std::string_view value, bool fallback) { return DxfInt32(value, fallback ? 1 : 0) != 0; }

int32_t MLeaderGroupColor(std::string_view value)
{
    return MLeaderColorFromDxf(static_cast<uint32_t>(DxfInteger(value, RawByBlock)));
}

std::string MLeaderReferenceName(const TDxfReferenceMap& references, std::string_view prefix, std::string_view handle)
{
    const std::string key = UpperCaseAscii(TrimmedDxfValue(handle));
    if (key.empty() || key == "0")
        return {};
    const auto found = references.find(std::string(prefix) + key);
    return found == references.end() ? std::string() : found->second;
}

void SetMLeaderArrowFromBlock(TMLeaderStyle& style, const std::string& blockName)
{
    TDimArrowHead kind = ahClosedFilled;
    if (DimArrowFromBlockName(blockName, kind)) {
        style.arrowHead = kind;
        style.arrowBlock.clear();
    } else {
        style.arrowHead = ahUser;
        style.arrowBlock = blockName;
    }
}

void SetMLeaderLinetype(TMLeaderStyle& style, const TDxfReferenceMap& references, std::string_view handle)
{
    const std::string name = MLeaderReferenceName(references, "L:", handle);
    style.leaderLinetype = SameTextAscii(name, "ByBlock") ? std::string() : name;
}

bool ApplyMLeaderStyleGroup(TMLeaderStyle& style, int32_t code, std::string_view value,
                            const TDxfReferenceMap& references)
{
    constexpr int32_t AnyInt = INT32_MAX;
    switch (code) {
    case 3: style.description = std::string(value); break;
    case 300: style.defaultText = std::string(value); break;
    case 5: style.Handle = UpperCaseAscii(TrimmedDxfValue(value)); break;
    case 40: style.firstAngle = GroupReal(value, 0.0); break;
    case 41: style.secondAngle = GroupReal(value, 0.0); break;
    case 141: style.blockRotation = GroupReal(value, 0.0); break;
    case 142: style.scale = GroupReal(value, 1.0); break;
    case 42: style.landingGap = GroupReal(value, style.landingGap); break;
    case 43: style.doglegLength = GroupReal(value, style.doglegLength); break;
    case 44: style.arrowSize = GroupReal(value, style.arrowSize); break;
    case 45: style.textHeight = GroupReal(value, style.textHeight); break;
    case 46: style.alignSpace = GroupReal(value, style.alignSpace); break;
    case 143: style.breakSize = GroupReal(value, style.breakSize); break;
    case 47: style.blockScale = GroupReal(value, 1.0); break;
    case 170: style.contentType = static_cast<TMLeaderContentType>(MLeaderGroupInt(value, mctMText, 0, 2)); break;
    case 171: style.drawMLeaderOrder = MLeaderGroupInt(value, 1, -AnyInt, AnyInt); break;
    case 172: style.drawLeaderOrder = MLeaderGroupInt(value, 0, -AnyInt, AnyInt); break;
    case 90: style.maxPoints = MLeaderGroupInt(value, 2, -AnyInt, AnyInt); break;
    case 173: style.leaderType = static_cast<TMLeaderLineType>(MLeaderGroupInt(value, mltStraight, 0, 2)); break;
    case 174: style.leftAttach = MLeaderGroupInt(value, 1, 0, 8); break;
    case 178: style.rightAttach = MLeaderGroupInt(value, 6, 0, 8); break;
    case 175: style.textAngle = static_cast<TMLeaderTextAngle>(MLeaderGroupInt(value, mtaHorizontal, 0, 2)); break;
    case 176: style.textAlignment = MLeaderGroupInt(value, 0, -AnyInt, AnyInt); break;
    case 177: style.blockConnect = static_cast<TMLeaderBlockConnect>(MLeaderGroupInt(value, mbcExtents, 0, 1)); break;
    case 272: style.bottomAttach = MLeaderGroupInt(value, 9, 0, 10); break;
    case 273: style.topAttach = MLeaderGroupInt(value, 9, 0, 10); break;
    case 92: style.leaderLineweight = MLeaderGroupInt(value, -2, -AnyInt, AnyInt); break;
    case 91: style.leaderColor = MLeaderGroupColor(value); break;
    case 93: style.textColor = MLeaderGroupColor(value); break;
    case 94: style.blockColor = MLeaderGroupColor(value); break;
    case 290: style.landing = MLeaderGroupBool(value, true); break;
    case 291: style.dogleg = MLeaderGroupBool(value, true); break;
    case 293: style.blockScaleOn = MLeaderGroupBool(value, true); break;
    case 294: style.blockRotationOn = MLeaderGroupBool(value, true); break;
    case 292: style.frameText = MLeaderGroupBool(value, false); break;
    case 295: style.overwriteProp = MLeaderGroupBool(value, false); break;
    case 296: style.annotative = MLeaderGroupBool(value, false); break;
    case 297: style.leftJustify = MLeaderGroupBool(value, false); break;
    case 271: style.vertical = MLeaderGroupBool(value, false); break;
    case 340: SetMLeaderLinetype(style, references, value); break;
    case 341: SetMLeaderArrowFromBlock(style, MLeaderReferenceName(references, "B:", value)); break;
    case 342: {
        const std::string name = MLeaderReferenceName(references, "S:", value);
        if (!name.empty())
            style.textStyle = name;
        break;
    }
    case 343: style.block = MLeaderReferenceName(references, "B:", value); break;
    default: return false;
    }
    return true;
}

TMLeaderStyleCounts CountMLeaderStyles(const TDrawObjectList& modelSpace, const TCADBlockList& blocks,
                                       const TMLeaderStyleLibrary* library)
{
    std::set<std::string, TAsciiCaseLess> names{"Standard"};
    if (library != nullptr)
        for (int32_t i = 0; i < library->Count(); ++i)
            names.insert(library->GetStyle(i)->name);
    TMLeaderStyleCounts counts;
    CountIn(modelSpace, names, counts.Multileaders);
    for (int32_t i = 0; i < blocks.Count(); ++i)
        CountIn(blocks.Get(i)->Entities, names, counts.Multileaders);
    counts.Styles = static_cast<int32_t>(names.size());
    return counts;
}

void WriteMLeaderStyles(TDXFWriter& writer, const TMLeaderStyleLibrary& library, const std::string& dictionaryHandle)
{
    std::map<std::string, const TMLeaderStyle*, TAsciiCaseLess> sorted;
    for (int32_t i = 0; i < library.Count(); ++i)
        sorted.emplace(library.GetStyle(i)->name, library.GetStyle(i));

    writer.WriteString(0, "DICTIONARY");
    writer.WriteString(5, dictionaryHandle);
    writer.WriteString(102, "{ACAD_REACTORS");
    writer.WriteString(330, "C");
    writer.WriteString(102, "}");
    writer.WriteString(330, "C");
    writer.WriteString(100, "AcDbDictionary");
    writer.WriteInteger(281, 1);
    for (const auto& [name, style] : sorted) {
        writer.WriteString(3, name);
        writer.WriteString(350, StyleHandleOf(writer, name));
    }
    for (const auto& [name, style] : sorted)
        WriteMLeaderStyle(writer, *style, StyleHandleOf(writer, name), dictionaryHandle);
}

void WriteMLeaderStyle(TDXFWriter& writer, const TMLeaderStyle& style, const std::string& handle,
                       const std::string& ownerHandle)
{
    writer.WriteString(0, "MLEADERSTYLE");
    writer.WriteString(5, handle);
    writer.WriteString(102, "{ACAD_REACTORS");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(102, "}");
    writer.WriteString(330, ownerHandle);
    writer.WriteString(100, "AcDbMLeaderStyle");
    writer.WriteInteger(179, 2);
    writer.WriteInteger(170, style.contentType);
    writer.WriteInteger(171, style.drawMLeaderOrder);
    writer.WriteInteger(172, style.drawLeaderOrder);
    writer.WriteInteger(90, style.maxPoints);
    writer.WriteDouble(40, style.firstAngle);
    writer.WriteDouble(41, style.secondAngle);
    writer.WriteInteger(173, style.leaderType);
    writer.WriteInteger(91, MLeaderColorToDxf(style.leaderColor));
    WriteFoundHandle(writer, 340,
                     writer.LinetypeHandles.Find(style.leaderLinetype.empty() ? "BYBLOCK" : style.leaderLinetype));
    writer.WriteInteger(92, style.leaderLineweight);
    WriteBool(writer, 290, style.landing);
    writer.WriteDouble(42, style.landingGap);
    WriteBool(writer, 291, style.dogleg);
    writer.WriteDouble(43, style.doglegLength);
    writer.WriteString(3, style.description);
    WriteFoundHandle(writer, 341, ArrowBlockHandle(writer, style));
    writer.WriteDouble(44, style.arrowSize);
    writer.WriteString(300, style.defaultText);
    WriteFoundHandle(writer, 342, writer.TextStyleHandles.Find(style.textStyle));
    writer.WriteInteger(174, style.leftAttach);
    writer.WriteInteger(178, style.rightAttach);
    writer.WriteInteger(175, style.textAngle);
    writer.WriteInteger(176, style.textAlignment);
    writer.WriteInteger(93, MLeaderColorToDxf(style.textColor));
    writer.WriteDouble(45, style.textHeight);
    WriteBool(writer, 292, style.frameText);
    WriteBool(writer, 297, style.leftJustify);
    writer.WriteDouble(46, style.alignSpace);
    WriteFoundHandle(writer, 343, writer.BlockRecordHandles.Find(style.block));
    writer.WriteInteger(94, MLeaderColorToDxf(style.blockColor));
    for (const int32_t code : {47, 49, 140})
        writer.WriteDouble(code, style.blockScale);
    WriteBool(writer, 293, style.blockScaleOn);
    writer.WriteDouble(141, style.blockRotation);
    WriteBool(writer, 294, style.blockRotationOn);
    writer.WriteInteger(177, style.blockConnect);
    writer.WriteDouble(142, style.scale);
    WriteBool(writer, 295, style.overwriteProp);
    WriteBool(writer, 296, style.annotative);
    writer.WriteDouble(143, style.breakSize);
    WriteBool(writer, 271, style.vertical);
    writer.WriteInteger(272, style.bottomAttach);
    writer.WriteInteger(273, style.topAttach);
    writer.WriteInteger(298, 1);
}

std::string MLeaderStyleNameOf(const TDxfGroupValues& pairs)
{
    const auto found = std::find_if(pairs.begin(), pairs.end(), [](const auto& pair) { return pair.first == NameCode; });
    return found == pairs.end() ? std::string() : std::string(TrimmedDxfValue(found->second));
}

void ReadMLeaderStyle(TMLeaderStyle& style, const TDxfGroupValues& pairs, const TDxfReferenceMap& references)
{
    // Objects that carry their name in group 2 keep the text height in 140,
    // where the others repeat the block scale.
    const bool named = std::any_of(pairs.begin(), pairs.end(), [](const auto& pair) { return pair.first == NameCode; });
    bool arrowGiven = false;
    double namedTextHeight = -1.0;
    for (const auto& [code, value] : pairs) {
        if (code == TextHeightWithNameCode && named)
            namedTextHeight = DxfReal(value, -1.0);
        else
            ApplyMLeaderStyleGroup(style, code, value, references);
        arrowGiven = arrowGiven || code == 341;
    }
    if (!arrowGiven) {
        style.arrowHead = ahClosedFilled;
        style.arrowBlock.clear();
    }
    if (namedTextHeight > 0.0)
        style.textHeight = namedTextHeight;
}

} // namespace ordax
