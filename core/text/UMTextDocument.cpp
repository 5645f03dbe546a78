#include "core/text/UMTextDocument.h"

#include "core/model/UInvariantNumbers.h"
#include "core/model/UUnitFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ordax {

namespace {

constexpr double HeightTolerance = 1e-9;
// Heights are written with up to eight decimals ("0.########").
constexpr int32_t HeightDecimals = 8;

bool IsBreak(int32_t kind)
{
    return kind == mtiParaBreak || kind == mtiColumnBreak;
}

bool IsHexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void AppendUtf8Slots(std::vector<std::string>& slots, std::string_view text)
{
    for (std::string& character : SplitUtf8(text))
        slots.push_back(std::move(character));
}

// A break or fraction made in code rather than read from a string has no
// source spelling; it is spelled out so that writing never drops it.
std::string SpellItem(const TMTextItem& item)
{
    switch (item.Kind) {
    case mtiParaBreak:
        return "\\P";
    case mtiColumnBreak:
        return "\\N";
    case mtiStack: {
        std::string code = "\\S";
        for (char c : item.StackTop) {
            if (c == '\\' || c == '/' || c == '#' || c == '^')
                code += '\\';
            code += c;
        }
        code += item.StackType == '\0' ? '/' : item.StackType;
        for (char c : item.StackBottom) {
            if (c == '\\')
                code += '\\';
            code += c;
        }
        return code + ";";
    }
    default:
        return {};
    }
}

void AppendItemText(std::string& out, const TMTextItem& item)
{
    if (!item.Raw.empty()) {
        out += item.Raw;
        return;
    }
    switch (item.Kind) {
    case mtiChar:
        if (item.Text == "\\" || item.Text == "{" || item.Text == "}")
            out += '\\';
        out += item.Text;
        break;
    case mtiTab:
        out += '\t';
        break;
    default:
        out += SpellItem(item);
        break;
    }
}

// An alignment code inside a paragraph-code entry: a "q" after ",", "p" or
// "x", followed by its letter. The offset of the letter of the last one, or
// npos.
size_t LastAlignmentLetter(std::string_view codes)
{
    constexpr std::string_view letters = "*CDJLRcdjlr";
    size_t found = std::string_view::npos;
    for (size_t i = 1; i + 1 < codes.size(); ++i) {
        const char before = codes[i - 1];
        if (codes[i] == 'q' && (before == ',' || before == 'p' || before == 'x') &&
            letters.find(codes[i + 1]) != std::string_view::npos)
            found = i + 1;
    }
    return found;
}

// The argument of one "\p" code without its indent and tab items; empty when
// nothing else is left.
std::string WithoutIndentsAndTabs(std::string_view argument)
{
    bool expanded = false;
    if (!argument.empty() && (argument.front() == 'x' || argument.front() == 'X')) {
        expanded = true;
        argument.remove_prefix(1);
    }
    constexpr std::string_view endsTabs = "abilqst";
    std::string kept;
    bool inTabs = false;
    for (std::string_view part : SplitCodeItems(argument, ',')) {
        part = TrimBlanks(part);
        if (part.empty())
            continue;
        const char letter = part.front();
        if (inTabs && endsTabs.find(letter) == std::string_view::npos)
            continue;
        inTabs = false;
        if (letter == 'i' || letter == 'l' || letter == 'r')
            continue;
        if (letter == 't') {
            inTabs = true;
            continue;
        }
        if (!kept.empty())
            kept += ',';
        kept += part;
    }
    if (kept.empty())
        return {};
    return std::string("\\p") + (expanded ? "x" : "") + kept + ";";
}

// Reads an MText string into a document, byte by byte.
class TDocumentReader {
public:
    TDocumentReader(TMTextDocument& document, std::string_view text)
        : FDocument(document), FText(text)
    {
    }

    void Read()
    {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            switch (c) {
            case '\t':
                Add(mtiTab, "\t");
                ++FPos;
                break;
            case '\n':
                Add(mtiParaBreak, "\n");
                ++FPos;
                break;
            case '\r':
                Add(mtiCode, "\r");
                ++FPos;
                break;
            case '%':
                ReadPercent();
                break;
            case '^':
                ReadCaret();
                break;
            case '{':
                FSaved.push_back(FCurrent);
                ++FPos;
                break;
            case '}':
                if (!FSaved.empty()) {
                    FCurrent = std::move(FSaved.back());
                    FSaved.pop_back();
                }
                ++FPos;
                break;
            case '\\':
                ++FPos;
                ReadCode();
                break;
            default: {
                const size_t length = std::min<size_t>(Utf8CharLength(static_cast<unsigned char>(c)),
                                                       FText.size() - FPos);
                AddChar(std::string(FText.substr(FPos, length)), {});
                FPos += length;
                break;
            }
            }
        }
        StoreParagraphCodes();
    }

private:
    // The "\p" codes read in the paragraph so far go to its entry, whatever
    // their place in the paragraph.
    void StoreParagraphCodes()
    {
        if (FParagraphCodes.empty())
            return;
        FDocument.SetParagraphCodes(FDocument.ParagraphCount() - 1, FParagraphCodes);
        FParagraphCodes.clear();
    }

    void Add(int32_t kind, std::string raw)
    {
        if (kind == mtiParaBreak)
            StoreParagraphCodes();
        TMTextItem item;
        item.Kind = kind;
        item.Raw = std::move(raw);
        if (!IsBreak(kind))
            item.Props = FCurrent;
        FDocument.AddItem(item);
    }

    void AddChar(std::string text, std::string raw)
    {
        TMTextItem item;
        item.Text = std::move(text);
        item.Raw = std::move(raw);
        item.Props = FCurrent;
        FDocument.AddItem(item);
    }

    void ReadPercent()
    {
        if (FPos + 2 < FText.size() && FText[FPos + 1] == '%') {
            const std::string_view special = PercentCodeChar(FText[FPos + 2]);
            if (!special.empty()) {
                AddChar(std::string(special), std::string(FText.substr(FPos, 3)));
                FPos += 3;
                return;
            }
        }
        AddChar("%", {});
        ++FPos;
    }

    void ReadCaret()
    {
        const char next = FPos + 1 < FText.size() ? FText[FPos + 1] : '\0';
        const std::string raw(FText.substr(FPos, 2));
        switch (next) {
        case ' ':
            AddChar("^", raw);
            break;
        case 'I':
        case 'i':
            Add(mtiTab, raw);
            break;
        case 'J':
        case 'j':
            Add(mtiParaBreak, raw);
            break;
        case 'M':
        case 'm':
            Add(mtiCode, raw);
            break;
        default:
            AddChar("^", "^");
            ++FPos;
            return;
        }
        FPos += 2;
    }

    // FPos stands after the backslash.
    void ReadCode()
    {
        if (FPos >= FText.size()) {
            Add(mtiCode, "\\");
            return;
        }
        const size_t codeStart = FPos - 1;
        const char letter = FText[FPos++];
        switch (letter) {
        case 'P':
            Add(mtiParaBreak, "\\P");
            break;
        case 'N':
            Add(mtiColumnBreak, "\\N");
            break;
        case '~':
            AddChar("\u00A0", "\\~");
            break;
        case '\\':
        case '{':
        case '}':
            AddChar(std::string(1, letter), std::string("\\") + letter);
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            SwitchDecoration(FCurrent, letter);
            break;
        case 'F':
        case 'f':
        case 'W':
        case 'w':
        case 'Q':
        case 'q':
        case 'T':
        case 't':
        case 'A':
        case 'a':
            ReadTextCode(letter, codeStart);
            break;
        case 'H':
        case 'h':
            ReadHeight(TrimBlanks(ReadCodeArgument(FText, FPos)));
            break;
        case 'C':
            FCurrent.ColorMode = 1;
            FCurrent.Color = CodeArgumentToInt(ReadCodeArgument(FText, FPos), 7);
            break;
        case 'c':
            FCurrent.ColorMode = 2;
            FCurrent.Color = CodeArgumentToInt(ReadCodeArgument(FText, FPos), 0);
            break;
        case 'p':
            FParagraphCodes += "\\p";
            FParagraphCodes += ReadCodeArgument(FText, FPos);
            FParagraphCodes += ';';
            break;
        case 'S':
            ReadStack();
            break;
        case 'U':
        case 'u':
            ReadUnicode(letter);
            break;
        case 'M':
        case 'm':
            // A multibyte character code of an Asian code page: kept, not decoded.
            if (FPos + 6 <= FText.size() && FText[FPos] == '+') {
                Add(mtiCode, std::string("\\") + letter + std::string(FText.substr(FPos, 6)));
                FPos += 6;
            } else {
                Add(mtiCode, std::string("\\") + letter);
            }
            break;
        default:
            Add(mtiCode, std::string("\\") + letter);
            break;
        }
    }

    void ReadTextCode(char letter, size_t codeStart)
    {
        const std::string_view argument = ReadCodeArgument(FText, FPos);
        if (argument.size() > MaxFormatArgumentLength) {
            Add(mtiCode, std::string(FText.substr(codeStart, FPos - codeStart)));
            return;
        }
        std::string value(argument);
        switch (letter) {
        case 'F':
        case 'f':
            FCurrent.FontName = std::move(value);
            FCurrent.IsShx = letter == 'F';
            break;
        case 'W':
        case 'w':
            FCurrent.WidthText = std::move(value);
            break;
        case 'Q':
        case 'q':
            FCurrent.ObliqueText = std::move(value);
            break;
        case 'T':
        case 't':
            FCurrent.TrackingText = std::move(value);
            break;
        default:
            FCurrent.AlignText = std::move(value);
            break;
        }
    }

    void ReadHeight(std::string_view argument)
    {
        double value = 0.0;
        if (!argument.empty() && (argument.back() == 'x' || argument.back() == 'X')) {
            if (!TryStrToFloatInvariant(argument.substr(0, argument.size() - 1), value))
                return;
            if (FCurrent.HeightMode == 1 || FCurrent.HeightMode == 2) {
                FCurrent.Height *= value;
            } else {
                FCurrent.HeightMode = 2;
                FCurrent.Height = value;
            }
        } else if (TryStrToFloatInvariant(argument, value)) {
            FCurrent.HeightMode = 1;
            FCurrent.Height = value;
        }
    }

    void ReadStack()
    {
        const std::string_view argument = ReadCodeArgument(FText, FPos);
        TMTextItem item;
        item.Kind = mtiStack;
        item.Raw = "\\S" + std::string(argument) + ";";
        item.Props = FCurrent;
        SplitStackedFraction(argument, item.StackTop, item.StackBottom, item.StackType);
        FDocument.AddItem(item);
    }

    void ReadUnicode(char letter)
    {
        if (FPos + 5 <= FText.size() && FText[FPos] == '+' && IsHexDigits(FText.substr(FPos + 1, 4))) {
            const std::string_view digits = FText.substr(FPos + 1, 4);
            int32_t codePoint = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, 16);
            AddChar(CodePointToUtf8(codePoint), std::string("\\") + letter + "+" + std::string(digits));
            FPos += 5;
        } else {
            Add(mtiCode, std::string("\\") + letter);
        }
    }

    TMTextDocument& FDocument;
    std::string_view FText;
    size_t FPos = 0;
    TMTextCharProps FCurrent;
    std::vector<TMTextCharProps> FSaved;
    std::string FParagraphCodes;
};

} // namespace

// ---------------------------------------------------------------------------
// TMTextDocument
// ---------------------------------------------------------------------------

TMTextDocument::TMTextDocument()
    : FParaCodes(1)
{
}

void TMTextDocument::Clear()
{
    FItems.clear();
    FItems.shrink_to_fit();
    FParaCodes.assign(1, std::string());
}

void TMTextDocument::LoadFromMText(std::string_view text)
{
    Clear();
    TDocumentReader(*this, text).Read();
}

std::string TMTextDocument::ToMText() const
{
    std::string out = GetParagraphCodes(0);
    WriteItems(out, 0, Count() - 1, 0, true);
    return out;
}

std::string TMTextDocument::ToMTextRange(int32_t first, int32_t last) const
{
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    const int32_t paragraph = ParagraphBreaksBefore(first);
    std::string out;
    for (int32_t i = 0; i <= paragraph; ++i)
        out += GetParagraphCodes(i);
    WriteItems(out, first, last, paragraph, false);
    return out;
}

void TMTextDocument::WriteItems(std::string& out, int32_t first, int32_t last, int32_t paragraph,
                                bool wholeDocument) const
{
    // Each run of items with one non-empty formatting becomes one brace group
    // led by all its codes; a group never spans a break.
    TMTextCharProps written;
    bool groupOpen = false;
    const auto closeGroup = [&] {
        if (groupOpen)
            out += '}';
        groupOpen = false;
    };
    for (int32_t i = first; i <= last; ++i) {
        const TMTextItem& item = FItems[static_cast<size_t>(i)];
        if (IsBreak(item.Kind)) {
            closeGroup();
            written = TMTextCharProps();
            const bool endsRange = !wholeDocument && i == last;
            // A range that ends in a column break ends its own text there.
            if (endsRange && item.Kind == mtiColumnBreak)
                out += "\\P";
            else
                AppendItemText(out, item);
            if (item.Kind == mtiParaBreak) {
                ++paragraph;
                if (!endsRange)
                    out += GetParagraphCodes(paragraph);
            }
            continue;
        }
        const bool empty = CharPropsIsEmpty(item.Props);
        if (!CharPropsEqual(item.Props, written) || (!groupOpen && !empty)) {
            closeGroup();
            written = item.Props;
            if (!empty) {
                out += '{';
                out += FormatCharProps(item.Props);
                groupOpen = true;
            }
        }
        AppendItemText(out, item);
    }
    closeGroup();
}

std::string TMTextDocument::PlainText() const
{
    std::string out;
    for (const TMTextItem& item : FItems)
        for (const std::string& slot : ItemSlots(item))
            out += slot;
    return out;
}

TMTextItem TMTextDocument::GetItem(int32_t index) const
{
    if (index < 0 || index >= Count())
        return {};
    return FItems[static_cast<size_t>(index)];
}

void TMTextDocument::SetItemProps(int32_t index, const TMTextCharProps& props)
{
    if (index >= 0 && index < Count())
        FItems[static_cast<size_t>(index)].Props = props;
}

void TMTextDocument::AddItem(const TMTextItem& item)
{
    FItems.push_back(item);
    if (item.Kind == mtiParaBreak)
        FParaCodes.emplace_back();
}

void TMTextDocument::InsertItem(int32_t pos, const TMTextItem& item)
{
    pos = std::clamp(pos, 0, Count());
    if (item.Kind == mtiParaBreak) {
        const int32_t paragraph = ParagraphBreaksBefore(pos);
        FParaCodes.insert(FParaCodes.begin() + paragraph + 1, GetParagraphCodes(paragraph));
    }
    FItems.insert(FItems.begin() + pos, item);
}

void TMTextDocument::DeleteItems(int32_t pos, int32_t n)
{
    if (pos < 0) {
        n += pos;
        pos = 0;
    }
    n = std::min(n, Count() - pos);
    if (n < 1)
        return;
    std::vector<int32_t> breaks;
    for (int32_t i = pos; i < pos + n; ++i)
        if (FItems[static_cast<size_t>(i)].Kind == mtiParaBreak)
            breaks.push_back(i);
    const int32_t breaksBefore = ParagraphBreaksBefore(pos);
    for (int32_t k = static_cast<int32_t>(breaks.size()) - 1; k >= 0; --k) {
        // The paragraph after this break joins the one before it; the
        // paragraph after that must keep the codes it inherited from it.
        const size_t p = static_cast<size_t>(breaksBefore + k);
        if (p + 1 >= FParaCodes.size())
            continue;
        if (p + 2 < FParaCodes.size() && FParaCodes[p + 1] != FParaCodes[p])
            FParaCodes[p + 2] = FParaCodes[p + 1] + FParaCodes[p + 2];
        FParaCodes.erase(FParaCodes.begin() + static_cast<std::ptrdiff_t>(p + 1));
    }
    FItems.erase(FItems.begin() + pos, FItems.begin() + pos + n);
}

int32_t TMTextDocument::ParagraphBreaksBefore(int32_t pos) const
{
    pos = std::clamp(pos, 0, Count());
    return static_cast<int32_t>(std::count_if(FItems.begin(), FItems.begin() + pos,
                                              [](const TMTextItem& item) { return item.Kind == mtiParaBreak; }));
}

int32_t TMTextDocument::ParagraphIndexOf(int32_t pos) const
{
    return ParagraphBreaksBefore(pos);
}

std::string TMTextDocument::GetParagraphCodes(int32_t index) const
{
    if (index < 0 || index >= ParagraphCount())
        return {};
    return FParaCodes[static_cast<size_t>(index)];
}

void TMTextDocument::SetParagraphCodes(int32_t index, const std::string& codes)
{
    if (index < 0)
        return;
    if (index >= ParagraphCount())
        FParaCodes.resize(static_cast<size_t>(index) + 1);
    FParaCodes[static_cast<size_t>(index)] = codes;
}

char TMTextDocument::GetParagraphAlignment(int32_t index) const
{
    const std::string codes = GetParagraphCodes(index);
    const size_t letter = LastAlignmentLetter(codes);
    if (letter == std::string::npos)
        return '\0';
    const char c = codes[letter];
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void TMTextDocument::SetParagraphAlignment(int32_t index, char alignment)
{
    std::string codes = GetParagraphCodes(index);
    const size_t letter = LastAlignmentLetter(codes);
    if (letter == std::string::npos)
        codes += std::string("\\pxq") + alignment + ";";
    else
        codes[letter] = alignment;
    SetParagraphCodes(index, codes);
}

void TMTextDocument::SetParagraphIndentCodes(int32_t index, std::string_view codes)
{
    const std::string entry = GetParagraphCodes(index);
    std::string result;
    size_t i = 0;
    for (;;) {
        const size_t code = FindMTextCode(entry, "p", i);
        const size_t end = code == std::string::npos ? code : entry.find(';', code + 2);
        if (end == std::string::npos) {
            result.append(entry, i);
            break;
        }
        result.append(entry, i, code - i);
        result += WithoutIndentsAndTabs(std::string_view(entry).substr(code + 2, end - code - 2));
        i = end + 1;
    }
    result += "\\p";
    result += codes;
    result += ';';
    SetParagraphCodes(index, result);
}

// ---------------------------------------------------------------------------
// Unit-level helpers
// ---------------------------------------------------------------------------

std::vector<std::string> ItemSlots(const TMTextItem& item)
{
    std::vector<std::string> slots;
    switch (item.Kind) {
    case mtiChar:
        slots.push_back(item.Text);
        break;
    case mtiTab:
        slots.emplace_back("\t");
        break;
    case mtiParaBreak:
    case mtiColumnBreak:
        slots.emplace_back("\n");
        break;
    case mtiStack:
        AppendUtf8Slots(slots, item.StackTop);
        slots.emplace_back(1, item.StackType);
        AppendUtf8Slots(slots, item.StackBottom);
        break;
    default:
        break;
    }
    return slots;
}

int32_t ItemSlotCount(const TMTextItem& item)
{
    return static_cast<int32_t>(ItemSlots(item).size());
}

bool CharPropsEqual(const TMTextCharProps& a, const TMTextCharProps& b)
{
    if (a.FontName != b.FontName || a.IsShx != b.IsShx || a.HeightMode != b.HeightMode ||
        a.WidthText != b.WidthText || a.ObliqueText != b.ObliqueText ||
        a.TrackingText != b.TrackingText || a.ColorMode != b.ColorMode ||
        a.AlignText != b.AlignText || a.Underline != b.Underline || a.Overline != b.Overline ||
        a.Strikeout != b.Strikeout)
        return false;
    if (a.HeightMode != 0 && !(std::fabs(a.Height - b.Height) <= HeightTolerance))
        return false;
    return a.ColorMode == 0 || a.Color == b.Color;
}

bool CharPropsIsEmpty(const TMTextCharProps& props)
{
    return CharPropsEqual(props, TMTextCharProps());
}

std::string FormatCharProps(const TMTextCharProps& props)
{
    std::string codes;
    const auto add = [&codes](const char* code, std::string_view argument) {
        codes += code;
        codes += argument;
        codes += ';';
    };
    if (!props.FontName.empty())
        add(props.IsShx ? "\\F" : "\\f", props.FontName);
    if (props.HeightMode == 1)
        add("\\H", FormatTrimmedDecimals(props.Height, HeightDecimals));
    else if (props.HeightMode == 2)
        add("\\H", FormatTrimmedDecimals(props.Height, HeightDecimals) + "x");
    if (!props.WidthText.empty())
        add("\\W", props.WidthText);
    if (!props.ObliqueText.empty())
        add("\\Q", props.ObliqueText);
    if (!props.TrackingText.empty())
        add("\\T", props.TrackingText);
    if (props.ColorMode == 1)
        add("\\C", std::to_string(props.Color));
    else if (props.ColorMode == 2)
        add("\\c", std::to_string(props.Color));
    if (!props.AlignText.empty())
        add("\\A", props.AlignText);
    if (props.Underline)
        codes += "\\L";
    if (props.Overline)
        codes += "\\O";
    if (props.Strikeout)
        codes += "\\K";
    return codes;
}

} // namespace ordax
