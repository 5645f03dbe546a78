#pragma once

// Dimension styles: the named sets of dimensioning settings that dimensions
// refer to by name, and the drawing's library of them.

#include "core/model/UCADTextStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

// Arrowhead kinds; the ordinals are stored in drawings.
enum TDimArrowHead : int32_t {
    ahClosedFilled,
    ahOpen,
    ahDot,
    ahArchTick,
    ahNone,
    ahClosedBlank,
    ahClosed,
    ahDotBlank,
    ahOblique,
    ahRightAngle,
    ahDotSmall,
    ahSmall,
    ahOrigin,
    ahOrigin2,
    ahOpen30,
    ahBoxBlank,
    ahBoxFilled,
    ahDatumBlank,
    ahDatumFilled,
    ahIntegral,
    ahUser, // drawn from a block of the user's, named by the style
};

// DIMSTYLE groups that no setting stands for are kept as TOpaquePair records
// (the style records' shared type), so that a style read from a DXF file is
// written back whole.

// The settings carry the names of the DXF DIM variables they stand for.
// Colours: 0x1000000 ByLayer, 0x2000000 ByBlock, else RGB with red in the low
// byte. Lineweights in hundredths of a millimetre, -1 ByLayer, -2 ByBlock,
// -3 Default. Lengths are in drawing units before dimScale is applied.
class TCADDimStyle {
public:
    explicit TCADDimStyle(const std::string& styleName);

    // Every setting but name and description back to the defaults of a new
    // style; the opaque pairs are dropped.
    void ResetToDefaults();
    // The metric (ISO 25) values of the settings in which they differ.
    void ApplyIsoDefaults();

    int32_t GetDimArcSym() const { return dimArcSym; }
    void SetDimArcSym(int32_t value) { dimArcSym = value; }

    void ClearOpaquePairs() { OpaquePairs.clear(); }

    // The kinds from the block names, as a file gives them: with separate
    // arrowheads (dimSah) each end from its own name, otherwise both from the
    // common name, a user block then naming both ends.
    void ResolveArrowKinds();
    // The block name of an arrowhead: the user block's for ahUser, else the
    // built-in one of the kind. The common arrowhead is the first one.
    std::string GetArrowBlockName() const { return GetArrow1BlockName(); }
    std::string GetArrow1BlockName() const;
    std::string GetArrow2BlockName() const;
    std::string GetLeaderArrowBlockName() const;
    // The two ends name different blocks, ASCII letter case ignored.
    bool ArrowsDiffer() const;

    // The full text of a linear measurement (prefix, suffix, tolerance and
    // alternate units included) and of an angle given in degrees.
    std::string FormatMeasurement(double value) const;
    std::string FormatAngle(double degrees) const;

    std::string name;
    std::string description;
    int32_t dimClrD;
    int32_t dimLwd;
    std::string dimLtype;
    double dimDle;
    double dimDli;
    bool dimSd1;
    bool dimSd2;
    int32_t dimClrE;
    int32_t dimLwe;
    std::string dimLtex1;
    std::string dimLtex2;
    double dimExe;
    double dimExo;
    bool dimSe1;
    bool dimSe2;
    TDimArrowHead dimBlk1;
    TDimArrowHead dimBlk2;
    TDimArrowHead dimLdrBlk;
    double dimAsz;
    double dimTsz;
    double dimCen;
    double dimBreak;
    double dimJag; // factor of the text height
    std::string dimTxSty;
    int32_t dimClrT;
    double dimTxt;
    int32_t dimTad;
    int32_t dimJust;
    double dimGap;
    bool dimTih;
    bool dimToh;
    int32_t dimAtFit;
    int32_t dimTMove;
    bool dimTix;
    bool dimTofl;
    bool dimSoxd;
    double dimScale;
    bool annotative;
    int32_t dimLUnit;
    int32_t dimDec;
    char dimDSep;
    double dimRnd;
    std::string prefix;
    std::string suffix;
    double dimLFac;
    int32_t dimZin;
    double dimMzf;
    std::string dimMzs;
    int32_t dimAzin;
    int32_t dimAUnit;
    int32_t dimADec;
    int32_t dimFrac;
    double dimTvp; // factor of the text height
    bool dimAlt;
    int32_t dimAltU;
    int32_t dimAltD;
    double dimAltF;
    double dimAltRnd;
    std::string altPrefix;
    std::string altSuffix;
    int32_t dimAltZ;
    double dimAltMzf;
    std::string dimAltMzs;
    bool altBelow;
    bool dimTol;
    bool dimLim;
    double dimTp;
    double dimTm;
    int32_t dimTDec;
    int32_t dimAltTD;
    int32_t dimTZin;
    int32_t dimAltTZ;
    double dimTFac;
    int32_t dimTolJ;
    bool dimTAln;
    int32_t dimTFill;
    int32_t dimTFillClr;
    int32_t dimTxtDirection;
    bool dimFxlOn;
    double dimFxl;
    double dimJogAng; // radians
    // dimArcSym (private) sits here in the DXF order.
    bool dimUpt;
    std::string dimBlkName;
    std::string dimBlk1Name;
    std::string dimBlk2Name;
    std::string dimLdrBlkName;
    // Handles of the referenced records as a DXF or DWG file gave them.
    std::string TextStyleHandle;
    std::string LeaderArrowHandle;
    std::string ArrowBlockHandle;
    std::string ArrowBlock1Handle;
    std::string ArrowBlock2Handle;
    std::string DimLineTypeHandle;
    std::string ExtLine1TypeHandle;
    std::string ExtLine2TypeHandle;
    int32_t StandardFlags;
    bool dimSah; // the file gave separate arrow blocks
    std::vector<TOpaquePair> OpaquePairs;

private:
    int32_t dimArcSym;
};

// The drawing's dimension styles in order; owns them. Names need not be
// unique.
class TCADDimStyleLibrary {
public:
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TCADDimStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    // Takes ownership and returns the style; null is refused.
    TCADDimStyle* Add(std::unique_ptr<TCADDimStyle> style);
    // The first style of that name, ASCII letter case ignored; null when none.
    TCADDimStyle* FindByName(std::string_view styleName) const;
    void Clear() { FStyles.clear(); }
    // Only "Standard" (defaults), "ISO-25" (metric values) and "Annotative"
    // (metric and annotative), in this order.
    void AddBuiltInStyles();

private:
    std::vector<std::unique_ptr<TCADDimStyle>> FStyles;
};

// The block that files name a built-in arrowhead by ("_Open", "_Dot", ...);
// empty for the closed filled default and for a user's block.
std::string DimArrowBlockName(TDimArrowHead kind);
// The kind a block name stands for: blanks around it and letter case do not
// count and the leading "_" may be missing; an empty name is closed filled.
// False with ahUser for a name that no built-in arrowhead has.
bool DimArrowFromBlockName(std::string_view blockName, TDimArrowHead& kind);

} // namespace ordax
