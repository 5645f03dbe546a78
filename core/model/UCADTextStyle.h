#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

// A DXF group of a style record that the program does not interpret; kept so
// that the record is written back as it was read.
struct TOpaquePair {
    int32_t Code;
    int32_t Kind; // 0 integer, 1 double, 2 string
    int64_t IntValue;
    double DoubleValue;
    std::string StringValue;
};

enum : int32_t {
    opkInteger = 0,
    opkDouble = 1,
    opkString = 2,
};

// A named font with its default height, width factor, slant and display flags.
// Texts, dimensions, tables and labels refer to a style by name.
class TCADTextStyle {
public:
    std::unique_ptr<TCADTextStyle> Clone() const;

    void AddOpaqueInt(int32_t code, int64_t value);
    void AddOpaqueDouble(int32_t code, double value);
    void AddOpaqueString(int32_t code, const std::string& value);
    void ClearOpaqueGroups();

    // Takes the annotative flag from the "AcadAnnotative" extended data kept
    // among the opaque groups, when they carry one.
    void ReadAnnotativeXData();

    std::string handle;
    std::string name; // compared case-insensitively
    std::string description;
    std::string fontName = "Arial"; // TrueType family or SHX file name
    std::string BigFont;
    double height = 0.0; // 0 = chosen per text
    double widthFactor = 1.0;
    double oblique = 0.0; // degrees
    double LastHeight = 0.0;
    int32_t StyleFlags = 0;
    int32_t GenerationFlags = 0; // 2 backwards, 4 upside down
    bool bold = false;
    bool italic = false;
    bool isSHX = false;
    bool backwards = false;
    bool upsideDown = false;
    bool vertical = false;
    bool annotative = false;
    bool matchOrientation = false;
    std::vector<TOpaquePair> OpaqueGroups;
};

// The five built-in styles of a new drawing, in their fixed order: "Standard",
// "Title", "Subtitle", "Annotative" and "Mono".
std::vector<std::unique_ptr<TCADTextStyle>> CreateBuiltinTextStyles();

// The text styles of one drawing, in insertion order; owns them.
class TCADTextStyleLibrary {
public:
    // Replaces every style by the five built-in ones.
    void LoadDefaults();
    TCADTextStyle* Add(std::unique_ptr<TCADTextStyle> style);
    // First style of that name, letter case ignored; null when there is none.
    TCADTextStyle* FindByName(const std::string& name) const;
    // "Standard" stays; otherwise the last style of that name goes.
    void Delete(const std::string& name);
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TCADTextStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    void Clear() { FStyles.clear(); }

private:
    std::vector<std::unique_ptr<TCADTextStyle>> FStyles;
};

} // namespace ordax
