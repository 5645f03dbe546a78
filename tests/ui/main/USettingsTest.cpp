#include "ui/main/USettings.h"

#include "platform/Exception.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace ordax;

namespace {

// Points APPDATA at a fresh folder holding "Ordax", and restores the
// process-wide drafting state afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        const char* old = std::getenv("APPDATA");
        hadAppData = old != nullptr;
        oldAppData = old ? old : "";
        setenv("APPDATA", temp.path().toStdString().c_str(), 1);
        std::filesystem::create_directories(temp.path().toStdString() + "/Ordax");
        savedPreferences = DraftingPreferences;
        savedListener = DraftingPreferencesChanged;
    }
    void TearDown() override
    {
        if (hadAppData)
            setenv("APPDATA", oldAppData.c_str(), 1);
        else
            unsetenv("APPDATA");
        DraftingPreferences = savedPreferences;
        DraftingPreferencesChanged = savedListener;
    }

    void WriteFile(const std::string& text)
    {
        std::ofstream(SettingsFilePath(), std::ios::binary) << text;
    }

    std::string ReadFile()
    {
        std::ifstream in(SettingsFilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TDraftingPreferences LoadDrafting(const std::string& text)
    {
        WriteFile(text);
        TOrdaxSettings settings;
        settings.drafting.autoSnap = 1; // must be replaced by the defaults
        LoadSettings(settings);
        return settings.drafting;
    }

    QTemporaryDir temp;

private:
    bool hadAppData = false;
    std::string oldAppData;
    TDraftingPreferences savedPreferences;
    std::function<void()> savedListener;
};

TEST_F(SettingsTest, PathIsInTheOrdaxFolderOfAppData)
{
    EXPECT_EQ(SettingsFilePath(), temp.path().toStdString() + "/Ordax/settings.json");
}

TEST_F(SettingsTest, MissingOrBrokenFilesGiveDefaults)
{
    const TDraftingPreferences defaults;
    TOrdaxSettings settings;
    settings.drafting.dynMode = -1;
    LoadSettings(settings);
    EXPECT_EQ(settings.drafting, defaults);

    for (const char* text : {"", "{\"drafting\": {\"autoSnap\": 7", "[1, 2]", "\"text\"",
                             "{\"drafting\": \"autoSnap\"}", "{\"drafting\": [7]}", "\xFF\xFE garbage"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LoadDrafting(text), defaults);
    }
}

TEST_F(SettingsTest, ReadsEveryDraftingMember)
{
    const TDraftingPreferences p = LoadDrafting(R"({
      "version": 1,
      "window": {"left": 5},
      "drafting": {
        "autoSnap": 12, "dynMode": -2, "dynPrompt": 0, "dynInfoTips": 0, "dynPiCoords": 1,
        "dynPiFormat": 0, "dynPiVis": 2, "dynDiVis": 0, "dynDiGrip": 7, "dynToolTips": 0,
        "qpMode": 2, "qpLocation": 1, "qpQuadrant": 1, "qpDistance": 120, "qpCollapse": true,
        "qpMinRows": 9, "selectionCycling": -1, "selCycleStatic": true, "selCycleQuadrant": 3,
        "selCycleDistance": 40, "selCycleTitleBar": false, "unknown": 5
      }
    })");
    EXPECT_EQ(p.autoSnap, 12);
    EXPECT_EQ(p.dynMode, -2);
    EXPECT_EQ(p.dynPrompt, 0);
    EXPECT_EQ(p.dynInfoTips, 0);
    EXPECT_EQ(p.dynPiCoords, 1);
    EXPECT_EQ(p.dynPiFormat, 0);
    EXPECT_EQ(p.dynPiVis, 2);
    EXPECT_EQ(p.dynDiVis, 0);
    EXPECT_EQ(p.dynDiGrip, 7);
    EXPECT_EQ(p.dynToolTips, 0);
    EXPECT_EQ(p.qpMode, 2);
    EXPECT_EQ(p.qpLocation, 1);
    EXPECT_EQ(p.qpQuadrant, cqTopLeft);
    EXPECT_EQ(p.qpDistance, 120);
    EXPECT_TRUE(p.qpCollapse);
    EXPECT_EQ(p.qpMinRows, 9);
    EXPECT_EQ(p.selectionCycling, -1);
    EXPECT_TRUE(p.selCycleStatic);
    EXPECT_EQ(p.selCycleQuadrant, cqBottomLeft);
    EXPECT_EQ(p.selCycleDistance, 40);
    EXPECT_FALSE(p.selCycleTitleBar);
}

TEST_F(SettingsTest, WrongTypesKeepDefaultsAndValuesAreLimited)
{
    const TDraftingPreferences p = LoadDrafting("\xEF\xBB\xBF" R"({"drafting": {
        "autoSnap": "7", "qpCollapse": 1, "selCycleTitleBar": null,
        "qpQuadrant": 7, "selCycleQuadrant": -1,
        "dynMode": 9, "qpMinRows": 0, "qpDistance": 1e12, "selCycleDistance": -99999999999,
        "dynPiVis": 1.5, "dynDiGrip": 2.5}})");
    EXPECT_EQ(p.autoSnap, 63);
    EXPECT_FALSE(p.qpCollapse);
    EXPECT_TRUE(p.selCycleTitleBar);
    EXPECT_EQ(p.qpQuadrant, 3);
    EXPECT_EQ(p.selCycleQuadrant, 3);
    EXPECT_EQ(p.dynMode, 3);
    EXPECT_EQ(p.qpMinRows, 1);
    EXPECT_EQ(p.qpDistance, 400);
    EXPECT_EQ(p.selCycleDistance, 0);
    EXPECT_EQ(p.dynPiVis, 2);  // 1.5 rounds to even
    EXPECT_EQ(p.dynDiGrip, 2); // 2.5 rounds to even
}

TEST_F(SettingsTest, SelectionCyclingTwoNeedsTheResetMark)
{
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2}})").selectionCycling, 0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": false}})").selectionCycling,
              0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": "yes"}})").selectionCycling,
              0);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": 2, "selCycleReset": true}})").selectionCycling,
              2);
    EXPECT_EQ(LoadDrafting(R"({"drafting": {"selectionCycling": -2}})").selectionCycling, -2);
}

TEST_F(SettingsTest, SaveWritesTheDraftingObjectInOrderAndReadsBack)
{
    TOrdaxSettings settings;
    DefaultSettings(settings);
    settings.drafting.selectionCycling = 2;
    settings.drafting.qpQuadrant = cqBottomLeft;
    settings.drafting.selCycleTitleBar = false;
    SaveSettings(settings);

    const std::string text = ReadFile();
    const auto root = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(root["version"], 1);
    const auto& drafting = root["drafting"];
    ASSERT_EQ(drafting.size(), 22u);
    EXPECT_EQ(drafting.begin().key(), "autoSnap");
    EXPECT_EQ(std::prev(drafting.end()).key(), "selCycleTitleBar");
    EXPECT_EQ(drafting["selCycleReset"], true);
    EXPECT_NE(text.find("\n  \"drafting\": {\n    \"autoSnap\": 63,"), std::string::npos);

    TOrdaxSettings loaded;
    LoadSettings(loaded);
    EXPECT_EQ(loaded.drafting, settings.drafting);
}

TEST_F(SettingsTest, SaveWithoutTheFolderFails)
{
    std::filesystem::remove_all(temp.path().toStdString() + "/Ordax");
    TOrdaxSettings settings;
    DefaultSettings(settings);
    EXPECT_THROW(SaveSettings(settings), Exception);
    EXPECT_FALSE(std::filesystem::exists(temp.path().toStdString() + "/Ordax"));
}

TEST_F(SettingsTest, AttachedPreferencesAreSavedOnEveryChange)
{
    TOrdaxSettings settings;
    WriteFile(R"({"drafting": {"dynMode": 1}})");
    LoadSettings(settings);
    AttachDraftingPreferences(settings);
    EXPECT_EQ(DraftingPreferences.dynMode, 1);

    TDraftingSettings drawing;
    DraftingSettingsDefaults(drawing);
    EXPECT_EQ(drawing.dynMode, 1);
    drawing.qpDistance = 77;
    PublishDraftingPreferences(drawing);
    EXPECT_EQ(settings.drafting.qpDistance, 77);
    TOrdaxSettings reread;
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
    EXPECT_EQ(reread.drafting.dynMode, 1);

    DetachDraftingPreferences();
    EXPECT_FALSE(DraftingPreferencesChanged);
    drawing.qpDistance = 88;
    PublishDraftingPreferences(drawing);
    EXPECT_EQ(settings.drafting.qpDistance, 77);
    LoadSettings(reread);
    EXPECT_EQ(reread.drafting.qpDistance, 77);
}

} // namespace
