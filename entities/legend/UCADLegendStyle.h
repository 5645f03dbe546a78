#pragma once

// Legend styles: the named look of legend entities, and the drawing's library
// of them, which always holds "Standard" and keeps the current style's name.
// TODO: the style settings and their key string arrive with the legend
// entity; until then a style carries its name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TLegendStyle {
public:
    explicit TLegendStyle(const std::string& styleName) : name(styleName) {}

    std::string name;
};

class TLegendStyleLibrary {
public:
    // One style "Standard", which is current.
    TLegendStyleLibrary();

    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TLegendStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    // ASCII letter case ignored; -1 when absent.
    int32_t IndexOf(const std::string& styleName) const;
    TLegendStyle* FindByName(const std::string& styleName) const;
    // The style of that name, else "Standard", else null.
    TLegendStyle* FindOrStandard(const std::string& styleName) const;
    // "Standard" again when the current name no longer names a style.
    const std::string& GetCurrentName();
    // Takes the matching style's own spelling; an unknown name changes nothing.
    void SetCurrent(const std::string& styleName);

    std::string CurrentName = "Standard";

private:
    std::vector<std::unique_ptr<TLegendStyle>> FStyles;
};

} // namespace ordax
