#include "ui/main/UPublishedProperties.h"

#include "core/model/UTextCompare.h"

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <map>

namespace ordax {

namespace {

std::map<int, TEnumNames>& EnumRegistry()
{
    static std::map<int, TEnumNames> registry;
    return registry;
}

bool IsSetType(QMetaType type)
{
    const auto found = EnumRegistry().find(type.id());
    return found != EnumRegistry().end() && !(type.flags() & QMetaType::IsEnumeration);
}

} // namespace

void RegisterEnumNames(QMetaType type, TEnumNames names)
{
    EnumRegistry()[type.id()] = std::move(names);
}

const TEnumNames* EnumNamesOf(const QMetaProperty& property)
{
    const auto found = EnumRegistry().find(property.metaType().id());
    return found == EnumRegistry().end() ? nullptr : &found->second;
}

QMetaProperty FindPublishedProperty(const QObject& object, const std::string& name)
{
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfProperty(name.c_str());
    if (index < QObject::staticMetaObject.propertyCount())
        return QMetaProperty();
    return meta->property(index);
}

std::vector<QMetaProperty> PublishedProperties(const QObject& object)
{
    const QMetaObject* meta = object.metaObject();
    std::vector<QMetaProperty> properties;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        properties.push_back(meta->property(i));
    return properties;
}

TPropertyTypeKind PropertyKind(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    if (type.flags() & QMetaType::PointerToQObject)
        return ptkClass;
    if (type.flags() & QMetaType::IsEnumeration)
        return ptkEnumeration;
    if (IsSetType(type))
        return ptkSet;
    if (type == QMetaType::fromType<std::string>() || type.id() == QMetaType::QString)
        return ptkString;
    switch (type.id()) {
    case QMetaType::Bool: return ptkBoolean;
    case QMetaType::Double:
    case QMetaType::Float: return ptkFloat;
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ptkInt64;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return ptkInteger;
    default: return ptkUnknown;
    }
}

int64_t GetOrdProp(const QObject& object, const QMetaProperty& property)
{
    const QVariant value = property.read(&object);
    const TPropertyTypeKind kind = PropertyKind(property);
    if (kind == ptkSet || kind == ptkEnumeration)
        return kind == ptkSet ? *static_cast<const uint32_t*>(value.constData())
                              : *static_cast<const int32_t*>(value.constData());
    return value.toLongLong();
}

void SetOrdProp(QObject& object, const QMetaProperty& property, int64_t value)
{
    const TPropertyTypeKind kind = PropertyKind(property);
    if (kind == ptkSet || kind == ptkEnumeration) {
        const int32_t raw = static_cast<int32_t>(value);
        property.write(&object, QVariant(property.metaType(), &raw));
        return;
    }
    QVariant converted(static_cast<qlonglong>(value));
    converted.convert(property.metaType());
    property.write(&object, converted);
}

double GetFloatProp(const QObject& object, const QMetaProperty& property)
{
    return property.read(&object).toDouble();
}

void SetFloatProp(QObject& object, const QMetaProperty& property, double value)
{
    QVariant converted(value);
    converted.convert(property.metaType());
    property.write(&object, converted);
}

std::string GetStrProp(const QObject& object, const QMetaProperty& property)
{
    const QVariant value = property.read(&object);
    if (value.metaType() == QMetaType::fromType<std::string>())
        return value.value<std::string>();
    return value.toString().toStdString();
}

void SetStrProp(QObject& object, const QMetaProperty& property, const std::string& value)
{
    if (property.metaType() == QMetaType::fromType<std::string>())
        property.write(&object, QVariant::fromValue(value));
    else
        property.write(&object, QString::fromStdString(value));
}

QObject* GetObjectProp(const QObject& object, const QMetaProperty& property)
{
    return property.read(&object).value<QObject*>();
}

int32_t EnumValueIndex(const TEnumNames& names, const std::string& name)
{
    for (size_t i = 0; i < names.Names.size(); ++i)
        if (SameTextAscii(names.Names[i], name))
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace ordax
