#pragma once

// The process-wide tables through which the proxies of the particular object
// kinds plug into the inspector, each filled from its module's
// initialisation: the proxy class per drawing-object class, the value lists
// that offer a choice of names for a property, and the button properties with
// their actions.

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADObjectInspector;
class TCADObjectProxy;
class TDrawObject;

using TProxyFactory = std::function<std::unique_ptr<TCADObjectProxy>(TCADObjectInspector*, TDrawObject*)>;

// A proxy class: its meta-object (which tells descendants by inherits) and
// how to make one.
struct TProxyClass {
    const QMetaObject* Meta = nullptr;
    TProxyFactory Create;
};

// A drawing-object class as the registry compares it: whether an object is
// an instance (descendants included), and whether another registered class
// derives from it. C++ lists no ancestors at run time, but a thrown pointer
// is caught by a handler for any of its public base classes.
struct TEntityClass {
    std::function<bool(const TDrawObject*)> IsInstance;
    std::function<void()> ThrowPointer;
    std::function<bool(const std::function<void()>&)> CatchesPointer;

    template <typename TEntity>
    static TEntityClass Of()
    {
        return {[](const TDrawObject* object) { return dynamic_cast<const TEntity*>(object) != nullptr; },
                [] { throw static_cast<TEntity*>(nullptr); },
                [](const std::function<void()>& thrower) {
                    try {
                        thrower();
                    } catch (TEntity*) {
                        return true;
                    } catch (...) {
                        return false;
                    }
                    return false;
                }};
    }
};

template <typename TProxy>
TProxyClass ProxyClassOf()
{
    return {&TProxy::staticMetaObject, [](TCADObjectInspector* inspector, TDrawObject* object) {
                return std::unique_ptr<TCADObjectProxy>(std::make_unique<TProxy>(inspector, object));
            }};
}

void RegisterObjectProxy(TEntityClass entityClass, TProxyClass proxyClass);

template <typename TEntity, typename TProxy>
void RegisterObjectProxy()
{
    RegisterObjectProxy(TEntityClass::Of<TEntity>(), ProxyClassOf<TProxy>());
}

// The proxy class of the most derived registered class the object is an
// instance of; the base proxy when none.
const TProxyClass& FindObjectProxyClass(const TDrawObject* object);
const TProxyClass& BaseProxyClass();

// Fills a list with the allowed value texts of a property.
using TPropertyValueListProc = std::function<void(std::vector<std::string>& items)>;

void RegisterPropertyValueList(const QMetaObject* proxyClass, const std::string& propName,
                               TPropertyValueListProc proc);
// The routine of the first entry, in registration order, whose proxy class
// the proxy is an instance of, with the name equal ignoring case; null when
// none.
const TPropertyValueListProc* FindPropertyValueList(const TCADObjectProxy& proxy, const std::string& propName);

// A button row: its action runs on the inspector's current proxy; an empty
// action hands the press to the inspector's OnEditMTextContent.
using TPropertyButtonAction = std::function<void(TCADObjectProxy& proxy, TCADObjectInspector& inspector)>;
void RegisterPropertyButton(const QMetaObject* proxyClass, const std::string& propName,
                            TPropertyButtonAction action);
// Null when the property of that proxy is no button.
const TPropertyButtonAction* FindPropertyButton(const QObject& proxy, const std::string& propName);

// The linetype names of the drawing whose object was loaded last, which the
// "LineType" value list offers after "ByLayer".
std::vector<std::string>& SharedLinetypeNames();

} // namespace ordax
