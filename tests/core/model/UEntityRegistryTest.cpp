#include "core/model/UEntityRegistry.h"

#include "core/model/UTextCompare.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ordax {
namespace {

using test::TTestEntity;

class TOtherEntity : public TTestEntity {
public:
    using TTestEntity::TTestEntity;
    std::string GetTypeName() const override { return "OtherEntity"; }
};

TEST(EntityRegistryTest, CreatesEntitiesByTypeName)
{
    RegisterEntityClass("RegistryProbe", [](TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
        return std::make_unique<TTestEntity>(canvas);
    });
    auto* canvas = reinterpret_cast<TCADCanvas*>(0x1000);
    std::unique_ptr<TDrawObject> made = CreateEntityByTypeName("registryprobe", canvas);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeName(), "TestEntity");
    EXPECT_EQ(made->GetCanvas(), canvas);
    EXPECT_EQ(CreateEntityByTypeName("NoSuchEntity", canvas), nullptr);
    EXPECT_EQ(FindEntityClass("NoSuchEntity"), nullptr);
}

TEST(EntityRegistryTest, ASecondRegistrationKeepsTheFirstSpellingAndTheNewClass)
{
    RegisterEntityClass("ProbeLine", [](TCADCanvas* c) -> std::unique_ptr<TDrawObject> {
        return std::make_unique<TTestEntity>(c);
    });
    static const TEntityClassRegistration again("probeline", [](TCADCanvas* c) -> std::unique_ptr<TDrawObject> {
        return std::make_unique<TOtherEntity>(c);
    });
    const std::vector<std::string> names = RegisteredEntityClassNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "ProbeLine"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "probeline"), 0);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), TAsciiCaseLess()));
    EXPECT_EQ(CreateEntityByTypeName("PROBELINE", nullptr)->GetTypeName(), "OtherEntity");
}

} // namespace
} // namespace ordax
