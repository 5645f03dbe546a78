#include "ui/main/UPropertyRegistry.h"

#include "support/TestEntity.h"
#include "ui/main/UPropertyProxy.h"

#include <gtest/gtest.h>

namespace ordax {
namespace {

using test::TTestEntity;

// A small family of entity classes with proxies of their own.
class TBaseProbe : public TTestEntity {};
class TDerivedProbe : public TBaseProbe {};
class TDeeperProbe : public TDerivedProbe {};

class TBaseProbeProxy : public TCADObjectProxy {
    Q_OBJECT

public:
    using TCADObjectProxy::TCADObjectProxy;
};

class TDerivedProbeProxy : public TCADObjectProxy {
    Q_OBJECT

public:
    using TCADObjectProxy::TCADObjectProxy;
};

// The derived class registered first, so that only the depth can put it
// ahead of its ancestor.
const bool Registered = [] {
    RegisterObjectProxy<TDerivedProbe, TDerivedProbeProxy>();
    RegisterObjectProxy<TBaseProbe, TBaseProbeProxy>();
    return true;
}();

TEST(PropertyProxyRegistry, MostDerivedRegisteredClassWins)
{
    ASSERT_TRUE(Registered);
    TBaseProbe base;
    TDerivedProbe derived;
    TDeeperProbe deeper;
    TTestEntity plain;
    EXPECT_EQ(FindObjectProxyClass(&derived).Meta, &TDerivedProbeProxy::staticMetaObject);
    EXPECT_EQ(FindObjectProxyClass(&base).Meta, &TBaseProbeProxy::staticMetaObject);
    EXPECT_EQ(FindObjectProxyClass(&deeper).Meta, &TDerivedProbeProxy::staticMetaObject)
        << "the nearest registered ancestor";
    EXPECT_EQ(FindObjectProxyClass(&plain).Meta, &TCADObjectProxy::staticMetaObject);
    const std::unique_ptr<TCADObjectProxy> proxy = FindObjectProxyClass(&deeper).Create(nullptr, &deeper);
    EXPECT_NE(qobject_cast<TDerivedProbeProxy*>(proxy.get()), nullptr);
    EXPECT_EQ(proxy->Entity(), &deeper);
}

TEST(PropertyProxyRegistry, ValueListsFollowProxyDescendantsAndIgnoreCase)
{
    TCADHatchableProxy hatchable(nullptr, nullptr);
    TCADObjectProxy plain(nullptr, nullptr);
    EXPECT_NE(FindPropertyValueList(hatchable, "linetype"), nullptr) << "registered for the base class";
    EXPECT_NE(FindPropertyValueList(hatchable, "HatchPatternName"), nullptr);
    EXPECT_EQ(FindPropertyValueList(plain, "HatchPatternName"), nullptr);
    SharedLinetypeNames() = {"Continuous", "Fence"};
    std::vector<std::string> items;
    (*FindPropertyValueList(plain, "LineType"))(items);
    EXPECT_EQ(items, (std::vector<std::string>{"ByLayer", "Continuous", "Fence"}));
}

TEST(PropertyProxyRegistry, AnnotativeScaleIsAButtonOfEveryProxy)
{
    TCADHatchableProxy hatchable(nullptr, nullptr);
    EXPECT_NE(FindPropertyButton(hatchable, "AnnoScaleAction"), nullptr);
    EXPECT_EQ(FindPropertyButton(hatchable, "Layer"), nullptr);
}

} // namespace
} // namespace ordax

#include "UPropertyRegistryTest.moc"
