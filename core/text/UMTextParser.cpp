#include "core/text/UMTextParser.h"

#include "core/model/UInvariantNumbers.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UMTextCodes.h"

#include <array>
#include <cctype>
#include <charconv>

namespace ordax {

namespace {

// Deeper groups save nothing, so their closing braces restore outer levels
// early.
constexpr int32_t MaxGroupDepth = 8;
// Every run carries a copy of its paragraph's tab stops; a real ruler has a
// handful, and an endless list would multiply memory use.
constexpr size_t MaxTabStops = 64;

double NumberOr(std::string_view text, double fallback)
{
    double value = fallback;
    TryStrToFloatInvariant(text, value);
    return value;
}

// A tab stop item: an optional kind letter "c", "d" or "r", then the position.
void AddTabStop(std::string_view item, double factor, TMTextParaProps& para)
{
    if (para.Tabs.size() >= MaxTabStops)
        return;
    TMTextTabStop stop;
    if (item.front() == 'c' || item.front() == 'd' || item.front() == 'r') {
        stop.Kind = item.front();
        item.remove_prefix(1);
    }
    stop.Position = NumberOr(item, 0.0) * factor;
    para.Tabs.push_back(stop);
}

// The distance that an "i", "l", "r", "b" or "a" item sets (to the number
// after the letter, scaled, or to 0 for the letter followed by "*").
double* ParaDistance(TMTextParaProps& para, char letter)
{
    switch (letter) {
    case 'i': return &para.IndentFirst;
    case 'l': return &para.IndentLeft;
    case 'r': return &para.IndentRight;
    case 'b': return &para.SpaceBefore;
    case 'a': return &para.SpaceAfter;
    default: return nullptr;
    }
}

int32_t AlignmentOfLetter(char letter)
{
    switch (letter) {
    case '*':
        return mtaNotSet;
    case 'c':
    case 'C':
        return mtaCenter;
    case 'r':
    case 'R':
        return mtaRight;
    case 'j':
    case 'J':
        return mtaJustify;
    case 'd':
    case 'D':
        return mtaDistribute;
    default:
        return mtaLeft;
    }
}

// The character formatting that a brace group saves and restores; paragraph
// formatting and alignment are not part of it.
struct TCharState {
    std::string FontName;
    bool Bold = false;
    bool Italic = false;
    double Height = 0.0;
    TColor Color = clDefault;
    double WidthFactor = 1.0;
    bool Underline = false;
    bool Overline = false;
    bool Strikeout = false;
    double Oblique = 0.0;
    double Tracking = 1.0;
};

class TRunReader {
public:
    TRunReader(std::string_view text, double baseHeight, double baseWidthFactor)
        : FText(text), FBaseHeight(baseHeight)
    {
        FState.Height = baseHeight;
        FState.WidthFactor = baseWidthFactor > 0.0 ? baseWidthFactor : 1.0;
        FRuns.reserve(32);
    }

    TMTextRunArray Read()
    {
        while (FPos < FText.size()) {
            const char c = FText[FPos++];
            switch (c) {
            case '\t':
                AddTab();
                break;
            case '\n':
                AddBreak(false);
                break;
            case '%':
                ReadPercent();
                break;
            case '^':
                ReadCaret();
                break;
            case '{':
                Flush();
                if (FDepth < MaxGroupDepth)
                    FSaved[static_cast<size_t>(FDepth++)] = FState;
                break;
            case '}':
                Flush();
                if (FDepth > 0)
                    FState = FSaved[static_cast<size_t>(--FDepth)];
                break;
            case '\\':
                ReadCode();
                break;
            default:
                FBuffer += c;
                break;
            }
        }
        Flush();
        return std::move(FRuns);
    }

private:
    // A run that holds the paragraph formatting in force; tabs and breaks
    // carry the paragraph's alignment too, so that a paragraph that starts
    // with one is still aligned as its codes say.
    TMTextRun& AddRun(int32_t kind)
    {
        TMTextRun& run = FRuns.emplace_back();
        run.Kind = kind;
        run.Alignment = FAlignment;
        if (!FSharedPara)
            FSharedPara = std::make_shared<const TMTextParaProps>(FPara);
        run.Para = FSharedPara;
        return run;
    }

    // A run drawn in the current font, height, colour and width.
    TMTextRun& AddGlyphRun(int32_t kind)
    {
        TMTextRun& run = AddRun(kind);
        run.FontName = FState.FontName;
        run.Bold = FState.Bold;
        run.Italic = FState.Italic;
        run.Height = FState.Height;
        run.Color = FState.Color;
        run.WidthFactor = FState.WidthFactor;
        return run;
    }

    void Flush()
    {
        if (FBuffer.empty())
            return;
        TMTextRun& run = AddGlyphRun(mtrText);
        run.Text = std::move(FBuffer);
        FBuffer.clear();
        run.Underline = FState.Underline;
        run.Overline = FState.Overline;
        run.Strikeout = FState.Strikeout;
        run.Oblique = FState.Oblique;
        run.Tracking = FState.Tracking;
    }

    void AddTab()
    {
        Flush();
        AddRun(mtrTab).Height = FState.Height;
    }

    void AddBreak(bool columnBreak)
    {
        Flush();
        AddRun(mtrBreak).ColumnBreak = columnBreak;
    }

    // FPos stands after the "%".
    void ReadPercent()
    {
        if (FPos + 1 < FText.size() && FText[FPos] == '%') {
            const std::string_view special = PercentCodeChar(FText[FPos + 1]);
            if (!special.empty()) {
                FBuffer += special;
                FPos += 2;
                return;
            }
        }
        FBuffer += '%';
    }

    // FPos stands after the "^".
    void ReadCaret()
    {
        if (FPos >= FText.size()) {
            FBuffer += '^';
            return;
        }
        switch (FText[FPos]) {
        case ' ':
            FBuffer += '^';
            break;
        case 'I':
        case 'i':
            AddTab();
            break;
        case 'J':
        case 'j':
            AddBreak(false);
            break;
        case 'M':
        case 'm':
            break;
        default:
            FBuffer += '^';
            return;
        }
        ++FPos;
    }

    std::string_view Argument() { return ReadCodeArgument(FText, FPos); }

    // FPos stands after the backslash.
    void ReadCode()
    {
        if (FPos >= FText.size())
            return;
        const char letter = FText[FPos++];
        switch (letter) {
        case 'P':
        case 'N':
            AddBreak(letter == 'N');
            break;
        case 'p':
            Flush();
            ParseParagraphCode(Argument(), FBaseHeight, FPara, FAlignment);
            FSharedPara.reset();
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            Flush();
            SwitchDecoration(FState, letter);
            break;
        case 'F':
        case 'f':
            Flush();
            ReadFont(Argument());
            break;
        case 'H':
        case 'h':
            Flush();
            ReadHeight(TrimBlanks(Argument()));
            break;
        case 'C':
            Flush();
            FState.Color = AciToColor(CodeArgumentToInt(Argument(), 7));
            break;
        case 'c':
            Flush();
            FState.Color = CodeArgumentToInt(Argument(), 0);
            break;
        case 'W':
            Flush();
            FState.WidthFactor = NumberOr(Argument(), 1.0);
            break;
        case 'Q':
            Flush();
            FState.Oblique = NumberOr(Argument(), 0.0);
            break;
        case 'T': {
            Flush();
            const double tracking = NumberOr(Argument(), 1.0);
            FState.Tracking = tracking > 0.0 ? tracking : 1.0;
            break;
        }
        case 'A':
            Flush();
            Argument();
            break;
        case 'S':
            ReadStack();
            break;
        case 'U':
        case 'u':
            ReadUnicode();
            break;
        case 'M':
        case 'm':
            // A multibyte character code of an Asian code page: not shown.
            if (FPos + 6 <= FText.size() && FText[FPos] == '+')
                FPos += 6;
            break;
        case '~':
            FBuffer += ' ';
            break;
        case '\\':
        case '{':
        case '}':
            FBuffer += letter;
            break;
        default:
            break;
        }
    }

    void ReadFont(std::string_view argument)
    {
        if (argument.size() > MaxFormatArgumentLength)
            return;
        int32_t bold = -1;
        int32_t italic = -1;
        ParseFontSpec(argument, FState.FontName, bold, italic);
        if (bold >= 0)
            FState.Bold = bold != 0;
        if (italic >= 0)
            FState.Italic = italic != 0;
    }

    void ReadHeight(std::string_view argument)
    {
        if (!argument.empty() && (argument.back() == 'x' || argument.back() == 'X')) {
            FState.Height *= NumberOr(argument.substr(0, argument.size() - 1), 1.0);
            return;
        }
        const double height = NumberOr(argument, FBaseHeight);
        FState.Height = height > 0.0 ? height : FBaseHeight;
    }

    void ReadStack()
    {
        Flush();
        const std::string_view argument = Argument();
        TMTextRun& run = AddGlyphRun(mtrStack);
        SplitStackedFraction(argument, run.StackTop, run.StackBottom, run.StackType);
    }

    // "\U+" and up to four hexadecimal digits.
    void ReadUnicode()
    {
        if (FPos >= FText.size() || FText[FPos] != '+')
            return;
        ++FPos;
        size_t digits = 0;
        while (digits < 4 && FPos + digits < FText.size() && std::isxdigit(static_cast<unsigned char>(FText[FPos + digits])) != 0)
            ++digits;
        if (digits == 0)
            return;
        int32_t codePoint = 0;
        std::from_chars(FText.data() + FPos, FText.data() + FPos + digits, codePoint, 16);
        FPos += digits;
        FBuffer += CodePointToUtf8(codePoint);
    }

    std::string_view FText;
    size_t FPos = 0;
    double FBaseHeight;
    TCharState FState;
    int32_t FAlignment = mtaNotSet;
    TMTextParaProps FPara;
    std::shared_ptr<const TMTextParaProps> FSharedPara; // FPara as the runs share it
    std::array<TCharState, MaxGroupDepth> FSaved;
    int32_t FDepth = 0;
    std::string FBuffer;
    TMTextRunArray FRuns;
};

// Channel values of the hue rows 10..249: 24 hues, 10 shades each, odd shades
// pale (their floor is half the value).
constexpr TColor HueRowColor(int32_t index)
{
    constexpr int32_t values[] = {255, 204, 153, 127, 76};
    const int32_t hue = 15 * (index / 10 - 1);
    const int32_t shade = index % 10;
    const int32_t v = values[shade / 2];
    const int32_t m = shade % 2 == 0 ? 0 : v / 2;
    const int32_t quarters = (hue % 60) / 15; // the fraction f in quarters
    const int32_t rising = m + (v - m) * quarters / 4;
    const int32_t falling = m + (v - m) * (4 - quarters) / 4;
    int32_t r = 0, g = 0, b = 0;
    switch (hue / 60) {
    case 0: r = v; g = rising; b = m; break;
    case 1: r = falling; g = v; b = m; break;
    case 2: r = m; g = v; b = rising; break;
    case 3: r = m; g = falling; b = v; break;
    case 4: r = rising; g = m; b = v; break;
    default: r = v; g = m; b = falling; break;
    }
    return r | (g << 8) | (b << 16);
}

constexpr TColor Rgb(int32_t r, int32_t g, int32_t b)
{
    return r | (g << 8) | (b << 16);
}

constexpr std::array<TColor, 256> MakeAciPalette()
{
    std::array<TColor, 256> palette{};
    constexpr TColor fixed[] = {Rgb(0, 0, 0),     Rgb(255, 0, 0),     Rgb(255, 255, 0),
                                Rgb(0, 255, 0),   Rgb(0, 255, 255),   Rgb(0, 0, 255),
                                Rgb(255, 0, 255), Rgb(255, 255, 255), Rgb(128, 128, 128),
                                Rgb(192, 192, 192)};
    constexpr int32_t greys[] = {51, 80, 105, 130, 190, 255};
    for (int32_t i = 0; i < 10; ++i)
        palette[static_cast<size_t>(i)] = fixed[i];
    for (int32_t i = 10; i < 250; ++i)
        palette[static_cast<size_t>(i)] = HueRowColor(i);
    for (int32_t i = 0; i < 6; ++i)
        palette[static_cast<size_t>(250 + i)] = Rgb(greys[i], greys[i], greys[i]);
    return palette;
}

constexpr std::array<TColor, 256> AciPalette = MakeAciPalette();

} // namespace

TMTextRunArray ParseMTextRuns(std::string_view text, double baseHeight, double baseWidthFactor)
{
    return TRunReader(text, baseHeight, baseWidthFactor).Read();
}

void ParseParagraphCode(std::string_view argument, double height, TMTextParaProps& para,
                        int32_t& alignment)
{
    double factor = 1.0;
    if (!argument.empty() && (argument.front() == 'x' || argument.front() == 'X')) {
        factor = height;
        argument.remove_prefix(1);
    }
    constexpr std::string_view codeLetters = "abilqst";
    bool inTabs = false;
    for (std::string_view item : SplitCodeItems(argument, ',')) {
        item = TrimBlanks(item);
        if (item.empty())
            continue;
        const char letter = item.front();
        if (inTabs && codeLetters.find(letter) == std::string_view::npos) {
            AddTabStop(item, factor, para);
            continue;
        }
        if (double* distance = ParaDistance(para, letter)) {
            *distance = item.size() > 1 && item[1] == '*' ? 0.0 : NumberOr(item.substr(1), 0.0) * factor;
            continue;
        }
        switch (letter) {
        case 'q':
            if (item.size() > 1)
                alignment = AlignmentOfLetter(item[1]);
            break;
        case 's':
            if (item == "s*") {
                para.SpacingMode = '\0';
                para.SpacingValue = 0.0;
            } else if (item.size() >= 3 && (item[1] == 'a' || item[1] == 'e' || item[1] == 'm')) {
                para.SpacingMode = item[1];
                // A multiple of the line height is not a distance.
                para.SpacingValue = NumberOr(item.substr(2), 0.0) * (item[1] == 'm' ? 1.0 : factor);
            }
            break;
        case 't':
            inTabs = true;
            para.Tabs.clear();
            if (item.size() > 1)
                AddTabStop(item.substr(1), factor, para);
            break;
        default:
            break;
        }
    }
}

void ApplyParagraphCodes(std::string_view codes, double height, TMTextParaProps& para,
                         int32_t& alignment)
{
    size_t pos = 0;
    for (;;) {
        const size_t code = FindMTextCode(codes, "p", pos);
        if (code == std::string_view::npos)
            return;
        const size_t end = codes.find(';', code + 2);
        if (end == std::string_view::npos)
            return;
        ParseParagraphCode(codes.substr(code + 2, end - code - 2), height, para, alignment);
        pos = end + 1;
    }
}

TColor AciToColor(int32_t index)
{
    if (index < 0 || index > 255)
        return AciPalette[7];
    return AciPalette[static_cast<size_t>(index)];
}

std::string MTextToPlainText(std::string_view text)
{
    constexpr std::string_view argumentCodes = "ACFHQTWacfhpqtw";
    constexpr std::string_view switchCodes = "KLOklo";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char code = text[i + 1];
        if (argumentCodes.find(code) != std::string_view::npos) {
            i += 2;
            ReadCodeArgument(text, i);
        } else if (switchCodes.find(code) != std::string_view::npos) {
            i += 2;
        } else if (code == 'P') {
            out += '\n';
            i += 2;
        } else if (code == 'S') {
            i += 2;
            for (char part : ReadCodeArgument(text, i))
                out += (part == '#' || part == '^') ? '/' : part;
        } else if (code == '\\' || code == '{' || code == '}') {
            out += code;
            i += 2;
        } else {
            // Codes without a plain form ("\N", "\U+", "\M+", "\~", ...) are
            // left as text.
            out += '\\';
            ++i;
        }
    }
    return out;
}

} // namespace ordax
