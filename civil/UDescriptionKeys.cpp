#include "civil/UDescriptionKeys.h"

#include "core/model/UTextCompare.h"

#include <QString>

#include <string_view>

namespace ordax {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words of a description: split at spaces (not tabs), a word in double
// quotes keeping its spaces ("" inside quotes is one quote), empty pieces
// dropped.
std::vector<std::string> SplitWords(std::string_view raw)
{
    const std::string_view text = TrimBlanks(raw);
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        std::string word;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += text[i++];
            }
        }
        while (i < text.size() && text[i] != ' ')
            word += text[i++];
        ++i; // the separating space
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

std::string LowerCaseUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

bool IsCodeLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128; }
bool IsCodeDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// One code character (not "*") against one word character.
bool CodeCharMatches(unsigned char code, unsigned char c)
{
    switch (code) {
    case '#': return IsCodeDigit(c);
    case '@': return IsCodeLetter(c);
    case '.': return !IsCodeLetter(c) && !IsCodeDigit(c);
    case '?': return true;
    default: return code == c;
    }
}

// The wildcard walk with backtracking to the last "*" only: it answers as
// trying every continuation after each "*" would, in time proportional to
// the product of the lengths rather than exponential in the stars.
bool WildcardMatches(std::string_view code, std::string_view word)
{
    size_t p = 0;
    size_t w = 0;
    size_t starCode = std::string_view::npos;
    size_t starWord = 0;
    while (w < word.size()) {
        if (p < code.size() && code[p] == '*') {
            while (p < code.size() && code[p] == '*')
                ++p;
            if (p == code.size())
                return true;
            starCode = p;
            starWord = w;
            continue;
        }
        if (p < code.size() && CodeCharMatches(static_cast<unsigned char>(code[p]),
                                               static_cast<unsigned char>(word[w]))) {
            ++p;
            ++w;
            continue;
        }
        if (starCode == std::string_view::npos)
            return false;
        p = starCode;
        w = ++starWord;
    }
    while (p < code.size() && code[p] == '*')
        ++p;
    return p == code.size();
}

} // namespace

// ---- TDescriptionKey ------------------------------------------------------------

std::unique_ptr<TDescriptionKey> TDescriptionKey::Clone() const { return std::make_unique<TDescriptionKey>(*this); }

bool TDescriptionKey::Matches(const std::string& rawDescription, bool caseSensitive) const
{
    const std::vector<std::string> words = SplitWords(rawDescription);
    if (words.empty())
        return false;
    if (caseSensitive)
        return WildcardMatches(Code, words[0]);
    return WildcardMatches(LowerCaseUtf8(Code), LowerCaseUtf8(words[0]));
}

std::string TDescriptionKey::FormatDescription(const std::string& rawDescription) const
{
    if (Format.empty())
        return rawDescription;
    const std::vector<std::string> words = SplitWords(rawDescription);
    std::string result;
    for (size_t i = 0; i < Format.size(); ++i) {
        const char c = Format[i];
        const char next = i + 1 < Format.size() ? Format[i + 1] : '\0';
        if (c == '$' && next == '*') {
            result += TrimBlanks(rawDescription);
            ++i;
        } else if (c == '$' && IsCodeDigit(static_cast<unsigned char>(next))) {
            const size_t word = static_cast<size_t>(next - '0');
            if (word < words.size())
                result += words[word];
            ++i;
        } else {
            result += c;
        }
    }
    return std::string(TrimBlanks(result));
}

// ---- TDescriptionKeySet ------------------------------------------------------------

TDescriptionKey* TDescriptionKeySet::GetKey(int32_t index) const
{
    return index >= 0 && index < Count() ? Keys[static_cast<size_t>(index)].get() : nullptr;
}

TDescriptionKey* TDescriptionKeySet::Add(std::unique_ptr<TDescriptionKey> key)
{
    Keys.push_back(std::move(key));
    return Keys.back().get();
}

TDescriptionKey* TDescriptionKeySet::FindMatch(const std::string& rawDescription, bool caseSensitive) const
{
    for (const auto& key : Keys)
        if (key->Matches(rawDescription, caseSensitive))
            return key.get();
    return nullptr;
}

std::unique_ptr<TDescriptionKeySet> TDescriptionKeySet::Clone() const
{
    auto copy = std::make_unique<TDescriptionKeySet>(Name);
    copy->Description = Description;
    for (const auto& key : Keys)
        copy->Add(key->Clone());
    return copy;
}

// ---- TDescriptionKeySetLibrary -------------------------------------------------------

TDescriptionKeySet* TDescriptionKeySetLibrary::GetSet(int32_t index) const
{
    return index >= 0 && index < Count() ? Sets[static_cast<size_t>(index)].get() : nullptr;
}

TDescriptionKeySet* TDescriptionKeySetLibrary::Add(std::unique_ptr<TDescriptionKeySet> set)
{
    Sets.push_back(std::move(set));
    return Sets.back().get();
}

void TDescriptionKeySetLibrary::Delete(int32_t index)
{
    if (index >= 0 && index < Count())
        Sets.erase(Sets.begin() + index);
}

void TDescriptionKeySetLibrary::Move(int32_t from, int32_t to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    std::unique_ptr<TDescriptionKeySet> set = std::move(Sets[static_cast<size_t>(from)]);
    Sets.erase(Sets.begin() + from);
    Sets.insert(Sets.begin() + to, std::move(set));
}

TDescriptionKeySet* TDescriptionKeySetLibrary::FindByName(const std::string& name) const
{
    for (const auto& set : Sets)
        if (SameTextAscii(set->Name, name))
            return set.get();
    return nullptr;
}

TDescriptionKey* TDescriptionKeySetLibrary::FindMatch(const std::string& rawDescription) const
{
    for (const auto& set : Sets)
        if (TDescriptionKey* key = set->FindMatch(rawDescription, CaseSensitive))
            return key;
    return nullptr;
}

void TDescriptionKeySetLibrary::Assign(const TDescriptionKeySetLibrary& source)
{
    if (&source == this)
        return;
    Clear();
    CaseSensitive = source.CaseSensitive;
    for (const auto& set : source.Sets)
        Add(set->Clone());
}

} // namespace ordax
