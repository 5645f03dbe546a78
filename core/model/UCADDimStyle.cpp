#include "core/model/UCADDimStyle.h"

#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"

namespace ordax {

TCADDimStyle::TCADDimStyle(const std::string& styleName)
    : name(styleName)
{
    ResetToDefaults();
}

void TCADDimStyle::ResetToDefaults()
{
    dimClrD = ColorByBlock;
    dimLwd = LineweightByBlock;
    dimLtype.clear();
    dimDle = 0.0;
    dimDli = 0.38;
    dimSd1 = false;
    dimSd2 = false;
    dimClrE = ColorByBlock;
    dimLwe = LineweightByBlock;
    dimLtex1.clear();
    dimLtex2.clear();
    dimExe = 0.18;
    dimExo = 0.0625;
    dimSe1 = false;
    dimSe2 = false;
    dimBlk1 = ahClosedFilled;
    dimBlk2 = ahClosedFilled;
    dimLdrBlk = ahClosedFilled;
    dimAsz = 0.18;
    dimTsz = 0.0;
    dimCen = 0.09;
    dimBreak = 0.125;
    dimJag = 1.5;
    dimTxSty = "Standard";
    dimClrT = ColorByBlock;
    dimTxt = 0.18;
    dimTad = 0;
    dimJust = 0;
    dimGap = 0.09;
    dimTih = true;
    dimToh = true;
    dimAtFit = 3;
    dimTMove = 0;
    dimTix = false;
    dimTofl = false;
    dimSoxd = false;
    dimScale = 1.0;
    annotative = false;
    dimLUnit = 2;
    dimDec = 4;
    dimDSep = '.';
    dimRnd = 0.0;
    prefix.clear();
    suffix.clear();
    dimLFac = 1.0;
    dimZin = 0;
    dimMzf = 100.0;
    dimMzs.clear();
    dimAzin = 0;
    dimAUnit = 0;
    dimADec = 0;
    dimFrac = 0;
    dimTvp = 0.0;
    dimAlt = false;
    dimAltU = 2;
    dimAltD = 2;
    dimAltF = 25.4;
    dimAltRnd = 0.0;
    altPrefix.clear();
    altSuffix.clear();
    dimAltZ = 0;
    dimAltMzf = 100.0;
    dimAltMzs.clear();
    altBelow = false;
    dimTol = false;
    dimLim = false;
    dimTp = 0.0;
    dimTm = 0.0;
    dimTDec = 4;
    dimAltTD = 2;
    dimTZin = 0;
    dimAltTZ = 0;
    dimTFac = 1.0;
    dimTolJ = 1;
    dimTAln = false;
    dimTFill = 0;
    dimTFillClr = ColorByBlock;
    dimTxtDirection = 0;
    dimFxlOn = false;
    dimFxl = 1.0;
    dimJogAng = 0.7853981633974483;
    dimArcSym = 0;
    dimUpt = false;
    dimBlkName.clear();
    dimBlk1Name.clear();
    dimBlk2Name.clear();
    dimLdrBlkName.clear();
    TextStyleHandle.clear();
    LeaderArrowHandle.clear();
    ArrowBlockHandle.clear();
    ArrowBlock1Handle.clear();
    ArrowBlock2Handle.clear();
    DimLineTypeHandle.clear();
    ExtLine1TypeHandle.clear();
    ExtLine2TypeHandle.clear();
    StandardFlags = 0;
    dimSah = false;
    ClearOpaquePairs();
}

void TCADDimStyle::ApplyIsoDefaults()
{
    dimAsz = 2.5;
    dimCen = 2.5;
    dimDli = 3.75;
    dimExe = 1.25;
    dimExo = 0.625;
    dimGap = 0.625;
    dimTxt = 2.5;
    dimTad = 1;
    dimTih = false;
    dimToh = false;
    dimTofl = true;
    dimDec = 2;
    dimTDec = 2;
    dimDSep = ',';
    dimZin = 8;
    dimTZin = 0;
    dimAltD = 3;
    dimAltF = 0.0393700787401575;
    dimAltTD = 3;
    dimBreak = 3.75;
}

TCADDimStyle* TCADDimStyleLibrary::Add(std::unique_ptr<TCADDimStyle> style)
{
    if (!style)
        return nullptr;
    FStyles.push_back(std::move(style));
    return FStyles.back().get();
}

TCADDimStyle* TCADDimStyleLibrary::FindByName(std::string_view styleName) const
{
    for (const auto& style : FStyles)
        if (SameTextAscii(style->name, styleName))
            return style.get();
    return nullptr;
}

void TCADDimStyleLibrary::AddBuiltInStyles()
{
    Clear();
    Add(std::make_unique<TCADDimStyle>("Standard"))->description = "Default dimension style";
    TCADDimStyle* iso = Add(std::make_unique<TCADDimStyle>("ISO-25"));
    iso->ApplyIsoDefaults();
    iso->description = "ISO 25 metric dimension style";
    TCADDimStyle* annotative = Add(std::make_unique<TCADDimStyle>("Annotative"));
    annotative->ApplyIsoDefaults();
    annotative->annotative = true;
    annotative->description = "Annotative dimension style";
}

namespace {

constexpr const char* ArrowBlockNames[] = {
    "",          "_Open",    "_Dot",      "_ArchTick",   "_None",        "_ClosedBlank", "_Closed",
    "_DotBlank", "_Oblique", "_Open90",   "_DotSmall",   "_Small",       "_Origin",      "_Origin2",
    "_Open30",   "_BoxBlank", "_BoxFilled", "_DatumBlank", "_DatumFilled", "_Integral",
};

TDimArrowHead ArrowKindOf(std::string_view blockName)
{
    TDimArrowHead kind = ahClosedFilled;
    DimArrowFromBlockName(blockName, kind);
    return kind;
}

} // namespace

void TCADDimStyle::ResolveArrowKinds()
{
    if (dimSah) {
        dimBlk1 = ArrowKindOf(dimBlk1Name);
        dimBlk2 = ArrowKindOf(dimBlk2Name);
    } else {
        dimBlk1 = ArrowKindOf(dimBlkName);
        dimBlk2 = dimBlk1;
        if (dimBlk1 == ahUser) {
            dimBlk1Name = dimBlkName;
            dimBlk2Name = dimBlkName;
        }
    }
    dimLdrBlk = ArrowKindOf(dimLdrBlkName);
}

std::string TCADDimStyle::GetArrow1BlockName() const
{
    return dimBlk1 == ahUser ? dimBlk1Name : DimArrowBlockName(dimBlk1);
}

std::string TCADDimStyle::GetArrow2BlockName() const
{
    return dimBlk2 == ahUser ? dimBlk2Name : DimArrowBlockName(dimBlk2);
}

std::string TCADDimStyle::GetLeaderArrowBlockName() const
{
    return dimLdrBlk == ahUser ? dimLdrBlkName : DimArrowBlockName(dimLdrBlk);
}

bool TCADDimStyle::ArrowsDiffer() const { return !SameTextAscii(GetArrow1BlockName(), GetArrow2BlockName()); }

std::string DimArrowBlockName(TDimArrowHead kind)
{
    const auto index = static_cast<size_t>(kind);
    return kind >= 0 && index < std::size(ArrowBlockNames) ? ArrowBlockNames[index] : "";
}

bool DimArrowFromBlockName(std::string_view blockName, TDimArrowHead& kind)
{
    size_t first = 0;
    size_t last = blockName.size();
    while (first < last && static_cast<unsigned char>(blockName[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(blockName[last - 1]) <= ' ')
        --last;
    std::string name = UpperCaseAscii(blockName.substr(first, last - first));
    if (!name.empty() && name.front() != '_')
        name.insert(name.begin(), '_');
    kind = ahClosedFilled;
    if (name.empty() || name == "_CLOSEDFILLED")
        return true;
    for (int32_t k = ahOpen; k <= ahIntegral; ++k)
        if (name == UpperCaseAscii(ArrowBlockNames[k])) {
            kind = static_cast<TDimArrowHead>(k);
            return true;
        }
    kind = ahUser;
    return false;
}

} // namespace ordax
