#include "civil/UAECC_SURFACE.h"

#include "support/ConcreteEntity.h"
#include "support/TestEntity.h"

#include <gtest/gtest.h>

using namespace ordax;
using test::TConcrete;
using test::TTestEntity;

namespace {

TEST(TSurfaceTest, RenameNotifiesDependantsAndKeepsBothNames)
{
    TConcrete<TAECC_SURFACE> surface(nullptr);
    TTestEntity grading;
    grading.AddDependency(&surface);
    EXPECT_EQ(surface.GetName(), "Surface1");
    EXPECT_TRUE(surface.IsCustomObject());

    surface.SetName("Surface1");
    EXPECT_TRUE(grading.ChangedSources.empty());

    surface.SetName("surface1"); // compared exactly
    EXPECT_EQ(surface.SurfaceName, "surface1");
    EXPECT_EQ(surface.name, "surface1");
    EXPECT_EQ(grading.ChangedSources.size(), 1u);
    grading.UnlinkDependencies();
}

} // namespace
