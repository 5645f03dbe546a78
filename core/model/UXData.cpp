#include "core/model/UXData.h"

#include "core/model/UUnitFormat.h"

#include "core/model/UTextCompare.h"

#include <charconv>
#include <string_view>

namespace ordax {

namespace {


int32_t ParseCode(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return -1;
    return code;
}

} // namespace

std::string FormatXDataLine(int32_t code, const std::string& value)
{
    return std::to_string(code) + "|" + value;
}

bool ParseXDataLine(const std::string& line, int32_t& code, std::string& value)
{
    const size_t bar = line.find('|');
    if (bar == std::string::npos || bar == 0)
        return false;
    code = ParseCode(std::string_view(line).substr(0, bar));
    value = line.substr(bar + 1);
    return true;
}

bool FindXDataApp(const TXDataLines& lines, const std::string& appName, int32_t& first,
                  int32_t& end)
{
    first = -1;
    end = -1;
    const int32_t count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i) {
        int32_t code = 0;
        std::string value;
        if (!ParseXDataLine(lines[i], code, value) || code != XDataAppCode)
            continue;
        if (first < 0) {
            if (SameTextAscii(TrimBlanks(value), appName))
                first = i;
        } else {
            end = i;
            return true;
        }
    }
    if (first < 0)
        return false;
    end = count;
    return true;
}

} // namespace ordax
