#include "ui/main/UPropertyCategories.h"

#include "core/model/UTextCompare.h"

#include <algorithm>
#include <cctype>

namespace ordax {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

} // namespace

TCADCategoryList& TCADCategoryList::Add(const std::string& name, std::vector<std::string> props)
{
    FEntries.push_back({name, std::move(props)});
    return *this;
}

void TCADCategoryList::Remove(const std::string& name)
{
    const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                    [&](const TCADCategoryEntry& entry) { return SameTextAscii(entry.Name, name); });
    if (found != FEntries.end())
        FEntries.erase(found);
}

void TCADCategoryList::SetCaption(const std::string& propName, const std::string& caption)
{
    for (auto& [name, text] : FCaptions)
        if (SameTextAscii(name, propName)) {
            text = caption;
            return;
        }
    FCaptions.emplace_back(propName, caption);
}

std::string TCADCategoryList::GetCaption(const std::string& propName) const
{
    for (const auto& [name, text] : FCaptions)
        if (SameTextAscii(name, propName))
            return text;
    return SplitCamelCaption(propName);
}

std::string SplitCamelCaption(const std::string& name)
{
    std::string caption;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char before = name[i - 1];
            const bool nextLower = i + 1 < name.size() && IsLower(name[i + 1]);
            if ((IsUpper(c) && (IsLower(before) || IsDigit(before))) || (IsUpper(c) && IsUpper(before) && nextLower) ||
                (IsDigit(c) && IsLetter(before)))
                caption += ' ';
        }
        caption += c;
    }
    return caption;
}

std::string StripEnumPrefix(const std::string& name)
{
    const auto upper = std::find_if(name.begin(), name.end(), IsUpper);
    return upper == name.end() ? name : std::string(upper, name.end());
}

} // namespace ordax
