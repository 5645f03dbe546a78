#include "core/render/UCADMaterial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ordax {
namespace {

std::unique_ptr<TCADMaterial> Named(const std::string& name, TColor diffuse = 0xFFFFFF)
{
    auto material = std::make_unique<TCADMaterial>();
    material->Name = name;
    material->Diffuse = diffuse;
    return material;
}

void ExpectSameMaterial(const TCADMaterial& actual, const TCADMaterial& expected)
{
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Diffuse, expected.Diffuse);
    EXPECT_EQ(actual.Specular, expected.Specular);
    EXPECT_EQ(actual.Ambient, expected.Ambient);
    EXPECT_FLOAT_EQ(actual.Shininess, expected.Shininess);
    EXPECT_FLOAT_EQ(actual.Transparency, expected.Transparency);
    EXPECT_EQ(actual.DiffuseMap, expected.DiffuseMap);
    EXPECT_EQ(actual.NormalMap, expected.NormalMap);
    EXPECT_EQ(actual.RoughnessMap, expected.RoughnessMap);
    EXPECT_FLOAT_EQ(actual.Metallic, expected.Metallic);
    EXPECT_FLOAT_EQ(actual.Roughness, expected.Roughness);
}

// Name, diffuse, specular, ambient, shininess, transparency, the three maps,
// metallic, roughness.
const TCADMaterial Defaults{"", 0xFFFFFF, 0xFFFFFF, 0x808080, 32.0f, 0.0f, "", "", "", 0.0f, 0.5f};

TEST(UCADMaterial, NewMaterialHasTheDefaults)
{
    ExpectSameMaterial(TCADMaterial{}, Defaults);
}

TEST(UCADMaterial, AssignTakesEveryField)
{
    const TCADMaterial source{"Concrete", 0x102030, 0x405060, 0x708090, 8.0f, 0.25f,
                              "concrete.png", "concrete_n.png", "concrete_r.png", 0.75f, 0.125f};
    TCADMaterial target;
    target.Assign(source);
    ExpectSameMaterial(target, source);
}

TEST(UCADMaterialList, FindByNameIgnoresAsciiCaseAndTakesTheFirst)
{
    TCADMaterialList list;
    list.Add(Named("Default", 1));
    list.Add(Named("Steel", 2));
    list.Add(Named("STEEL", 3));
    list.Add(Named("\xC3\x84sphalt", 4)); // "Äsphalt": only ASCII letters fold
    struct Case {
        const char* Query;
        TColor Found; // 0: none
    };
    for (const Case c : {Case{"DEFAULT", 1}, Case{"steel", 2}, Case{"STEEL", 2}, Case{"\xC3\x84SPHALT", 4},
                         Case{"\xC3\xA4sphalt", 0}, Case{"Steel ", 0}, Case{"", 0}}) {
        const TCADMaterial* found = list.FindByName(c.Query);
        EXPECT_EQ(found ? found->Diffuse : 0, c.Found) << c.Query;
    }
}

TEST(UCADMaterialList, EnsureDefaultAddsOnlyWhenNoMaterialHasThatName)
{
    TCADMaterialList list;
    list.EnsureDefault();
    ASSERT_EQ(list.Count(), 1);
    TCADMaterial expected = Defaults;
    expected.Name = "Default";
    ExpectSameMaterial(*list[0], expected);

    TCADMaterialList other;
    other.Add(Named("Glass"));
    other.Add(Named("default", 0x123456));
    other.EnsureDefault();
    EXPECT_EQ(other.Count(), 2);

    other.Delete(1);
    other.EnsureDefault();
    ASSERT_EQ(other.Count(), 2);
    EXPECT_EQ(other[1]->Name, "Default"); // appended after the others
}

TEST(UCADMaterialList, OwnsItsItemsAndChecksIndices)
{
    TCADMaterialList list;
    EXPECT_EQ(list.Add(Named("A")), 0);
    EXPECT_EQ(list.Add(Named("B")), 1);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(2), nullptr);
    list.Delete(5);
    EXPECT_EQ(list.Count(), 2);
    list.Delete(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Name, "B");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace ordax
