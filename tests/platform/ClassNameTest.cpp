#include "platform/ClassName.h"

#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ordax;

namespace {

struct TLocalRecord {};
template <class T>
struct TLocalWrapper {};

TEST(ClassName, DropsNamespacesAndKeepsTheClassName)
{
    std::unique_ptr<TDrawObject> entity = std::make_unique<test::TTestEntity>();
    // The dynamic type, as the drawing log names a failing entity.
    EXPECT_EQ(ClassNameOf(typeid(*entity)), "TTestEntity");
    EXPECT_EQ(ClassNameOf(typeid(TLocalRecord)), "TLocalRecord");
    EXPECT_EQ(ClassNameOf(typeid(int)), "int");
    EXPECT_EQ(ClassNameOf(typeid(TLocalWrapper<TLocalRecord>)), "TLocalWrapper<(anonymous namespace)::TLocalRecord>");
}

} // namespace
