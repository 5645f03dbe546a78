#include "core/text/UResourceRegistries.h"

#include "core/model/UCADTextStyle.h"
#include "core/text/ULinetypeFiles.h"
#include "core/text/USHXParser.h"

#include <exception>
#include <filesystem>
#include <set>

namespace ordax {

namespace {

std::string FileNamePart(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string FileNameWithoutExtension(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

// By full path first, then by file name alone, both ignoring letter case.
template <typename TFiles>
int32_t IndexOfFileIn(const TFiles& files, const std::string& name)
{
    for (size_t i = 0; i < files.size(); ++i)
        if (SameTextAscii(files[i].first, name))
            return static_cast<int32_t>(i);
    const std::string fileName = FileNamePart(name);
    for (size_t i = 0; i < files.size(); ++i)
        if (SameTextAscii(FileNamePart(files[i].first), fileName))
            return static_cast<int32_t>(i);
    return -1;
}

// Support files that cannot be read are left out: the program runs on with
// what the others provide.
template <typename TFiles, typename TLoad>
void LoadFilesInto(TFiles& files, const std::vector<std::string>& paths, TLoad load)
{
    for (const std::string& path : paths) {
        if (IndexOfFileIn(files, path) >= 0)
            continue;
        try {
            files.emplace_back(path, load(path));
        } catch (const std::exception&) {
        }
    }
}

struct TBuiltinPattern {
    const char* Name;
    const char* Description;
    int LineCount;
    double Angles[2];
    bool Dotted;
};

constexpr TBuiltinPattern BuiltinSpacedPatterns[] = {
    {"ANSI31", "ANSI Iron, Brick, Stone masonry", 1, {45, 0}, false},
    {"ANSI37", "ANSI Fire brick, Refractory material", 2, {45, 135}, false},
    {"DOTS", "Dot grid", 1, {0, 0}, true},
};

constexpr double ImperialPatternSpacing = 0.125;
constexpr double MetricPatternSpacing = 3.175;

void AddPatternUnlessPresent(THatchPatternList& list, std::unique_ptr<THatchPatternDef> def)
{
    if (!list.Find(def->Name))
        list.Add(std::move(def));
}

void AddSpacedPatterns(THatchPatternList& list, double spacing)
{
    for (const TBuiltinPattern& builtin : BuiltinSpacedPatterns) {
        auto def = std::make_unique<THatchPatternDef>();
        def->Name = builtin.Name;
        def->Description = builtin.Description;
        for (int i = 0; i < builtin.LineCount; ++i) {
            THatchPatternLine line;
            line.Angle = builtin.Angles[i];
            line.DeltaY = spacing;
            if (builtin.Dotted)
                line.Dashes = {0.0, -spacing};
            def->AddLine(line);
        }
        AddPatternUnlessPresent(list, std::move(def));
    }
}

void AppendNames(const THatchPatternList& list, std::vector<std::string>& names,
                 std::set<std::string, TAsciiCaseLess>& seen)
{
    for (int32_t i = 0; i < list.Count(); ++i) {
        const std::string& name = list.GetItem(i)->Name;
        if (seen.insert(name).second)
            names.push_back(name);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Linetypes
// ---------------------------------------------------------------------------

void TLinetypeRegistry::EnsureContinuous()
{
    if (!Defaults.FindByName("Continuous"))
        Defaults.AddEntry(TLinetypeEntry::CreateFromDashes("Continuous", "Solid line", {0.0}, true));
}

void TLinetypeRegistry::LoadFiles(const std::vector<std::string>& paths)
{
    LoadFilesInto(Files, paths, [](const std::string& path) { return LoadLinetypeFile(path); });
}

int32_t TLinetypeRegistry::IndexOfFile(const std::string& name) const
{
    return IndexOfFileIn(Files, name);
}

std::string TLinetypeRegistry::DefaultLinetypeFileName(bool metric)
{
    return metric ? "ordax.lin" : "acad.lin";
}

int32_t TLinetypeRegistry::IndexOfDefaultFile(bool metric) const
{
    const int32_t index = IndexOfFile(DefaultLinetypeFileName(metric));
    if (index < 0 && metric)
        return IndexOfFile("acadiso.lin");
    return index;
}

TLinetypeEntry* TLinetypeRegistry::FindInDefaultFile(const std::string& name, bool metric) const
{
    const int32_t index = IndexOfDefaultFile(metric);
    return index < 0 ? nullptr : Files[static_cast<size_t>(index)].second->FindByName(name);
}

std::string TLinetypeRegistry::DefaultFilePath(bool metric) const
{
    const int32_t index = IndexOfDefaultFile(metric);
    return index < 0 ? std::string() : Files[static_cast<size_t>(index)].first;
}

TLinetypeEntry* TLinetypeRegistry::FindLinetype(const std::string& name, int32_t measurement) const
{
    if (TLinetypeEntry* entry = Defaults.FindByName(name))
        return entry;
    if (measurement != rmUnknown)
        if (TLinetypeEntry* entry = FindInDefaultFile(name, measurement == rmMetric))
            return entry;
    for (const auto& file : Files)
        if (TLinetypeEntry* entry = file.second->FindByName(name))
            return entry;
    return nullptr;
}

void TLinetypeRegistry::Clear()
{
    Files.clear();
    Defaults.Clear();
}

// ---------------------------------------------------------------------------
// Hatch patterns
// ---------------------------------------------------------------------------

std::string THatchPatternRegistry::DefaultPatternFileName(bool metric)
{
    return metric ? "acadiso.pat" : "acad.pat";
}

int32_t THatchPatternRegistry::IndexOfFile(const std::string& name) const
{
    return IndexOfFileIn(Files, name);
}

const THatchPatternList& THatchPatternRegistry::DefaultPatternList(bool metric) const
{
    const int32_t index = IndexOfFile(DefaultPatternFileName(metric));
    if (index >= 0)
        return *Files[static_cast<size_t>(index)].second;
    return metric ? Metric : Imperial;
}

void THatchPatternRegistry::AddBuiltinPatterns()
{
    auto solid = std::make_unique<THatchPatternDef>();
    solid->Name = "SOLID";
    solid->Description = "Solid fill";
    AddPatternUnlessPresent(Common, std::move(solid));
    AddSpacedPatterns(Imperial, ImperialPatternSpacing);
    AddSpacedPatterns(Metric, MetricPatternSpacing);
}

void THatchPatternRegistry::LoadFiles(const std::vector<std::string>& paths)
{
    LoadFilesInto(Files, paths, [](const std::string& path) { return LoadPatternFile(path); });
}

THatchPatternDef* THatchPatternRegistry::FindInFile(const std::string& fileName,
                                                    const std::string& patternName) const
{
    const int32_t index = IndexOfFile(fileName);
    return index < 0 ? nullptr : Files[static_cast<size_t>(index)].second->Find(patternName);
}

THatchPatternDef* THatchPatternRegistry::FindInFiles(const std::string& name) const
{
    for (const auto& file : Files)
        if (THatchPatternDef* def = file.second->Find(name))
            return def;
    return nullptr;
}

THatchPatternDef* THatchPatternRegistry::FindPattern(const std::string& name, bool metric) const
{
    if (THatchPatternDef* def = Common.Find(name))
        return def;
    if (THatchPatternDef* def = DefaultPatternList(metric).Find(name))
        return def;
    if (THatchPatternDef* def = FindInFile(name + ".pat", name))
        return def;
    return FindInFiles(name);
}

THatchPatternDef* THatchPatternRegistry::FindPatternAny(const std::string& name, int32_t measurement) const
{
    if (measurement != rmUnknown)
        return FindPattern(name, measurement == rmMetric);
    if (THatchPatternDef* def = Common.Find(name))
        return def;
    if (THatchPatternDef* def = FindInFiles(name))
        return def;
    if (THatchPatternDef* def = Metric.Find(name))
        return def;
    return Imperial.Find(name);
}

std::vector<std::string> THatchPatternRegistry::ListPatternNames(int32_t measurement) const
{
    std::vector<std::string> names;
    std::set<std::string, TAsciiCaseLess> seen;
    AppendNames(Common, names, seen);
    if (measurement != rmUnknown)
        AppendNames(DefaultPatternList(measurement == rmMetric), names, seen);
    for (const auto& file : Files)
        AppendNames(*file.second, names, seen);
    if (measurement == rmUnknown) {
        AppendNames(Metric, names, seen);
        AppendNames(Imperial, names, seen);
    }
    return names;
}

void THatchPatternRegistry::Clear()
{
    Files.clear();
    Common = THatchPatternList();
    Imperial = THatchPatternList();
    Metric = THatchPatternList();
}

// ---------------------------------------------------------------------------
// Plot styles
// ---------------------------------------------------------------------------

void TPlotStyleRegistry::AddFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        Tables.emplace(FileNameWithoutExtension(path), path);
}

// ---------------------------------------------------------------------------
// SHX fonts
// ---------------------------------------------------------------------------

TSHXFontRegistry::TSHXFontRegistry() = default;
TSHXFontRegistry::~TSHXFontRegistry() = default;

void TSHXFontRegistry::LoadFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const std::string key = UpperCaseAscii(FileNameWithoutExtension(path));
        if (Fonts.count(key))
            continue;
        auto file = std::make_unique<TSHXFile>();
        try {
            file->LoadFromFile(path);
        } catch (const std::exception&) {
            continue;
        }
        Fonts.emplace(key, std::move(file));
    }
}

std::vector<std::string> TSHXFontRegistry::FontNames() const
{
    std::vector<std::string> names;
    for (const auto& font : Fonts)
        names.push_back(font.first);
    return names;
}

void TSHXFontRegistry::Clear()
{
    Fonts.clear();
}

// ---------------------------------------------------------------------------
// Text styles
// ---------------------------------------------------------------------------

TTextStyleRegistry::TTextStyleRegistry() = default;
TTextStyleRegistry::~TTextStyleRegistry() = default;

void TTextStyleRegistry::AddDefaultStyles()
{
    constexpr double DefaultStandardHeight = 2.5;
    for (auto& style : CreateBuiltinTextStyles()) {
        if (SameTextAscii(style->name, "Standard"))
            style->height = DefaultStandardHeight;
        const std::string key = UpperCaseAscii(style->name);
        Styles.emplace(key, std::move(style));
    }
}

void TTextStyleRegistry::AddShxStyles(const TSHXFontRegistry& shxFonts)
{
    for (const auto& font : shxFonts.Fonts) {
        if (Styles.count(font.first))
            continue;
        auto style = std::make_unique<TCADTextStyle>();
        style->name = font.first;
        style->fontName = font.first;
        style->description = "SHX font style";
        style->isSHX = true;
        Styles.emplace(font.first, std::move(style));
    }
}

void TTextStyleRegistry::Clear()
{
    Styles.clear();
}

} // namespace ordax
