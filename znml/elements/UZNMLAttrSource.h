#pragma once

// One attribute interface over the two forms of an entity element, so that
// a reader can take its attributes from a DOM element, a streamed head line
// or the attribute cache of one.

#include "znml/elements/UZNMLStreamValues.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace ordax {

class TMLAttrSource {
public:
    virtual ~TMLAttrSource() = default;
    // The attribute's text, or the default when it is missing. A value
    // written empty reads empty in both forms, so neither form turns an
    // empty text into the default.
    virtual std::string GetAttr(std::string_view name, const std::string& defaultValue) const = 0;
    virtual bool HasAttr(std::string_view name) const = 0;
};

class TMLAttrDOM : public TMLAttrSource {
public:
    explicit TMLAttrDOM(pugi::xml_node element) : FElement(element) {}
    std::string GetAttr(std::string_view name, const std::string& defaultValue) const override;
    bool HasAttr(std::string_view name) const override;

private:
    pugi::xml_node FElement;
};

// Over one head line; the line must outlive the source.
class TMLAttrStream : public TMLAttrSource {
public:
    explicit TMLAttrStream(std::string_view line) : FLine(line) {}
    std::string GetAttr(std::string_view name, const std::string& defaultValue) const override;
    bool HasAttr(std::string_view name) const override;

private:
    std::string_view FLine;
};

// Over the cache of one head line; the cache must outlive the source.
class TMLAttrCacheSource : public TMLAttrSource {
public:
    explicit TMLAttrCacheSource(const TAttrCache& cache) : FCache(cache) {}
    std::string GetAttr(std::string_view name, const std::string& defaultValue) const override;
    bool HasAttr(std::string_view name) const override;

private:
    const TAttrCache& FCache;
};

// Where a writer shared by both element forms puts its attributes.
class TMLAttrSink {
public:
    virtual ~TMLAttrSink() = default;
    virtual void Text(std::string_view name, const std::string& value) = 0;
    virtual void Real(std::string_view name, double value) = 0;
};

class TMLAttrSinkDOM : public TMLAttrSink {
public:
    explicit TMLAttrSinkDOM(pugi::xml_node element) : FElement(element) {}
    void Text(std::string_view name, const std::string& value) override;
    void Real(std::string_view name, double value) override;

private:
    pugi::xml_node FElement;
};

// Appends to the attribute text of a streamed head line.
class TMLAttrSinkStream : public TMLAttrSink {
public:
    explicit TMLAttrSinkStream(std::string& out) : FOut(out) {}
    void Text(std::string_view name, const std::string& value) override;
    void Real(std::string_view name, double value) override;

private:
    std::string& FOut;
};

// Streamed lines written with short reals where the streamed number form
// would round away digits (pattern lines, hatch origins, gradients).
class TMLAttrSinkStreamShortReals : public TMLAttrSinkStream {
public:
    using TMLAttrSinkStream::TMLAttrSinkStream;
    void Real(std::string_view name, double value) override;
};

void WriteSinkInt(TMLAttrSink& sink, std::string_view name, int32_t value);
// "true" or "false".
void WriteSinkBool(TMLAttrSink& sink, std::string_view name, bool flag);

// A real of the source (Inf and Nan in any case too); missing, empty or
// unreadable give the default.
double ReadSourceFloat(const TMLAttrSource& source, std::string_view name, double defaultValue);
int32_t ReadSourceInt(const TMLAttrSource& source, std::string_view name, int32_t defaultValue);
// "true"/"false" in any letter case or a number (0 false); else the default.
bool ReadSourceBool(const TMLAttrSource& source, std::string_view name, bool defaultValue);

} // namespace ordax
