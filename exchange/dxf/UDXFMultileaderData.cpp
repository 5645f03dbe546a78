// The MULTILEADER record: the entity-level groups override the
// multileader's own style copy; the CONTEXT_DATA{ block gives the content
// (text, block position, scale) and its LEADER{ and LEADER_LINE{ blocks the
// landing points and the lines that run to them.

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "exchange/dxf/UDXFMLeaderGroups.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace ordax {

namespace {

constexpr size_t MaxNesting = 8;
constexpr uint32_t RawByLayer = 0xC0000000u;
constexpr int32_t BackgroundColor = 0x20000000;
constexpr double DirectionTolerance = 1e-9;
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

enum class TLevel { Context, Leader, Line };

struct TLeaderRead {
    std::optional<TPoint3D> Landing;
    TPoint3D Direction{1.0, 0.0, 0.0};
    double DoglegLength = 0.0;
};

struct TLineRead {
    size_t Leader = 0;
    TPoint3DArray Vertices;
};

// What the context block gives besides the leaders.
struct TContextRead {
    double OverallScale = 1.0;
    std::optional<double> TextHeight;
    std::optional<double> LandingGap;
    double TextRotation = 0.0; // degrees
    double TextWidth = 0.0;
    double LineSpaceFactor = 1.0;
    int32_t LineSpaceStyle = 1;
    uint32_t BackgroundRaw = RawByLayer;
    double BackgroundScale = 1.5;
    bool BackgroundOn = false;
    bool BackgroundFill = false;
    bool HasBlock = false;
    std::optional<TPoint3D> BlockPosition;
    std::optional<TPoint3D> TextDirection;
    TPoint3D PlaneX{1.0, 0.0, 0.0};
    std::optional<std::string> Text;
};

bool StartsWith(std::string_view value, std::string_view marker)
{
    return TrimmedDxfValue(value).substr(0, marker.size()) == marker;
}

class TMultileaderWalk {
public:
    TMultileaderWalk(TCADMultileader& multileader, const TDxfReferenceMap& references)
        : FMultileader(multileader), FStyle(*multileader.Style), FReferences(references)
    {
    }

    void Apply(int32_t code, std::string_view value)
    {
        if (OpensOrCloses(code, value))
            return;
        if (FLevels.empty())
            ApplyEntityGroup(code, value);
        else if (FLevels.back() == TLevel::Context)
            ApplyContextGroup(code, value);
        else
            ApplyLeaderGroup(code, value);
    }

    bool Build(std::string& styleHandle);

    std::string StyleHandle;

private:
    bool OpensOrCloses(int32_t code, std::string_view value)
    {
        if (code == 301 || code == 303 || code == 305) {
            CommitPending();
            if (!FLevels.empty())
                FLevels.pop_back();
            return true;
        }
        if (code == 300 && StartsWith(value, "CONTEXT_DATA{"))
            Open(TLevel::Context);
        else if (code == 302 && StartsWith(value, "LEADER{"))
            Open(TLevel::Leader);
        else if (code == 304 && StartsWith(value, "LEADER_LINE{"))
            Open(TLevel::Line);
        else if (code == 304 && !FContext.Text && !FLevels.empty() && FLevels.back() == TLevel::Context)
            FContext.Text = std::string(value);
        else
            return code == 300 || code == 302 || code == 304;
        return true;
    }

    void Open(TLevel level)
    {
        CommitPending();
        if (FLevels.size() >= MaxNesting)
            return;
        FLevels.push_back(level);
        if (level == TLevel::Leader)
            FLeaders.emplace_back();
        else if (level == TLevel::Line)
            FLines.push_back(TLineRead{FLeaders.empty() ? 0 : FLeaders.size() - 1, {}});
    }

    void CommitPending()
    {
        if (!FPending || FLevels.empty())
            return;
        if (FLevels.back() == TLevel::Line && !FLines.empty())
            FLines.back().Vertices.push_back(*FPending);
        else if (FLevels.back() == TLevel::Leader && !FLeaders.empty() && !FLeaders.back().Landing)
            FLeaders.back().Landing = *FPending;
        FPending.reset();
    }

    void ApplyLeaderGroup(int32_t code, std::string_view value)
    {
        if (code == 10) {
            CommitPending();
            FPending = TPoint3D{};
        }
        if (code == 10 || code == 20 || code == 30) {
            if (FPending)
                SetCoordinate(code, value);
            return;
        }
        if (FLevels.back() != TLevel::Leader || FLeaders.empty())
            return;
        TLeaderRead& leader = FLeaders.back();
        if (code == 11)
            leader.Direction.x = DxfReal(value, 1.0);
        else if (code == 21)
            leader.Direction.y = DxfReal(value, 0.0);
        else if (code == 31)
            leader.Direction.z = DxfReal(value, 0.0);
        else if (code == 40) {
            leader.DoglegLength = DxfReal(value, 0.0);
            if (FLeaders.size() == 1)
                FLeaderDogleg = leader.DoglegLength;
        }
    }

    void SetCoordinate(int32_t code, std::string_view value)
    {
        const double number = DxfReal(value, 0.0);
        if (code == 10)
            FPending->x = number;
        else if (code == 20)
            FPending->y = number;
        else
            FPending->z = number;
    }

    void ApplyContextGroup(int32_t code, std::string_view value)
    {
        TContextRead& c = FContext;
        switch (code) {
        case 40: c.OverallScale = DxfReal(value, 1.0); break;
        case 41: c.TextHeight = DxfReal(value, 0.0); break;
        case 42: c.TextRotation = DxfReal(value, 0.0) * DegreesPerRadian; break;
        case 43: c.TextWidth = std::max(0.0, DxfReal(value, 0.0)); break;
        case 45: c.LineSpaceFactor = DxfReal(value, 1.0); break;
        case 91: c.BackgroundRaw = static_cast<uint32_t>(DxfInteger(value, RawByLayer)); break;
        case 13: TextDirection().x = DxfReal(value, 1.0); break;
        case 23: TextDirection().y = DxfReal(value, 0.0); break;
        case 15: BlockPosition().x = DxfReal(value, 0.0); break;
        case 25: BlockPosition().y = DxfReal(value, 0.0); break;
        case 35: BlockPosition().z = DxfReal(value, 0.0); break;
        case 111: c.PlaneX.x = DxfReal(value, 1.0); break;
        case 121: c.PlaneX.y = DxfReal(value, 0.0); break;
        case 141: c.BackgroundScale = DxfReal(value, 1.5); break;
        case 145: c.LandingGap = DxfReal(value, 0.0); break;
        case 170: c.LineSpaceStyle = std::max(1, MLeaderGroupInt(value, 1, 0, 2)); break;
        case 291: c.BackgroundOn = MLeaderGroupBool(value, false); break;
        case 292: c.BackgroundFill = MLeaderGroupBool(value, false); break;
        case 296: c.HasBlock = MLeaderGroupBool(value, false); break;
        default: break;
        }
    }

    TPoint3D& TextDirection()
    {
        if (!FContext.TextDirection)
            FContext.TextDirection = TPoint3D{1.0, 0.0, 0.0};
        return *FContext.TextDirection;
    }

    TPoint3D& BlockPosition()
    {
        if (!FContext.BlockPosition)
            FContext.BlockPosition = TPoint3D{};
        return *FContext.BlockPosition;
    }

    void ApplyEntityGroup(int32_t code, std::string_view value)
    {
        constexpr int32_t AnyInt = INT32_MAX;
        TMLeaderStyle& s = FStyle;
        switch (code) {
        case 10: s.blockScale = DxfReal(value, s.blockScale); break;
        case 20:
        case 30:
        case 5:
        case 140: break;
        case 41:
            s.doglegLength = DxfReal(value, s.doglegLength);
            FEntityDogleg = true;
            break;
        case 42:
            s.arrowSize = DxfReal(value, s.arrowSize);
            FEntityArrow = true;
            break;
        case 43: s.blockRotation = DxfReal(value, 0.0); break;
        case 45: s.scale = DxfReal(value, 1.0); break;
        case 90: FOverrides = static_cast<uint32_t>(DxfInteger(value, 0)); break;
        case 91: s.leaderColor = MLeaderGroupColor(value); break;
        case 92: s.textColor = MLeaderGroupColor(value); break;
        case 93: s.blockColor = MLeaderGroupColor(value); break;
        case 95: s.rightAttach = MLeaderGroupInt(value, 6, 0, 8); break;
        case 170: s.leaderType = static_cast<TMLeaderLineType>(MLeaderGroupInt(value, mltStraight, 0, 2)); break;
        case 171: s.leaderLineweight = MLeaderGroupInt(value, -2, -AnyInt, AnyInt); break;
        case 172: s.contentType = static_cast<TMLeaderContentType>(MLeaderGroupInt(value, mctMText, 0, 2)); break;
        case 173: s.leftAttach = MLeaderGroupInt(value, 1, 0, 8); break;
        case 174: s.textAngle = static_cast<TMLeaderTextAngle>(MLeaderGroupInt(value, mtaHorizontal, 0, 2)); break;
        case 175: s.textAlignment = MLeaderGroupInt(value, 0, -AnyInt, AnyInt); break;
        case 176: s.blockConnect = static_cast<TMLeaderBlockConnect>(MLeaderGroupInt(value, mbcExtents, 0, 1)); break;
        case 340: StyleHandle = UpperCaseAscii(TrimmedDxfValue(value)); break;
        case 341: SetMLeaderLinetype(s, FReferences, value); break;
        case 342: SetMLeaderArrowFromBlock(s, MLeaderReferenceName(FReferences, "B:", value)); break;
        case 343: {
            const std::string name = MLeaderReferenceName(FReferences, "S:", value);
            if (!name.empty())
                s.textStyle = name;
            break;
        }
        case 344: s.block = MLeaderReferenceName(FReferences, "B:", value); break;
        default: ApplyMLeaderStyleGroup(s, code, value, FReferences); break;
        }
    }

    // The polylines of the leader lines and whether each ends at a landing
    // point of its own; false when there is no landing to run to.
    bool BuildLines(std::vector<TPoint3DArray>& lines, std::vector<bool>& attached);
    void ApplyOverrides();

    TCADMultileader& FMultileader;
    TMLeaderStyle& FStyle;
    const TDxfReferenceMap& FReferences;
    std::vector<TLevel> FLevels;
    std::optional<TPoint3D> FPending;
    std::vector<TLeaderRead> FLeaders;
    std::vector<TLineRead> FLines;
    TContextRead FContext;
    std::optional<uint32_t> FOverrides;
    std::optional<double> FLeaderDogleg;
    bool FEntityDogleg = false;
    bool FEntityArrow = false;
};

bool TMultileaderWalk::BuildLines(std::vector<TPoint3DArray>& lines, std::vector<bool>& attached)
{
    TLeaderRead& first = FLeaders.front();
    if (FLines.empty() && FContext.HasBlock && FContext.BlockPosition)
        first.Landing = FContext.BlockPosition;
    if (!first.Landing) {
        for (TLineRead& line : FLines) {
            if (line.Leader == 0 && line.Vertices.size() >= 2) {
                first.Landing = line.Vertices.back();
                line.Vertices.pop_back();
                break;
            }
        }
        if (!first.Landing)
            return false;
    }
    const bool doglegShown = FStyle.landing && FStyle.dogleg;
    for (const TLineRead& line : FLines) {
        if (line.Vertices.empty())
            continue;
        if (line.Leader >= 1 && line.Leader < FLeaders.size()) {
            const TLeaderRead& leader = FLeaders[line.Leader];
            lines.push_back(leader.Landing ? TCADMultileader::BuildLeaderPath(line.Vertices, *leader.Landing,
                                                                              leader.Direction,
                                                                              doglegShown ? leader.DoglegLength : 0.0,
                                                                              true)
                                           : line.Vertices);
            attached.push_back(true);
        } else {
            lines.push_back(TCADMultileader::BuildLeaderPath(line.Vertices, *first.Landing, first.Direction, 0.0, false));
            attached.push_back(false);
        }
    }
    return true;
}

void TMultileaderWalk::ApplyOverrides()
{
    if (FOverrides) {
        FMultileader.Overrides = *FOverrides;
    } else {
        uint32_t flags = DefaultMLeaderOverrides;
        if (FContext.TextHeight)
            flags |= mloTextHeight;
        if (FEntityDogleg || FLeaderDogleg)
            flags |= mloDoglegLength;
        if (FEntityArrow)
            flags |= mloArrowSize;
        FMultileader.Overrides = flags;
        if (FLeaderDogleg && !FEntityDogleg)
            FStyle.doglegLength = *FLeaderDogleg;
    }
    const double scale = FContext.OverallScale > 0.0 ? FContext.OverallScale : 1.0;
    const uint32_t flags = FMultileader.Overrides;
    if (FContext.TextHeight && (flags & mloTextHeight) != 0)
        FStyle.textHeight = *FContext.TextHeight / scale;
    if (FContext.LandingGap && (flags & mloLandingGap) != 0)
        FStyle.landingGap = *FContext.LandingGap / scale;
    if (FLeaderDogleg && (flags & mloDoglegLength) != 0)
        FStyle.doglegLength = *FLeaderDogleg / scale;
}

bool TMultileaderWalk::Build(std::string& styleHandle)
{
    while (!FLevels.empty()) {
        CommitPending();
        FLevels.pop_back();
    }
    styleHandle = StyleHandle;
    if (FLeaders.empty())
        FLeaders.emplace_back();
    std::vector<TPoint3DArray> lines;
    std::vector<bool> attached;
    if (!BuildLines(lines, attached))
        return false;
    if (!lines.empty())
        FMultileader.SetLeaderLines(lines, attached, *FLeaders.front().Landing);
    else if (FContext.HasBlock && FContext.BlockPosition)
        FMultileader.SetContentOnly(*FContext.BlockPosition);
    else
        return false;
    if (FMultileader.PointCount() < 2)
        return false;

    const TContextRead& c = FContext;
    FMultileader.Text = c.Text.value_or(std::string());
    FMultileader.TextWidth = c.TextWidth;
    FMultileader.LineSpaceFactor = c.LineSpaceFactor;
    FMultileader.LineSpaceStyle = c.LineSpaceStyle;
    FMultileader.BgFill = c.BackgroundOn;
    FMultileader.BgScale = c.BackgroundScale;
    FMultileader.BgColor = c.BackgroundFill || c.BackgroundRaw == RawByLayer ? BackgroundColor
                                                                             : MLeaderColorFromDxf(c.BackgroundRaw);
    ApplyOverrides();
    FMultileader.SetLandingAngle(TCADMultileader::AngleFromVector(FLeaders.front().Direction, c.PlaneX));
    FMultileader.TextRotation = c.TextRotation;
    if (c.TextDirection && c.TextRotation == 0.0 && std::abs(c.TextDirection->y) > DirectionTolerance)
        FMultileader.TextRotation = std::atan2(c.TextDirection->y, c.TextDirection->x) * DegreesPerRadian;
    return true;
}

} // namespace

bool ReadMultileaderData(TCADMultileader& multileader, const TDxfGroupValues& pairs,
                         const TDxfReferenceMap& references, std::string& styleHandle)
{
    TMultileaderWalk walk(multileader, references);
    for (const auto& [code, value] : pairs)
        walk.Apply(code, value);
    return walk.Build(styleHandle);
}

} // namespace ordax
