#include "core/text/ULinetypeFiles.h"

#include "core/model/UInvariantNumbers.h"
#include "core/model/UTextCompare.h"
#include "core/text/USHXShapeRegistry.h"
#include "core/text/USupportFileText.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace ordax {

namespace {

struct TElementField {
    std::string Text;
    bool Quoted = false;
};

// The tokens of a pattern line: cut at commas outside double quotes and
// outside square brackets. The quote state runs on across tokens.
std::vector<std::string_view> SplitPatternTokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    bool inQuotes = false;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && c == '[')
            ++depth;
        else if (!inQuotes && c == ']')
            --depth;
        else if (!inQuotes && depth == 0 && c == ',') {
            tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        tokens.push_back(text.substr(start));
    return tokens;
}

// The fields of a complex element, separated by commas outside double quotes;
// two quotes in a row inside quotes stand for one.
std::vector<TElementField> SplitElementFields(std::string_view text)
{
    std::vector<TElementField> fields(1);
    bool inQuotes = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        TElementField& field = fields.back();
        if (c == '"') {
            if (inQuotes && i + 1 < text.size() && text[i + 1] == '"') {
                field.Text += '"';
                ++i;
                continue;
            }
            if (!inQuotes && !field.Quoted)
                field.Text.clear();
            inQuotes = !inQuotes;
            field.Quoted = true;
        } else if (c == ',' && !inQuotes) {
            fields.emplace_back();
        } else if (inQuotes || !field.Quoted) {
            field.Text += c;
        }
    }
    return fields;
}

bool IsDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A setting such as S=.1 or A=30. One whose value is not a number is ignored.
void ApplyElementSetting(TPatternElement& element, std::string_view field)
{
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string key = UpperCaseAscii(TrimSupportText(field.substr(0, equals)));
    double value = 0.0;
    if (!TryStrToFloatInvariant(field.substr(equals + 1), value))
        return;
    if (key == "S") {
        element.scale = value;
    } else if (key == "R") {
        element.rot = value;
        element.absRot = false;
    } else if (key == "A") {
        element.rot = value;
        element.absRot = true;
    } else if (key == "X") {
        element.ox = value;
    } else if (key == "Y") {
        element.oy = value;
    } else if (key == "U") {
        element.rot = value;
        element.absRot = false;
        element.upright = true;
    }
}

// A bracketed element: text ("TEXT",STYLE,settings...) or shape
// (NAME,FILE,settings...). Anything shorter is a dot.
TPatternElement ParseComplexElement(std::string_view token)
{
    TPatternElement element;
    element.scale = 1.0;
    const std::string_view inner =
        token.size() >= 2 ? TrimSupportText(token.substr(1, token.size() - 2)) : std::string_view();
    if (inner.empty())
        return element;
    const std::vector<TElementField> fields = SplitElementFields(inner);
    if (fields.size() < 2)
        return element;
    if (fields[0].Quoted) {
        element.kind = pekText;
        element.text = fields[0].Text;
        element.style = TrimSupportText(fields[1].Text);
    } else {
        element.kind = pekShape;
        element.shapeName = TrimSupportText(fields[0].Text);
        element.shapeFile = TrimSupportText(fields[1].Text);
        // A number too large for the field leaves it 0, as for a named shape.
        if (IsDigits(element.shapeName))
            std::from_chars(element.shapeName.data(), element.shapeName.data() + element.shapeName.size(),
                            element.shapeNumber);
    }
    for (size_t i = 2; i < fields.size(); ++i)
        ApplyElementSetting(element, TrimSupportText(fields[i].Text));
    return element;
}

TPatternElementArray ParsePatternElements(std::string_view text)
{
    TPatternElementArray elements;
    for (std::string_view token : SplitPatternTokens(text)) {
        token = TrimSupportText(token);
        double length = 0.0;
        if (token.empty())
            continue;
        if (token.front() == '[')
            elements.push_back(ParseComplexElement(token));
        else if (TryStrToFloatInvariant(token, length)) {
            TPatternElement dash;
            dash.len = length;
            elements.push_back(dash);
        }
    }
    return elements;
}

} // namespace

std::unique_ptr<TLinetypeList> ParseLinetypeText(std::string_view text)
{
    auto list = std::make_unique<TLinetypeList>();
    std::string name;
    std::string description;
    for (std::string_view line : SplitSupportLines(text)) {
        line = TrimSupportText(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '*') {
            SplitSupportHeader(line.substr(1), name, description);
            continue;
        }
        if ((line.front() != 'A' && line.front() != 'a') || name.empty())
            continue;
        std::string_view pattern = TrimSupportText(line.substr(1));
        if (!pattern.empty() && pattern.front() == ',')
            pattern = TrimSupportText(pattern.substr(1));
        list->AddEntry(std::make_unique<TLinetypeEntry>(name, description, ParsePatternElements(pattern), false));
        // One pattern per header: a second "A" line is ignored.
        name.clear();
    }
    return list;
}

std::unique_ptr<TLinetypeList> LoadLinetypeFile(const std::string& path)
{
    std::string text;
    if (!LoadSupportFileText(path, text))
        return std::make_unique<TLinetypeList>();
    return ParseLinetypeText(text);
}

void LinetypeElementFromFlags(TPatternElement& element, int32_t flags)
{
    if (flags & lefText)
        element.kind = pekText;
    else if (flags & lefShape)
        element.kind = pekShape;
    else
        element.kind = pekDash;
    element.absRot = (flags & lefAbsoluteRotation) != 0;
    element.upright = element.kind == pekText && (flags & lefUpright) != 0;
}

int32_t LinetypeElementFlags(const TPatternElement& element)
{
    if (element.kind == pekDash)
        return 0;
    int32_t flags = element.kind == pekShape ? lefShape : lefText;
    if (element.absRot)
        flags |= lefAbsoluteRotation;
    if (element.kind == pekText && element.upright)
        flags |= lefUpright;
    return flags;
}

TPatternElementArray MergeEmbeddedElements(const TPatternElementArray& elements)
{
    TPatternElementArray merged;
    merged.reserve(elements.size());
    for (const TPatternElement& element : elements) {
        const bool embedded = element.kind != pekDash && std::fabs(element.len) < GeomEpsilon;
        if (embedded && !merged.empty() && merged.back().kind == pekDash &&
            std::fabs(merged.back().len) >= GeomEpsilon) {
            const double carrierLength = merged.back().len;
            merged.back() = element;
            merged.back().len = carrierLength;
        } else {
            merged.push_back(element);
        }
    }
    return merged;
}

int32_t ElementShapeNumber(const TPatternElement& element)
{
    if (element.shapeNumber > 0 || element.kind != pekShape || element.shapeName.empty())
        return element.shapeNumber;
    TSHXShapeRegistry* registry = ShapeRegistry();
    const TSHXShape* shape = registry ? registry->FindShape(element.shapeName, element.shapeFile) : nullptr;
    return shape ? shape->Number : element.shapeNumber;
}

} // namespace ordax
