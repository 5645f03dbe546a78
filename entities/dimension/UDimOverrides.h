#pragma once

// How one dimension differs from its dimension style.
//
// TDimOverrides is the fixed exchange form: a flag and a value for each of
// the 43 dimension drawing variables. A dimension placed interactively gets
// the differences between the drawing's current dimension variables and the
// current style this way, and dialogs and commands push a record into a
// style.
//
// TDimOverrideMap is what a dimension keeps: named, typed values under the
// style property names ("ArrowSize", "TextColor", "Prefix" ...), in the order
// they were first set, one entry per name whatever its letter case. It can
// hold settings the record has no field for.

#include "core/model/UCADDimStyle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADDrawingVars;

// Each flag says the value beside it replaces the style's setting. Colours:
// 0x1000000 ByLayer, 0x2000000 ByBlock, else RGB. Lineweights: -1 ByLayer,
// -2 ByBlock, -3 Default, else hundredths of a millimetre.
struct TDimOverrides {
    bool ovrDimClrD;
    int32_t dimClrD;
    bool ovrDimLwd;
    int32_t dimLwd;
    bool ovrDimDle;
    double dimDle;
    bool ovrDimDli;
    double dimDli;
    bool ovrDimSd1;
    bool dimSd1;
    bool ovrDimSd2;
    bool dimSd2;
    bool ovrDimClrE;
    int32_t dimClrE;
    bool ovrDimLwe;
    int32_t dimLwe;
    bool ovrDimExe;
    double dimExe;
    bool ovrDimExo;
    double dimExo;
    bool ovrDimSe1;
    bool dimSe1;
    bool ovrDimSe2;
    bool dimSe2;
    bool ovrDimBlk;
    TDimArrowHead dimBlk;
    bool ovrDimBlk2;
    TDimArrowHead dimBlk2;
    bool ovrDimLdrBlk;
    TDimArrowHead dimLdrBlk;
    bool ovrDimAsz;
    double dimAsz;
    bool ovrDimTsz;
    double dimTsz;
    bool ovrDimCen;
    double dimCen;
    bool ovrDimArcSym;
    int32_t dimArcSym;
    bool ovrDimTxSty;
    std::string dimTxSty;
    bool ovrDimClrT;
    int32_t dimClrT;
    bool ovrDimTxt;
    double dimTxt;
    bool ovrDimTad;
    int32_t dimTad;
    bool ovrDimJust;
    int32_t dimJust;
    bool ovrDimGap;
    double dimGap;
    bool ovrDimTih;
    bool dimTih;
    bool ovrDimToh;
    bool dimToh;
    bool ovrDimAtFit;
    int32_t dimAtFit;
    bool ovrDimTMove;
    int32_t dimTMove;
    bool ovrDimTix;
    bool dimTix;
    bool ovrDimTofl;
    bool dimTofl;
    bool ovrDimSoxd;
    bool dimSoxd;
    bool ovrDimScale;
    double dimScale;
    bool ovrDimLUnit;
    int32_t dimLUnit;
    bool ovrDimDec;
    int32_t dimDec;
    bool ovrDimDSep;
    char dimDSep;
    bool ovrDimRnd;
    double dimRnd;
    bool ovrDimPrefix;
    std::string dimPrefix;
    bool ovrDimSuffix;
    std::string dimSuffix;
    bool ovrDimLFac;
    double dimLFac;
    bool ovrDimZin;
    int32_t dimZin;
    bool ovrDimAUnit;
    int32_t dimAUnit;
    bool ovrDimADec;
    int32_t dimADec;
};

// Every flag false, every value zero or empty, the decimal separator ".".
void ClearDimOverrides(TDimOverrides& overrides);
// The drawing variables that differ from the style (reals by more than 1e-9,
// texts letter case included) with their values; cleared when either is
// missing.
void ComputeDimOverrides(TDimOverrides& overrides, const TCADDrawingVars* vars, const TCADDimStyle* style);
// The flagged values into the style; the rest of it stays.
void ApplyDimOverrides(TCADDimStyle* style, const TDimOverrides& overrides);
bool HasDimOverrides(const TDimOverrides& overrides);

enum TDimOverrideKind : int32_t {
    dokFloat,
    dokInt,
    dokString,
    dokColor,
};

// Only the value slot of the entry's kind means anything.
struct TDimOverrideEntry {
    std::string Name;
    TDimOverrideKind Kind;
    double FloatValue;
    int64_t IntValue;
    std::string StrValue;
    int32_t ColorValue;
};

// The colour a missing colour entry reads as.
inline constexpr int32_t DimOverrideNoColor = 0x1FFFFFFF;

class TDimOverrideMap {
public:
    void Clear() { FEntries.clear(); }
    // A null source clears.
    void Assign(const TDimOverrideMap* source);
    // ASCII letter case ignored; -1 when absent.
    int32_t IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }

    // Replace the kind and value of the entry of that name, which takes the
    // spelling given here, or append a new entry.
    void SetFloat(std::string_view name, double value);
    void SetInt(std::string_view name, int64_t value);
    void SetString(std::string_view name, const std::string& value);
    void SetColor(std::string_view name, int32_t value);

    // True and the value when the entry exists with that kind; otherwise
    // false and 0, the empty text or DimOverrideNoColor.
    bool TryGetFloat(std::string_view name, double& value) const;
    bool TryGetInt(std::string_view name, int64_t& value) const;
    bool TryGetString(std::string_view name, std::string& value) const;
    bool TryGetColor(std::string_view name, int32_t& value) const;

    // The others keep their order; an absent name is no error.
    void Remove(std::string_view name);
    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    // The index is the caller's to keep in range.
    TDimOverrideEntry GetEntry(int32_t index) const { return FEntries[static_cast<size_t>(index)]; }

    // Every entry into the style through its named setters; an entry whose
    // name no setter knows changes nothing. A "Prefix" holding "<>" sets
    // prefix and suffix. When an arrowhead name or SAH was among the entries,
    // the style's arrow kinds are derived again from its block names, those
    // the map leaves alone first set from the kinds the style had.
    void ApplyToStyle(TCADDimStyle* style) const;

private:
    std::vector<TDimOverrideEntry> FEntries;

    TDimOverrideEntry& Put(std::string_view name, TDimOverrideKind kind);
    const TDimOverrideEntry* Find(std::string_view name, TDimOverrideKind kind) const;
};

// The record's settings into the map under their property names (arrowheads
// as block names, Booleans as 0 or 1, the separator as its character code);
// unflagged ones are removed, the common "ArrowBlockName" always, and "SAH"
// is 1 while either end arrowhead is overridden. Other entries stay. A user's
// arrowhead keeps the block name the map gave it.
void DimOverridesToMap(const TDimOverrides& overrides, TDimOverrideMap& map);
// The record the map holds, read back by name and kind; a common
// "ArrowBlockName" flags both end arrowheads unless their own names follow.
void DimOverridesFromMap(const TDimOverrideMap& map, TDimOverrides& overrides);

} // namespace ordax
