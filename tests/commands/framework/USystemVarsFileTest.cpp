// systemvars.json: the application-scope variables written and read back,
// files from older or other versions, and broken files.

#include "commands/framework/UCADSystemVars.h"

#include "platform/Exception.h"
#include "tests/commands/framework/SysVarTesting.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace ordax;
using namespace ordax::test;

namespace {

using Json = nlohmann::ordered_json;

// The members in the order the file holds them.
const std::vector<std::string> WrittenOrder{
    "LWDEFAULT", "ANNOAUTOSCALE", "SELECTIONANNODISPLAY", "PICKADD", "PICKBOX", "PICKSTYLE", "PICKFIRST",
    "SELECTIONPREVIEW", "PREVIEWFILTER", "SELECTIONPREVIEWLIMIT", "SELECTIONAREA", "SELECTIONAREAOPACITY",
    "GRIPCOLOR", "GRIPHOT", "GRIPHOVER", "GRIPCONTOUR", "PICKAUTO", "PICKDRAG", "SELECTIONCYCLING", "AUDITCTL",
    "ZOOMFACTOR", "ZOOMWHEEL", "MBUTTONPAN", "POLYSIDES", "OFFSETDIST", "HPSCALE", "HPANG", "TRIMMODE",
    "TRIMEXTENDMODE", "PROJMODE", "EDGEMODE", "OFFSETERASE", "COPYMODE", "CHAMMODE", "LOGFILEMODE", "LOGFILEPATH",
    "TEXTFILL", "DRAGMODE", "TEXTALIGNMODE", "TEXTALIGNSPACING", "SELECTSIMILARMODE", "SETBYLAYERMODE", "ATTREQ",
    "ARRAYASSOCIATIVITY", "ARRAYTYPE", "ARRAYEDITSTATE", "ATTDIA", "AFLAGS", "XFADECTL", "FILEDIA", "DELOBJ",
    "FIELDDISPLAY", "UCSAXISANG", "UCSORTHO", "UCSVIEW", "UCSSELECTMODE", "FILLMODE"};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SystemVarsFileTest : public ::testing::Test {
protected:
    // A file with the text, loaded into a fresh table.
    void Load(const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        vars.LoadFromFile(path);
    }

    TProcessSettingsScope settings;
    TCADSystemVars vars;
    QTemporaryDir temp;
    std::string path = temp.path().toStdString() + "/systemvars.json";
};

TEST_F(SystemVarsFileTest, WritesTheApplicationSettingsInRegistrationOrder)
{
    const std::string nested = temp.path().toStdString() + "/Ordax/config/systemvars.json";
    vars.SaveToFile(nested); // the folders are made
    const std::string text = ReadAll(nested);
    const Json root = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& member : root.items())
        keys.push_back(member.key());
    EXPECT_EQ(keys, WrittenOrder);
    EXPECT_EQ(root["ZOOMFACTOR"], 60);
    EXPECT_TRUE(root["OFFSETDIST"].is_number_float());
    EXPECT_TRUE(root["LOGFILEPATH"].is_string());
    EXPECT_EQ(root["FILLMODE"], 1);
    EXPECT_NE(text.find("\n  \"LWDEFAULT\": 25,\n"), std::string::npos) << text;
    EXPECT_EQ(QDir(temp.path() + "/Ordax/config").entryList(QDir::Files | QDir::Hidden),
              QStringList{"systemvars.json"});
}

TEST_F(SystemVarsFileTest, RoundTrip)
{
    ExpectSet(vars, "PICKBOX", "7");
    ExpectSet(vars, "GRIPCOLOR", "3");
    ExpectSet(vars, "OFFSETDIST", "2.25");
    ExpectSet(vars, "HPANG", "-15.5");
    ExpectSet(vars, "UCSAXISANG", "45");
    ExpectSet(vars, "TEXTFILL", "0");
    ExpectSet(vars, "LOGFILEPATH", "/srv/logs");
    ExpectSet(vars, "FILLMODE", "0");
    vars.SaveToFile(path);
    const std::string written = ReadAll(path);

    // Other values in the process-wide settings, then the file read back
    // into a fresh table.
    TextFill = true;
    CommandLogFolder.clear();
    LastHatchSettings.Angle = 0;
    DefaultFillMode = 1;
    TCADSystemVars loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.GetValue("PICKBOX"), 7);
    EXPECT_EQ(loaded.GetValue("GRIPCOLOR"), 3);
    EXPECT_EQ(loaded.GetValue("OFFSETDIST"), 2.25);
    EXPECT_EQ(loaded.GetValue("HPANG"), -15.5);
    EXPECT_EQ(loaded.GetValue("UCSAXISANG"), 45);
    EXPECT_FALSE(TextFill);
    EXPECT_EQ(CommandLogFolder, "/srv/logs");
    EXPECT_EQ(loaded.FillModeCopy(), 0);
    EXPECT_EQ(DefaultFillMode, 0);

    const std::string again = temp.path().toStdString() + "/again.json";
    loaded.SaveToFile(again);
    EXPECT_EQ(ReadAll(again), written);
}

TEST_F(SystemVarsFileTest, ValuesAreClampedAndPassTheSettersOwnRules)
{
    Load(R"({"PICKBOX": 80, "TRIMMODE": 7, "UCSAXISANG": 40, "LWDEFAULT": 12, "LTSCALE": 5,
             "pickfirst": 0, "ARRAYEDITSTATE": 1, "HPNAME": "NET", "POLYSIDES": 5.4, "UNKNOWN": 1})");
    EXPECT_EQ(vars.GetValue("PICKBOX"), 50);
    EXPECT_EQ(vars.GetValue("TRIMMODE"), 1);
    EXPECT_EQ(vars.GetValue("UCSAXISANG"), 90);
    EXPECT_EQ(vars.GetValue("LWDEFAULT"), 13);
    EXPECT_EQ(vars.GetValue("PICKFIRST"), 1);       // the key's letter case counts
    EXPECT_EQ(vars.GetValue("ARRAYEDITSTATE"), 0);  // read only: skipped
    EXPECT_EQ(LastHatchSettings.PatternName, "ANSI31"); // drawing scope: not read
    EXPECT_EQ(vars.GetValue("POLYSIDES"), 5);
}

TEST_F(SystemVarsFileTest, OldFilesWithoutPickDragGetTheNewImpliedWindowing)
{
    Load(R"({"PICKAUTO": 1})");
    EXPECT_EQ(vars.GetValue("PICKAUTO"), 5);
    TCADSystemVars withPickDrag;
    std::ofstream(path) << R"({"PICKAUTO": 1, "PICKDRAG": 0})";
    withPickDrag.LoadFromFile(path);
    EXPECT_EQ(withPickDrag.GetValue("PICKAUTO"), 1);
    EXPECT_EQ(withPickDrag.GetValue("PICKDRAG"), 0);
}

TEST_F(SystemVarsFileTest, FillModeMemberSetsTheNewDrawingDefault)
{
    Load(R"({"FILLMODE": 0})");
    EXPECT_EQ(vars.FillModeCopy(), 0);
    EXPECT_EQ(DefaultFillMode, 0);
    EXPECT_EQ(vars.GetValue("FILLMODE"), 0);
}

// A value of the wrong kind stops loading there: what came before it is
// kept, the rest stays at the initial values, and nothing is raised.
TEST_F(SystemVarsFileTest, WrongValueStopsLoadingAtThatVariable)
{
    Load(R"({"PICKADD": 1, "PICKBOX": "wide", "PICKFIRST": 0, "FILLMODE": 0})");
    EXPECT_EQ(vars.GetValue("PICKADD"), 1);
    EXPECT_EQ(vars.GetValue("PICKBOX"), 10);
    EXPECT_EQ(vars.GetValue("PICKFIRST"), 1);
    EXPECT_EQ(vars.FillModeCopy(), 1);
}

TEST_F(SystemVarsFileTest, BrokenFilesLeaveTheInitialValues)
{
    const char* const broken[] = {
        "",                       // empty
        "{\"PICKBOX\": 7",         // truncated
        "[{\"PICKBOX\": 7}]",      // not an object
        "PICKBOX=7",              // not JSON
        "{\"PICKBOX\": 7,,}",      // garbage inside
        "\xff\xfe{\x00",          // bytes that are no text
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        TCADSystemVars table;
        std::ofstream(path, std::ios::binary) << text;
        table.LoadFromFile(path);
        EXPECT_EQ(table.GetValue("PICKBOX"), 10);
        EXPECT_EQ(ReadAll(path), text); // reading never rewrites the file
    }
    TCADSystemVars missing;
    missing.LoadFromFile(temp.path().toStdString() + "/none/systemvars.json");
    EXPECT_EQ(missing.GetValue("PICKBOX"), 10);
}

TEST_F(SystemVarsFileTest, SavingWhereNoFolderCanBeMadeRaisesAndKeepsTheOldFile)
{
    ExpectSet(vars, "PICKBOX", "7");
    vars.SaveToFile(path);
    const std::string before = ReadAll(path);
    EXPECT_THROW(vars.SaveToFile(path + "/systemvars.json"), Exception); // a file is in the way
    EXPECT_EQ(ReadAll(path), before);
}

} // namespace
