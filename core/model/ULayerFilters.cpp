#include "core/model/ULayerFilters.h"

#include "core/model/UTextCompare.h"
#include "platform/Exception.h"

#include <fmt/format.h>

namespace ordax {

TLayerFilter::TLayerFilter(const std::string& name, int32_t kind)
    : Name(name), Kind(kind)
{
}

namespace {

constexpr std::string_view TermJoin = " AND ";
constexpr std::string_view FieldEnd = "==\"";

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// One field=="value" term from the start of the text; the rest after it.
bool ParseTerm(std::string_view& text, TLayerFilterRow& row)
{
    const size_t fieldEnd = text.find(FieldEnd);
    if (fieldEnd == std::string_view::npos)
        return false;
    row.Field = std::string(Trimmed(text.substr(0, fieldEnd)));
    const size_t valueStart = fieldEnd + FieldEnd.size();
    const size_t valueEnd = text.find('"', valueStart);
    if (row.Field.empty() || valueEnd == std::string_view::npos)
        return false;
    row.Value = std::string(text.substr(valueStart, valueEnd - valueStart));
    text.remove_prefix(valueEnd + 1);
    return true;
}

} // namespace

std::string LayerFilterExpression(const TLayerFilterRows& rows)
{
    std::string text;
    for (const TLayerFilterRow& row : rows) {
        if (!text.empty())
            text += TermJoin;
        text += row.Field;
        text += FieldEnd;
        text += row.Value;
        text += '"';
    }
    return text;
}

bool ParseLayerFilterExpression(std::string_view text, TLayerFilterRows& rows)
{
    rows.clear();
    std::string_view rest = Trimmed(text);
    while (!rest.empty()) {
        TLayerFilterRow row;
        if (!ParseTerm(rest, row)) {
            rows.clear();
            return false;
        }
        rows.push_back(std::move(row));
        rest = Trimmed(rest);
        if (rest.empty())
            break;
        const std::string_view join = Trimmed(TermJoin);
        if (!SameTextAscii(rest.substr(0, join.size()), join) || rest.size() == join.size()) {
            rows.clear();
            return false;
        }
        rest = Trimmed(rest.substr(join.size()));
    }
    return !rows.empty();
}

TLayerFilterList::TLayerFilterList() = default;

TLayerFilterList::~TLayerFilterList()
{
    Clear();
}

int32_t TLayerFilterList::Count() const
{
    return static_cast<int32_t>(FItems.size());
}

TLayerFilter* TLayerFilterList::GetFilter(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::format("List index ({}) out of bounds.", index));
    return FItems[static_cast<size_t>(index)].get();
}

TLayerFilter* TLayerFilterList::Add(const std::string& name, int32_t kind)
{
    FItems.push_back(std::make_unique<TLayerFilter>(name, kind));
    return FItems.back().get();
}

TLayerFilter* TLayerFilterList::FindByName(std::string_view name) const
{
    for (const auto& filter : FItems)
        if (SameTextAscii(filter->Name, name))
            return filter.get();
    return nullptr;
}

void TLayerFilterList::Clear()
{
    FItems.clear();
    CurrentFilter.clear();
}

} // namespace ordax
