// LEADER and MULTILEADER records. A multileader is read by the context
// reader; records it cannot build go to a plainer reader that looks only
// for a landing point, an arrow point and the sizes the record gives.

#include "exchange/dxf/UDXFReader2018.h"

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UTextCompare.h"
#include "entities/annotation/UCADMLeaderStyle.h"
#include "entities/basic/UCADMLeader.h"
#include "entities/basic/UCADPolyline.h"
#include "exchange/dxf/UDXFMLeaderStyles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ordax {

namespace {

constexpr double SamePointTolerance = 1e-12;
constexpr size_t MaxSections = 8;

std::unique_ptr<TDrawObject> OpenPolyline(TCADCanvas& canvas, const TPoint3DArray& points)
{
    auto polyline = std::make_unique<TCADPolyline>(&canvas);
    for (const TPoint3D& point : points)
        polyline->AddVertex(point);
    return polyline;
}

bool BeginsWith(std::string_view value, std::string_view marker)
{
    return TrimmedDxfValue(value).substr(0, marker.size()) == marker;
}

// The plainer reading of a MULTILEADER record.
struct TFallbackWalk {
    enum TSection { Context = 1, Leader, Line };

    std::vector<TSection> Sections;
    std::optional<TPoint3D> Pending;
    std::optional<TPoint3D> Content, Landing, Arrow;
    TPoint3DArray LinePoints;
    std::string Text;
    bool TextTaken = false;
    double TextHeight = 3.5;
    double ArrowSize = 4.0;
    double LandingLength = 6.0;
    bool HeightGiven = false, ArrowGiven = false, LandingGiven = false;
    std::string StyleHandle;

    int32_t Current() const { return Sections.empty() ? 0 : Sections.back(); }

    void Flush()
    {
        if (!Pending)
            return;
        if (Current() == Context && !Content)
            Content = Pending;
        else if (Current() == Leader && !Landing)
            Landing = Pending;
        else if (Current() == Line) {
            Arrow = Pending;
            LinePoints.push_back(*Pending);
        }
        Pending.reset();
    }

    void Open(TSection section)
    {
        Flush();
        if (Sections.size() < MaxSections)
            Sections.push_back(section);
    }

    void Apply(int32_t code, std::string_view value)
    {
        switch (code) {
        case 10:
            Flush();
            Pending = TPoint3D{DxfReal(value, 0.0), 0.0, 0.0};
            return;
        case 20:
        case 30:
            if (Pending)
                (code == 20 ? Pending->y : Pending->z) = DxfReal(value, 0.0);
            return;
        case 40:
            if (Current() == Leader) {
                LandingLength = DxfReal(value, LandingLength);
                LandingGiven = true;
            }
            return;
        case 41:
            if (Current() == Context) {
                TextHeight = DxfReal(value, TextHeight);
                HeightGiven = true;
            } else if (Current() == 0) {
                LandingLength = DxfReal(value, LandingLength);
                LandingGiven = true;
            }
            return;
        case 42:
            if (Current() == 0) {
                ArrowSize = DxfReal(value, ArrowSize);
                ArrowGiven = true;
            }
            return;
        case 300:
        case 302:
        case 304: OpenSection(code, value); return;
        case 301:
        case 303:
        case 305:
            Flush();
            if (!Sections.empty())
                Sections.pop_back();
            return;
        case 340:
            if (Current() == 0)
                StyleHandle = UpperCaseAscii(TrimmedDxfValue(value));
            return;
        default: return;
        }
    }

    void OpenSection(int32_t code, std::string_view value)
    {
        if (code == 300 || BeginsWith(value, "CONTEXT_DATA{")) {
            Open(Context);
            TextTaken = false;
        } else if (code == 302 || BeginsWith(value, "LEADER{")) {
            Open(Leader);
        } else if (BeginsWith(value, "LEADER_LINE{")) {
            Open(Line);
        } else if (Current() == Context && !TextTaken) {
            Text = std::string(TrimmedDxfValue(value));
            TextTaken = true;
        }
    }
};

} // namespace

std::unique_ptr<TDrawObject> TDXFReader2018::ReadLeader(TCADCanvas& canvas)
{
    const TPoint3DArray points = CodePoints(10);
    // The stated count only chooses which vertex ends the leader.
    const size_t count = static_cast<size_t>(StatedCount(76, points.size(), 2));
    if (count < 2)
        return nullptr;
    const TPoint3D& first = points.front();
    const TPoint3D& last = points[count - 1];
    std::unique_ptr<TDrawObject> entity;
    if (std::abs(first.x - last.x) > SamePointTolerance || std::abs(first.y - last.y) > SamePointTolerance)
        entity = std::make_unique<TCADMultileader>(&canvas, first, last, std::string());
    else
        entity = OpenPolyline(canvas, TPoint3DArray(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)));
    ApplyCommonProperties(*entity, canvas);
    return entity;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMultileader(TCADCanvas& canvas)
{
    TDxfGroupValues pairs;
    pairs.reserve(static_cast<size_t>(GroupCount()));
    for (int32_t i = 0; i < GroupCount(); ++i)
        AppendGroupValue(pairs, GroupCode(i), GroupValue(i));
    auto multileader = std::make_unique<TCADMultileader>(&canvas, TPoint3D{}, TPoint3D{}, std::string());
    std::string styleHandle;
    if (!ReadMultileaderData(*multileader, pairs, HandleNames, styleHandle))
        return ReadMLeaderFallback(canvas);
    if (!styleHandle.empty())
        PendingMultileaders.push_back({multileader.get(), styleHandle, true, true, true});
    ApplyCommonProperties(*multileader, canvas);
    return multileader;
}

std::unique_ptr<TDrawObject> TDXFReader2018::ReadMLeaderFallback(TCADCanvas& canvas)
{
    TFallbackWalk walk;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (GroupCode(i) >= 10)
            walk.Apply(GroupCode(i), GroupValue(i));
    walk.Flush();
    if (walk.Arrow && walk.Landing) {
        auto multileader = std::make_unique<TCADMultileader>(&canvas, *walk.Arrow, *walk.Landing, walk.Text);
        multileader->SetTextHeight(walk.TextHeight);
        multileader->SetArrowSize(walk.ArrowSize);
        multileader->SetDoglegLength(walk.LandingLength);
        multileader->StyleReference = walk.StyleHandle;
        if (!walk.StyleHandle.empty())
            PendingMultileaders.push_back(
                {multileader.get(), walk.StyleHandle, walk.HeightGiven, walk.LandingGiven, walk.ArrowGiven});
        ApplyCommonProperties(*multileader, canvas);
        return multileader;
    }
    if (walk.LinePoints.size() < 2)
        return nullptr;
    auto polyline = OpenPolyline(canvas, walk.LinePoints);
    ApplyCommonProperties(*polyline, canvas);
    return polyline;
}

} // namespace ordax
