#include "ui/main/UPropertyRegistry.h"

#include "core/model/UTextCompare.h"
#include "ui/main/UPropertyProxy.h"

#include <algorithm>

namespace ordax {

namespace {

struct TProxyRegistration {
    TEntityClass EntityClass;
    TProxyClass ProxyClass;
    int32_t Depth = 0;
};

struct TValueListEntry {
    const QMetaObject* ProxyClass;
    std::string PropName;
    TPropertyValueListProc Proc;
};

struct TButtonEntry {
    const QMetaObject* ProxyClass;
    std::string PropName;
    TPropertyButtonAction Action;
};

struct TRegistries {
    std::vector<TProxyRegistration> Proxies;
    bool Sorted = true;
    std::vector<TValueListEntry> ValueLists;
    std::vector<TButtonEntry> Buttons;
};

TRegistries& Registries()
{
    static TRegistries registries;
    return registries;
}

// The depth of a registered class among the registered ones: how many of
// them it is an instance of, itself included. Registered ancestors of one
// object form a chain, so the deepest is the most derived.
void SortByDepth(std::vector<TProxyRegistration>& registrations)
{
    for (TProxyRegistration& registration : registrations) {
        registration.Depth = 0;
        for (const TProxyRegistration& other : registrations)
            if (other.EntityClass.CatchesPointer(registration.EntityClass.ThrowPointer))
                ++registration.Depth;
    }
    std::stable_sort(registrations.begin(), registrations.end(),
                     [](const TProxyRegistration& a, const TProxyRegistration& b) { return a.Depth > b.Depth; });
}

bool IsInstance(const QObject& proxy, const QMetaObject* proxyClass)
{
    return proxy.metaObject()->inherits(proxyClass);
}

} // namespace

void RegisterObjectProxy(TEntityClass entityClass, TProxyClass proxyClass)
{
    Registries().Proxies.push_back({std::move(entityClass), std::move(proxyClass), 0});
    Registries().Sorted = false;
}

const TProxyClass& BaseProxyClass()
{
    static const TProxyClass base = ProxyClassOf<TCADObjectProxy>();
    return base;
}

const TProxyClass& FindObjectProxyClass(const TDrawObject* object)
{
    TRegistries& registries = Registries();
    if (!registries.Sorted) {
        SortByDepth(registries.Proxies);
        registries.Sorted = true;
    }
    for (const TProxyRegistration& registration : registries.Proxies)
        if (registration.EntityClass.IsInstance(object))
            return registration.ProxyClass;
    return BaseProxyClass();
}

void RegisterPropertyValueList(const QMetaObject* proxyClass, const std::string& propName,
                               TPropertyValueListProc proc)
{
    Registries().ValueLists.push_back({proxyClass, propName, std::move(proc)});
}

const TPropertyValueListProc* FindPropertyValueList(const TCADObjectProxy& proxy, const std::string& propName)
{
    for (const TValueListEntry& entry : Registries().ValueLists)
        if (IsInstance(proxy, entry.ProxyClass) && SameTextAscii(entry.PropName, propName))
            return &entry.Proc;
    return nullptr;
}

void RegisterPropertyButton(const QMetaObject* proxyClass, const std::string& propName,
                            TPropertyButtonAction action)
{
    Registries().Buttons.push_back({proxyClass, propName, std::move(action)});
}

const TPropertyButtonAction* FindPropertyButton(const QObject& proxy, const std::string& propName)
{
    for (const TButtonEntry& entry : Registries().Buttons)
        if (IsInstance(proxy, entry.ProxyClass) && entry.PropName == propName)
            return &entry.Action;
    return nullptr;
}

std::vector<std::string>& SharedLinetypeNames()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace ordax
