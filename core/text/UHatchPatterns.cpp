#include "core/text/UHatchPatterns.h"

#include "core/model/UInvariantNumbers.h"
#include "core/model/UTextCompare.h"
#include "core/text/USupportFileText.h"
#include "platform/Exception.h"

#include <fmt/printf.h>

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

// A pattern line: angle, origin x, origin y, delta x, delta y, then dashes,
// all numbers. Empty fields at the end (a trailing comma) are dropped.
bool ParsePatternLine(std::string_view text, THatchPatternLine& line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.push_back(TrimSupportText(text.substr(start, comma - start)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
    if (fields.size() < 5)
        return false;
    double values[5];
    for (size_t i = 0; i < 5; ++i)
        if (!TryStrToFloatInvariant(fields[i], values[i]))
            return false;
    line = THatchPatternLine{values[0], values[1], values[2], values[3], values[4], {}};
    line.Dashes.resize(fields.size() - 5);
    for (size_t i = 5; i < fields.size(); ++i)
        if (!TryStrToFloatInvariant(fields[i], line.Dashes[i - 5]))
            return false;
    return true;
}

} // namespace

std::unique_ptr<THatchPatternDef> THatchPatternDef::Transformed(const THatchPatternDef* source, double scale,
                                                                double angleDeg)
{
    if (!source)
        return nullptr;
    auto result = std::make_unique<THatchPatternDef>(*source);
    const double radians = angleDeg * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (THatchPatternLine& line : result->Lines) {
        line.Angle += angleDeg;
        const double x = line.OriginX;
        const double y = line.OriginY;
        line.OriginX = (x * c - y * s) * scale;
        line.OriginY = (x * s + y * c) * scale;
        line.DeltaX *= scale;
        line.DeltaY *= scale;
        for (double& dash : line.Dashes)
            dash *= scale;
    }
    return result;
}

std::unique_ptr<THatchPatternDef> THatchPatternDef::Clone(const THatchPatternDef* source)
{
    return Transformed(source, 1.0, 0.0);
}

void THatchPatternList::Add(std::unique_ptr<THatchPatternDef> def)
{
    FItems.push_back(std::move(def));
}

THatchPatternDef* THatchPatternList::GetItem(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::sprintf("THatchPatternList index %d out of range (0..%d)", index, Count() - 1));
    return FItems[static_cast<size_t>(index)].get();
}

THatchPatternDef* THatchPatternList::Find(std::string_view name) const
{
    for (const auto& def : FItems)
        if (def && SameTextAscii(def->Name, name))
            return def.get();
    return nullptr;
}

std::unique_ptr<THatchPatternList> ParsePatternText(std::string_view text)
{
    auto list = std::make_unique<THatchPatternList>();
    THatchPatternDef* current = nullptr;
    for (std::string_view line : SplitSupportLines(text)) {
        line = TrimSupportText(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '*') {
            auto def = std::make_unique<THatchPatternDef>();
            SplitSupportHeader(line.substr(1), def->Name, def->Description);
            current = def->Name.empty() ? nullptr : def.get();
            if (current)
                list->Add(std::move(def));
            continue;
        }
        if (const size_t comment = line.find(';'); comment != std::string_view::npos)
            line = TrimSupportText(line.substr(0, comment));
        THatchPatternLine record;
        if (current && ParsePatternLine(line, record))
            current->Lines.push_back(std::move(record));
    }
    return list;
}

std::unique_ptr<THatchPatternList> LoadPatternFile(const std::string& path)
{
    std::string text;
    if (!LoadSupportFileText(path, text))
        return std::make_unique<THatchPatternList>();
    return ParsePatternText(text);
}

} // namespace ordax
