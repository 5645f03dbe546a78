#include "znml/elements/UZNMLAttrSource.h"

#include "znml/elements/UZNMLValues.h"

namespace ordax {

std::string TMLAttrDOM::GetAttr(std::string_view name, const std::string& defaultValue) const
{
    const pugi::xml_attribute attribute = FElement.attribute(std::string(name).c_str());
    return attribute ? std::string(attribute.value()) : defaultValue;
}

bool TMLAttrDOM::HasAttr(std::string_view name) const
{
    return ordax::HasAttr(FElement, std::string(name).c_str());
}

std::string TMLAttrStream::GetAttr(std::string_view name, const std::string& defaultValue) const
{
    return LineAttrStr(FLine, name, defaultValue);
}

bool TMLAttrStream::HasAttr(std::string_view name) const { return LineHasAttr(FLine, name); }

std::string TMLAttrCacheSource::GetAttr(std::string_view name, const std::string& defaultValue) const
{
    return CacheAttrStr(FCache, name, defaultValue);
}

bool TMLAttrCacheSource::HasAttr(std::string_view name) const { return CacheHasAttr(FCache, name); }

void TMLAttrSinkDOM::Text(std::string_view name, const std::string& value)
{
    WriteAttr(FElement, std::string(name).c_str(), value);
}

void TMLAttrSinkDOM::Real(std::string_view name, double value)
{
    WriteFloatAttr(FElement, std::string(name).c_str(), value);
}

void TMLAttrSinkStream::Text(std::string_view name, const std::string& value) { AppendStreamAttr(FOut, name, value); }

void TMLAttrSinkStream::Real(std::string_view name, double value) { AppendStreamReal(FOut, name, value); }

void TMLAttrSinkStreamShortReals::Real(std::string_view name, double value)
{
    Text(name, FormatZNMLFloat(value));
}

void WriteSinkInt(TMLAttrSink& sink, std::string_view name, int32_t value) { sink.Text(name, std::to_string(value)); }

void WriteSinkBool(TMLAttrSink& sink, std::string_view name, bool flag) { sink.Text(name, flag ? "true" : "false"); }

double ReadSourceFloat(const TMLAttrSource& source, std::string_view name, double defaultValue)
{
    double value = defaultValue;
    return TryParseStreamReal(source.GetAttr(name, ""), value) ? value : defaultValue;
}

int32_t ReadSourceInt(const TMLAttrSource& source, std::string_view name, int32_t defaultValue)
{
    int32_t value = defaultValue;
    return TryParseZNMLInt(source.GetAttr(name, ""), value) ? value : defaultValue;
}

bool ReadSourceBool(const TMLAttrSource& source, std::string_view name, bool defaultValue)
{
    return ParseZNMLBoolean(source.GetAttr(name, ""), defaultValue);
}

} // namespace ordax
