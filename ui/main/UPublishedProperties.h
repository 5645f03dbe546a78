#pragma once

// Published properties of proxies, read and written by name: the inspector
// lists a proxy's Q_PROPERTY declarations and tells their kinds apart the way
// a run-time type library would. Texts are std::string properties, integers
// int32_t (colours included) or int64_t, floating point double, switches
// bool. Enumerations and sets carry their value names, which their declaring
// modules register once (RegisterPublishedEnum, RegisterPublishedSet), since
// the program's enumerations live outside Qt's meta-object system. A nested
// object is a property of a QObject-derived pointer type.

#include <QMetaProperty>
#include <QMetaType>

#include <cstdint>
#include <string>
#include <vector>

class QObject;

namespace ordax {

enum TPropertyTypeKind : int32_t {
    ptkUnknown, ptkInteger, ptkInt64, ptkFloat, ptkString, ptkBoolean, ptkEnumeration, ptkSet, ptkClass
};

// A set of the enumeration E as a published property: bit n stands for the
// value of ordinal n.
template <typename E>
struct TPublishedSet {
    uint32_t Bits = 0;
    bool operator==(const TPublishedSet&) const = default;
};

// The value names of an enumeration in ordinal order from its lowest value.
struct TEnumNames {
    std::vector<std::string> Names;
    int32_t Lowest = 0;
};

void RegisterEnumNames(QMetaType type, TEnumNames names);
// The names of an enumeration property, or of a set property's element type;
// null when none were registered.
const TEnumNames* EnumNamesOf(const QMetaProperty& property);

template <typename E>
void RegisterPublishedEnum(std::vector<std::string> names, int32_t lowest = 0)
{
    static_assert(sizeof(E) == sizeof(int32_t), "published enumerations are 32 bits wide");
    RegisterEnumNames(QMetaType::fromType<E>(), {std::move(names), lowest});
}

// Registers the set type of E with the names registered for E.
template <typename E>
void RegisterPublishedSet(std::vector<std::string> names)
{
    RegisterEnumNames(QMetaType::fromType<TPublishedSet<E>>(), {std::move(names), 0});
}

// An invalid property when the object does not publish the name.
QMetaProperty FindPublishedProperty(const QObject& object, const std::string& name);
// Every published property in declaration order, ancestors first, without
// QObject's own.
std::vector<QMetaProperty> PublishedProperties(const QObject& object);
TPropertyTypeKind PropertyKind(const QMetaProperty& property);

// Integers, 64-bit integers, enumerations (ordinal), sets (bits), switches.
int64_t GetOrdProp(const QObject& object, const QMetaProperty& property);
void SetOrdProp(QObject& object, const QMetaProperty& property, int64_t value);
double GetFloatProp(const QObject& object, const QMetaProperty& property);
void SetFloatProp(QObject& object, const QMetaProperty& property, double value);
std::string GetStrProp(const QObject& object, const QMetaProperty& property);
void SetStrProp(QObject& object, const QMetaProperty& property, const std::string& value);
QObject* GetObjectProp(const QObject& object, const QMetaProperty& property);

// Index of the full value name in the enumeration's names, -1 when absent;
// letter case ignored.
int32_t EnumValueIndex(const TEnumNames& names, const std::string& name);

} // namespace ordax
