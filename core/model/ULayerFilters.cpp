#include "core/model/ULayerFilters.h"

#include "core/model/UCADPlotStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UGeometry.h"
#include "core/model/ULayers.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UMTextParser.h"
#include "platform/Exception.h"

#include <fmt/format.h>

#include <algorithm>

namespace ordax {

namespace {

constexpr std::array<const char*, LayerFilterFieldCount> FieldKeywords = {
    "USED", "NAME", "ON", "FROZEN", "LOCKED", "PLOTTABLE", "COLOR", "LINETYPE", "LINEWEIGHT", "TRANSPARENCY",
    "NEWVPFROZEN", "DESCRIPTION"};

// A chain of parents longer than this is taken as a cycle.
constexpr int32_t MaxParentChain = 64;

std::string Trim(const std::string& text)
{
    return std::string(TrimBlanks(text));
}

bool IsBooleanField(int32_t field)
{
    return field == lffOn || field == lffFreeze || field == lffLock || field == lffPlot || field == lffNewVPFreeze;
}

// "*" any run, "?" one character, anything else itself; the whole text.
// Iterative, so no pattern makes the match recurse or take more than
// text × pattern steps.
bool WildcardMatches(const std::string& text, const std::string& pattern)
{
    size_t t = 0;
    size_t p = 0;
    size_t starP = std::string::npos;
    size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool CellMatches(const std::string& text, const std::string& cell)
{
    const std::string pattern = Trim(cell);
    if (pattern.empty() || pattern == "*")
        return true;
    return WildcardMatches(UpperCaseAscii(text), UpperCaseAscii(pattern));
}

bool LayerFlag(const TLayer& layer, int32_t field)
{
    switch (field) {
    case lffOn:
        return layer.visible;
    case lffFreeze:
        return layer.frozen;
    case lffLock:
        return layer.locked;
    case lffPlot:
        return layer.printable;
    default:
        return layer.newVpFrozen;
    }
}

bool BooleanCellMatches(bool value, const std::string& cell)
{
    const std::string key = UpperCaseAscii(Trim(cell));
    if (key == "TRUE" || key == "ON" || key == "YES" || key == "1")
        return value;
    if (key == "FALSE" || key == "OFF" || key == "NO" || key == "0")
        return !value;
    return true;
}

bool ColorCellMatches(const TLayer& layer, const std::string& cell)
{
    static constexpr std::array<const char*, 7> Names = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
    std::string key = UpperCaseAscii(Trim(cell));
    for (size_t i = 0; i < Names.size(); ++i)
        if (key == Names[i])
            key = std::to_string(i + 1);
    return CellMatches(LayerFieldText(&layer, lffColor, false), key);
}

bool LineweightCellMatches(const TLayer& layer, const std::string& cell)
{
    const std::string key = Trim(cell);
    if (SameTextAscii(key, "Default"))
        return layer.lineWidth == -3;
    int32_t value = 0;
    if (key.find_first_of("*?") != std::string::npos || !TextToLineweight(key, value))
        return CellMatches(LineweightToText(layer.lineWidth), key);
    return layer.lineWidth == value;
}

bool StatusCellMatches(bool used, const std::string& cell)
{
    const std::string key = Trim(cell);
    if (SameTextAscii(key, "Used"))
        return used;
    if (SameTextAscii(key, "Unused") || SameTextAscii(key, "Not used"))
        return !used;
    return true;
}

bool RowMatches(const TLayerFilterRow& row, const TLayer& layer, bool used)
{
    for (int32_t field = 0; field < LayerFilterFieldCount; ++field) {
        const std::string& cell = row[static_cast<size_t>(field)];
        if (Trim(cell).empty())
            continue;
        bool holds = true;
        if (field == lffStatus)
            holds = StatusCellMatches(used, cell);
        else if (IsBooleanField(field))
            holds = BooleanCellMatches(LayerFlag(layer, field), cell);
        else if (field == lffColor)
            holds = ColorCellMatches(layer, cell);
        else if (field == lffLineweight)
            holds = LineweightCellMatches(layer, cell);
        else
            holds = CellMatches(LayerFieldText(&layer, static_cast<TLayerFilterField>(field), used), cell);
        if (!holds)
            return false;
    }
    return true;
}

// ---- the expression reader

class TExpressionReader {
public:
    explicit TExpressionReader(const std::string& text) : FText(text) {}

    bool Read(TLayerFilterRows& rows)
    {
        rows.clear();
        for (;;) {
            SkipSeparators();
            if (AtEnd())
                break;
            if (!ReadTerm())
                return false;
            SkipSeparators();
            if (AtEnd())
                break;
            if (ReadWord("AND"))
                continue;
            if (!ReadWord("OR"))
                return false;
            CloseRow(rows);
        }
        CloseRow(rows);
        return !rows.empty();
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    static bool IsSeparator(char ch) { return ch == '\t' || ch == ' ' || ch == '(' || ch == ')'; }
    static bool IsIdentifierChar(char ch)
    {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
    }
    void SkipSeparators()
    {
        while (!AtEnd() && IsSeparator(FText[FPos]))
            ++FPos;
    }
    // The word, any case, followed by a separator or the end of the text.
    bool ReadWord(const char* word)
    {
        const std::string_view w(word);
        if (FText.size() - FPos < w.size() || !SameTextAscii(std::string_view(FText).substr(FPos, w.size()), w))
            return false;
        const size_t after = FPos + w.size();
        if (after < FText.size() && FText[after] != '\t' && FText[after] != ' ' && FText[after] != '(')
            return false;
        FPos = after;
        return true;
    }
    bool ReadTerm()
    {
        const size_t start = FPos;
        while (!AtEnd() && IsIdentifierChar(FText[FPos]))
            ++FPos;
        const std::string identifier = FText.substr(start, FPos - start);
        SkipSeparators();
        if (identifier.empty() || FText.size() - FPos < 2)
            return false;
        const std::string_view op = std::string_view(FText).substr(FPos, 2);
        if (op != "==" && op != "!=")
            return false;
        bool negated = op == "!=";
        FPos += 2;
        SkipSeparators();
        std::string value;
        if (!ReadQuoted(value))
            return false;
        int32_t field = -1;
        for (int32_t i = 0; i < LayerFilterFieldCount; ++i)
            if (SameTextAscii(identifier, FieldKeywords[static_cast<size_t>(i)]))
                field = i;
        if (field < 0 && SameTextAscii(identifier, "OFF")) {
            field = lffOn;
            negated = !negated;
        }
        if (field < 0)
            return true; // an unknown property is left out
        if (negated && IsBooleanField(field)) {
            if (SameTextAscii(value, "True"))
                value = "False";
            else if (SameTextAscii(value, "False"))
                value = "True";
        }
        FRow[static_cast<size_t>(field)] = value;
        FRowHasContent = true;
        return true;
    }
    // A value between double quotes; a doubled quote inside stands for one.
    bool ReadQuoted(std::string& value)
    {
        if (AtEnd() || FText[FPos] != '"')
            return false;
        ++FPos;
        for (;;) {
            const size_t close = FText.find('"', FPos);
            if (close == std::string::npos)
                return false;
            value.append(FText, FPos, close - FPos);
            FPos = close + 1;
            if (AtEnd() || FText[FPos] != '"')
                return true;
            value += '"';
            ++FPos;
        }
    }
    void CloseRow(TLayerFilterRows& rows)
    {
        if (FRowHasContent)
            rows.push_back(FRow);
        FRow = {};
        FRowHasContent = false;
    }

    const std::string& FText;
    size_t FPos = 0;
    TLayerFilterRow FRow{};
    bool FRowHasContent = false;
};

} // namespace

// ---- TLayerNameList

void TLayerNameList::Add(const std::string& name)
{
    const auto at = std::lower_bound(FNames.begin(), FNames.end(), name, TAsciiCaseLess());
    if (at != FNames.end() && SameTextAscii(*at, name))
        return;
    FNames.insert(at, name);
}

int32_t TLayerNameList::IndexOf(const std::string& name) const
{
    const auto at = std::lower_bound(FNames.begin(), FNames.end(), name, TAsciiCaseLess());
    if (at == FNames.end() || !SameTextAscii(*at, name))
        return -1;
    return static_cast<int32_t>(at - FNames.begin());
}

void TLayerNameList::Delete(int32_t index)
{
    if (index >= 0 && index < Count())
        FNames.erase(FNames.begin() + index);
}

// ---- TLayerFilter

TLayerFilter::TLayerFilter(const std::string& name, int32_t kind) : Name(name), Kind(kind) {}

void TLayerFilter::Assign(const TLayerFilter& source)
{
    Name = source.Name;
    Parent = source.Parent;
    Kind = source.Kind;
    LayerNames = source.LayerNames;
    Rows = source.Rows;
}

bool TLayerFilter::Matches(const TLayer* layer) const
{
    if (!layer)
        return false;
    if (Kind == 1)
        return LayerNames.IndexOf(layer->Name()) >= 0;
    if (Rows.empty())
        return true;
    const bool used = !layer->Objects().empty();
    bool anyCondition = false;
    for (const TLayerFilterRow& row : Rows) {
        if (RowIsEmpty(row))
            continue;
        anyCondition = true;
        if (RowMatches(row, *layer, used))
            return true;
    }
    return !anyCondition;
}

// ---- TLayerFilterList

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

void TLayerFilterList::Clear()
{
    FItems.clear();
    CurrentFilter.clear();
}

void TLayerFilterList::Assign(const TLayerFilterList* source)
{
    if (source == this)
        return;
    Clear();
    if (!source)
        return;
    for (const auto& filter : source->FItems)
        Add(filter->Name, filter->Kind)->Assign(*filter);
    CurrentFilter = source->CurrentFilter;
    ApplyToToolbar = source->ApplyToToolbar;
}

int32_t TLayerFilterList::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameTextAscii(FItems[i]->Name, name))
            return static_cast<int32_t>(i);
    return -1;
}

TLayerFilter* TLayerFilterList::FindByName(const std::string& name) const
{
    const int32_t index = IndexOf(name);
    return index < 0 ? nullptr : FItems[static_cast<size_t>(index)].get();
}

void TLayerFilterList::GetChildren(const std::string& name, std::vector<TLayerFilter*>& list) const
{
    for (const auto& filter : FItems)
        if (SameTextAscii(filter->Parent, name))
            list.push_back(filter.get());
}

void TLayerFilterList::Delete(TLayerFilter* filter)
{
    if (!filter)
        return;
    // The subtree is gathered first, each filter once, so parents that name
    // each other in a cycle end the walk instead of deepening it.
    std::vector<TLayerFilter*> doomed;
    const auto listed = [this](const TLayerFilter* f) {
        return std::any_of(FItems.begin(), FItems.end(), [f](const auto& item) { return item.get() == f; });
    };
    if (!listed(filter))
        return;
    doomed.push_back(filter);
    for (size_t i = 0; i < doomed.size(); ++i) {
        std::vector<TLayerFilter*> children;
        GetChildren(doomed[i]->Name, children);
        for (TLayerFilter* child : children)
            if (std::find(doomed.begin(), doomed.end(), child) == doomed.end())
                doomed.push_back(child);
    }
    for (const TLayerFilter* gone : doomed)
        if (SameTextAscii(CurrentFilter, gone->Name))
            CurrentFilter.clear();
    std::erase_if(FItems, [&doomed](const auto& item) {
        return std::find(doomed.begin(), doomed.end(), item.get()) != doomed.end();
    });
}

void TLayerFilterList::RenameFilter(TLayerFilter* filter, const std::string& newName)
{
    if (!filter)
        return;
    const std::string oldName = filter->Name;
    for (const auto& item : FItems)
        if (SameTextAscii(item->Parent, oldName))
            item->Parent = newName;
    if (SameTextAscii(CurrentFilter, oldName))
        CurrentFilter = newName;
    filter->Name = newName;
}

void TLayerFilterList::RenameLayer(const std::string& oldName, const std::string& newName)
{
    for (const auto& filter : FItems) {
        if (filter->Kind != 1)
            continue;
        const int32_t index = filter->LayerNames.IndexOf(oldName);
        if (index < 0)
            continue;
        filter->LayerNames.Delete(index);
        filter->LayerNames.Add(newName);
    }
}

std::string TLayerFilterList::MakeUniqueName(int32_t kind) const
{
    const std::string base = kind == 1 ? "Group Filter" : "Properties Filter";
    // Count filters there are: one more number than that is always free.
    for (int32_t n = 1; n <= Count() + 1; ++n) {
        const std::string name = base + std::to_string(n);
        if (IndexOf(name) < 0)
            return name;
    }
    return base + std::to_string(Count() + 1);
}

bool TLayerFilterList::MatchesWithParents(const TLayerFilter* filter, const TLayer* layer) const
{
    if (!filter)
        return false;
    for (int32_t tested = 0; filter && tested < MaxParentChain; ++tested) {
        if (!filter->Matches(layer))
            return false;
        if (filter->Parent.empty())
            return true;
        filter = FindByName(filter->Parent);
    }
    return true;
}

// ---- texts

std::string LayerFilterExpression(const TLayerFilterRows& rows)
{
    std::string text;
    for (const TLayerFilterRow& row : rows) {
        std::string terms;
        for (int32_t field = 0; field < LayerFilterFieldCount; ++field) {
            const std::string value = Trim(row[static_cast<size_t>(field)]);
            if (value.empty())
                continue;
            std::string quoted;
            for (const char ch : value)
                quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            if (!terms.empty())
                terms += " AND ";
            terms += std::string(FieldKeywords[static_cast<size_t>(field)]) + "==\"" + quoted + "\"";
        }
        if (terms.empty())
            continue;
        if (!text.empty())
            text += " OR ";
        text += terms;
    }
    return text;
}

bool ParseLayerFilterExpression(const std::string& text, TLayerFilterRows& rows)
{
    return TExpressionReader(text).Read(rows);
}

std::string LayerFieldText(const TLayer* layer, TLayerFilterField field, bool used)
{
    if (!layer)
        return {};
    switch (field) {
    case lffStatus:
        return used ? "Used" : "Unused";
    case lffName:
        return layer->Name();
    case lffDescription:
        return layer->description;
    case lffOn:
    case lffFreeze:
    case lffLock:
    case lffPlot:
    case lffNewVPFreeze:
        return LayerFlag(*layer, field) ? "True" : "False";
    case lffColor: {
        const int32_t index = NearestACIColor(layer->color);
        if (index >= 1 && index <= 255 && (AciToColor(index) & 0xFFFFFF) == (layer->color & 0xFFFFFF))
            return std::to_string(index);
        const int32_t c = layer->color;
        return fmt::format("{},{},{}", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    case lffLinetype:
        if (!layer->customLt.empty())
            return layer->customLt;
        if (layer->lineType != ltByLayer && layer->lineType != ltSolid)
            return LinetypeIndexToName(layer->lineType);
        return "Continuous";
    case lffLineweight:
        return LineweightToText(layer->lineWidth);
    case lffTransparency:
        return std::to_string(layer->transparency);
    }
    return {};
}

bool RowIsEmpty(const TLayerFilterRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return Trim(cell).empty(); });
}

} // namespace ordax
