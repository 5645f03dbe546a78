#include "commands/utility/UColorText.h"

#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADColorBooks.h"
#include "core/text/UMTextParser.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace ordax::commandcolor {

namespace {

constexpr std::array<const char*, 7> ColorNames = {"RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
constexpr int32_t LastColorIndex = 255;

bool ParseWhole(std::string_view text, int32_t low, int32_t high, int32_t& value)
{
    text = TrimBlanks(text);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

bool ParseRgb(std::string_view text, int32_t& color)
{
    std::array<int32_t, 3> rgb{};
    for (size_t i = 0; i < rgb.size(); ++i) {
        const bool last = i + 1 == rgb.size();
        const size_t comma = last ? text.size() : text.find(',');
        if (comma == std::string_view::npos || !ParseWhole(text.substr(0, comma), 0, 255, rgb[i]))
            return false;
        text.remove_prefix(last ? comma : comma + 1);
    }
    color = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16);
    return true;
}

// Book and colour of "Book$Colour", split at the first "$".
bool SplitBookColor(std::string_view text, std::string& book, std::string& name)
{
    const size_t split = text.find('$');
    if (split == std::string_view::npos)
        return false;
    book = std::string(TrimBlanks(text.substr(0, split)));
    name = std::string(TrimBlanks(text.substr(split + 1)));
    return true;
}

} // namespace

bool ParseColorValue(std::string_view text, int32_t& color)
{
    const std::string upper = UpperCaseAscii(TrimBlanks(text));
    std::string book;
    std::string name;
    if (SplitBookColor(text, book, name)) {
        std::string error;
        return ResolveColorBookColor(book, name, color, error);
    }
    if (upper == "BYLAYER") {
        color = ColorByLayer;
        return true;
    }
    int32_t index = 0;
    for (size_t i = 0; i < ColorNames.size(); ++i)
        if (upper == ColorNames[i])
            index = static_cast<int32_t>(i) + 1;
    if (index > 0 || ParseWhole(upper, 1, LastColorIndex, index)) {
        color = AciToColor(index);
        return true;
    }
    return ParseRgb(upper, color);
}

bool ValidateColorBook(const std::string& name, std::string& error)
{
    const TColorBookList& books = ColorBooks();
    if (books.Count() == 0) {
        error = "No color books are loaded.";
        return false;
    }
    if (!TrimBlanks(name).empty() && books.FindBook(name) == nullptr) {
        error = fmt::format("Color book \"{}\" not found.", TrimBlanks(name));
        return false;
    }
    error.clear();
    return true;
}

bool ResolveColorBookColor(const std::string& book, const std::string& name, int32_t& color, std::string& error)
{
    if (TrimBlanks(book).empty()) {
        error = "A color book name is required.";
        return false;
    }
    if (!ValidateColorBook(book, error))
        return false;
    if (!ColorBooks().FindBook(book)->FindColor(name, color)) {
        error = fmt::format("Color \"{}\" not found in color book \"{}\".", TrimBlanks(name), TrimBlanks(book));
        return false;
    }
    return true;
}

std::string ColorErrorText(std::string_view text, const std::string& general)
{
    std::string book;
    std::string name;
    std::string error;
    int32_t color = 0;
    if (!SplitBookColor(text, book, name) || ResolveColorBookColor(book, name, color, error))
        return general;
    return error;
}

std::string ColorToText(int32_t color)
{
    if (color == ColorByLayer)
        return "BYLAYER";
    // Index colours are held by their RGB value, so the first index giving
    // exactly this colour names it.
    for (int32_t index = 1; index <= LastColorIndex; ++index)
        if (AciToColor(index) == color)
            return index <= static_cast<int32_t>(ColorNames.size()) ? ColorNames[static_cast<size_t>(index - 1)]
                                                                    : std::to_string(index);
    return fmt::format("{},{},{}", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace ordax::commandcolor
