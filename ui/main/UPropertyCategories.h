#pragma once

// Which published properties of a proxy the inspector shows, in which groups,
// in which order and under which captions.

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

struct TCADCategoryEntry {
    std::string Name;
    std::vector<std::string> Props; // in display order
};

class TCADCategoryList {
public:
    // Appends, even when an entry of the name exists.
    TCADCategoryList& Add(const std::string& name, std::vector<std::string> props);
    // The first entry of the name (letter case ignored); nothing when absent.
    void Remove(const std::string& name);
    void SetCaption(const std::string& propName, const std::string& caption);
    // The caption set for the property (letter case ignored), else its split name.
    std::string GetCaption(const std::string& propName) const;
    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    TCADCategoryEntry Items(int32_t index) const { return FEntries.at(size_t(index)); }
    const std::vector<TCADCategoryEntry>& Entries() const { return FEntries; }

private:
    std::vector<TCADCategoryEntry> FEntries;
    std::vector<std::pair<std::string, std::string>> FCaptions;
};

// A property name as words: a blank before an upper-case letter that follows
// a lower-case letter or a digit, before an upper-case letter that ends a run
// of capitals and starts a word, and before a digit that follows a letter.
std::string SplitCamelCaption(const std::string& name);

// The name from its first upper-case letter on ("iluDecimal" gives
// "Decimal"); a name without one stays whole.
std::string StripEnumPrefix(const std::string& name);

} // namespace ordax
