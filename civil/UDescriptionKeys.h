#pragma once

// The drawing's description keys: named sets of keys, in priority order, that
// map the first word of a survey point's raw description (through a wildcard
// code) to a point style, a label style, a layer and a full description built
// from the raw one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TDescriptionKey {
public:
    // Wildcards: "*" any run, "#" a digit, "@" a letter, "." neither letter
    // nor digit, "?" any one character.
    std::string Code;
    // "$*" the whole raw description, "$0".."$9" one of its words; empty
    // copies the raw description.
    std::string Format;
    std::string PointStyle;
    std::string LabelStyle;
    std::string Layer;

    std::unique_ptr<TDescriptionKey> Clone() const;
    // The code against the first word of the description; no words, no match.
    bool Matches(const std::string& rawDescription, bool caseSensitive) const;
    std::string FormatDescription(const std::string& rawDescription) const;
};

class TDescriptionKeySet {
public:
    explicit TDescriptionKeySet(std::string name = {}) : Name(std::move(name)) {}

    std::vector<std::unique_ptr<TDescriptionKey>> Keys;
    std::string Name;
    std::string Description;

    int32_t Count() const { return static_cast<int32_t>(Keys.size()); }
    // Null outside the list.
    TDescriptionKey* GetKey(int32_t index) const;
    TDescriptionKey* Add(std::unique_ptr<TDescriptionKey> key);
    void Clear() { Keys.clear(); }
    // The first key in order that matches; null when none does.
    TDescriptionKey* FindMatch(const std::string& rawDescription, bool caseSensitive) const;
    std::unique_ptr<TDescriptionKeySet> Clone() const;
};

class TDescriptionKeySetLibrary {
public:
    TDescriptionKeySetLibrary() = default;
    TDescriptionKeySetLibrary(const TDescriptionKeySetLibrary&) = delete;
    TDescriptionKeySetLibrary& operator=(const TDescriptionKeySetLibrary&) = delete;

    std::vector<std::unique_ptr<TDescriptionKeySet>> Sets;
    bool CaseSensitive = true;

    int32_t Count() const { return static_cast<int32_t>(Sets.size()); }
    // Null outside the list.
    TDescriptionKeySet* GetSet(int32_t index) const;
    TDescriptionKeySet* Add(std::unique_ptr<TDescriptionKeySet> set);
    void Clear() { Sets.clear(); }
    // Ignored outside the list.
    void Delete(int32_t index);
    // The set goes to position `to`; the sets between shift. Ignored when
    // either index is outside the list.
    void Move(int32_t from, int32_t to);
    // Names compared ignoring ASCII case; null when none has the name.
    TDescriptionKeySet* FindByName(const std::string& name) const;
    // The first matching key of the sets in order; null when none matches.
    TDescriptionKey* FindMatch(const std::string& rawDescription) const;
    void Assign(const TDescriptionKeySetLibrary& source);
};

} // namespace ordax
