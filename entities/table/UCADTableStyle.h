#pragma once

// Table styles: the named look of table entities, and the drawing's ordered
// library of them with the built-in "Standard", "Schedule" and "Legend".
// TODO: the cell styles (title, header, data and named ones) and the value
// formats arrive with the table entity; until then a style carries its name
// and its row switches.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TTableStyle {
public:
    explicit TTableStyle(const std::string& styleName) : name(styleName) {}

    std::string name;
    bool hasTitle = true;
    bool hasHeader = true;
};

class TTableStyleLibrary {
public:
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TTableStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    // Ownership passes; returns the style's index.
    int32_t Add(std::unique_ptr<TTableStyle> style);
    // First match in list order, ASCII letter case ignored; null when absent.
    TTableStyle* FindByName(const std::string& styleName) const;
    // "Standard" stays.
    void Delete(int32_t index);
    void Clear() { FStyles.clear(); }
    // Only "Standard", "Schedule" (no title) and "Legend" (no header).
    void AddBuiltInStyles();

private:
    std::vector<std::unique_ptr<TTableStyle>> FStyles;
};

} // namespace ordax
