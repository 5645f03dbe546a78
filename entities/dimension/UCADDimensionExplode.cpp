#include "entities/dimension/UCADDimension.h"

#include "core/model/UCADDimStyle.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UDrawingHost.h"
#include "core/model/UTextCompare.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADInsert.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/dimension/UDimArrowShape.h"
#include "entities/solids/UCADSolid.h"

#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr int32_t ArrowPart = 10;
constexpr int32_t TextPart = 11;
constexpr int32_t DiscSegments = 12;

// Gathers the pieces and gives each the look of the dimension part it draws.
class TDimPieceSink {
public:
    TDimPieceSink(TCADCanvas* canvas, const TCADDimStyle* style, TLayer* layerZero, TDrawObjectArray& pieces)
        : Canvas(canvas), Style(style), LayerZero(layerZero), Pieces(pieces)
    {
    }

    TCADCanvas* Canvas;

    void Add(std::unique_ptr<TDrawObject> piece, int32_t part)
    {
        piece->SetLayer(LayerZero);
        int32_t partColor = DimLineColor(Style, part);
        if (partColor == 0x1FFFFFFF || partColor == 0x20000000)
            partColor = ColorByBlock;
        piece->color = partColor;
        if (part != TextPart) {
            piece->lineWidth = DimLineWeight(Style, part);
            const std::string linetype = DimLineLinetype(Style, part);
            if (linetype.empty() || SameTextAscii(linetype, "BYBLOCK"))
                piece->customLt = "BYBLOCK";
            else if (!SameTextAscii(linetype, "BYLAYER"))
                piece->customLt = linetype;
        }
        piece->RecalcBounds();
        Pieces.push_back(std::move(piece));
    }

    void AddSegment(const TPoint3D& a, const TPoint3D& b)
    {
        Add(std::make_unique<TCADLine>(Canvas, a, b), ArrowPart);
    }

    void AddSolid(const TPoint3D& a, const TPoint3D& b, const TPoint3D& c)
    {
        Add(TCADSolid::CreateFrom3Points(Canvas, a, b, c), ArrowPart);
    }

private:
    const TCADDimStyle* Style;
    TLayer* LayerZero;
    TDrawObjectArray& Pieces;
};

void AddLayoutLine(TDimPieceSink& sink, const TDimLayoutLine& line)
{
    if (line.IsArc) {
        auto arc = std::make_unique<TCADArc>(sink.Canvas);
        const double middle = (line.StartAngle + line.EndAngle) / 2.0;
        for (const double angle : {line.StartAngle, middle, line.EndAngle})
            arc->AddPoint(TPoint3D{line.Centre.x + line.Radius * std::cos(angle),
                                   line.Centre.y + line.Radius * std::sin(angle), line.Centre.z});
        sink.Add(std::move(arc), line.Kind);
    } else if (line.Points.size() == 2 && !line.Closed) {
        sink.Add(std::make_unique<TCADLine>(sink.Canvas, line.Points[0], line.Points[1]), line.Kind);
    } else if (line.Points.size() >= 2) {
        auto polyline = std::make_unique<TCADPolyline>(sink.Canvas);
        for (const TPoint3D& p : line.Points)
            polyline->AddVertex(p);
        polyline->Closed = line.Closed;
        sink.Add(std::move(polyline), line.Kind);
    }
}

void AddArrowPrim(TDimPieceSink& sink, const TDimLayoutArrowPrim& prim)
{
    const TPoint3DArray& points = prim.Points;
    switch (prim.Kind) {
    case askOpenPolyline:
    case askClosedPolyline:
        for (size_t i = 1; i < points.size(); ++i)
            sink.AddSegment(points[i - 1], points[i]);
        if (prim.Kind == askClosedPolyline && points.size() > 2)
            sink.AddSegment(points.back(), points.front());
        break;
    case askFilledPolygon:
        if (points.size() == 4)
            sink.Add(TCADSolid::CreateFrom4Points(sink.Canvas, points[0], points[1], points[3], points[2]), ArrowPart);
        else
            for (size_t i = 1; i + 1 < points.size(); ++i)
                sink.AddSolid(points[0], points[i], points[i + 1]);
        break;
    case askCircle:
        sink.Add(std::make_unique<TCADCircle>(sink.Canvas, prim.Centre, prim.Radius), ArrowPart);
        break;
    case askFilledCircle: {
        const auto rim = [&](int32_t k) {
            const double angle = 2.0 * std::numbers::pi * k / DiscSegments;
            return TPoint3D{prim.Centre.x + prim.Radius * std::cos(angle), prim.Centre.y + prim.Radius * std::sin(angle),
                            prim.Centre.z};
        };
        for (int32_t k = 0; k < DiscSegments; ++k)
            sink.AddSolid(prim.Centre, rim(k), rim(k + 1));
        break;
    }
    default: break;
    }
}

// The block that draws an arrowhead, when the drawing has one for it.
std::string ArrowBlockName(const TCADDimStyle* style, const TDimLayoutArrow& arrow, const TDrawingHost* host)
{
    if (style == nullptr || host == nullptr || arrow.Head == ahClosedFilled || arrow.Head == ahNone)
        return {};
    std::string name;
    if (arrow.Head == ahUser)
        name = !style->dimSah ? style->dimBlkName : arrow.Role == 1 ? style->dimBlk1Name : style->dimBlk2Name;
    else
        name = DimArrowBlockName(static_cast<TDimArrowHead>(arrow.Head));
    if (name.empty() || host->FindBlock(name) == nullptr)
        return {};
    return name;
}

void AddArrow(TDimPieceSink& sink, const TCADDimStyle* style, const TDimLayoutArrow& arrow, const TDrawingHost* host)
{
    size_t shownByBlock = 0;
    const std::string blockName = ArrowBlockName(style, arrow, host);
    if (!blockName.empty()) {
        auto insert = std::make_unique<TCADInsert>(sink.Canvas, arrow.Tip, blockName);
        insert->scaleX = insert->scaleY = insert->scaleZ = arrow.Size;
        insert->rotation = std::atan2(arrow.Direction.y, arrow.Direction.x) * 180.0 / std::numbers::pi;
        sink.Add(std::move(insert), ArrowPart);
        shownByBlock = BuildDimArrowShape(static_cast<TDimArrowHead>(arrow.Head)).size();
    }
    for (size_t i = shownByBlock; i < arrow.Prims.size(); ++i)
        AddArrowPrim(sink, arrow.Prims[i]);
}

} // namespace

TDrawObjectArray TCADDimension::ExplodeToPrimitives() const
{
    TDrawObjectArray pieces;
    auto& self = const_cast<TCADDimension&>(*this);
    TDimLayout layout;
    if (!self.GetLayout(layout, nullptr, nullptr, 0.0))
        return pieces;
    const TDrawingHost* host = GetHost();
    const TCADDrawingVars* vars = host != nullptr ? host->EffectiveDrawingVars() : nullptr;
    TLayer* layerZero = vars != nullptr ? vars->FindLayer("0") : nullptr;
    TLayer* defpoints = vars != nullptr ? vars->FindLayer("Defpoints") : nullptr;
    const TCADDimStyle* style = CachedStyle.get();
    TDimPieceSink sink(GetCanvas(), style, layerZero, pieces);
    for (const TDimLayoutLine& line : layout.Lines)
        AddLayoutLine(sink, line);
    for (const TDimLayoutArrow& arrow : layout.Arrows)
        AddArrow(sink, style, arrow, host);
    for (const auto& text : CurrentTextEntities()) {
        std::unique_ptr<TDrawObject> clone = text->Clone();
        if (layout.HasFill) {
            auto& mtext = static_cast<TCADMText&>(*clone);
            mtext.bgFill = true;
            mtext.bgColor = layout.FillMode == 2 ? layout.FillColor : 0x20000000;
        }
        sink.Add(std::move(clone), TextPart);
    }
    if (defpoints != nullptr)
        for (const TPoint3D& p : layout.DefPoints) {
            auto point = std::make_unique<TCADPoint>(GetCanvas(), p);
            point->SetLayer(defpoints);
            point->color = ColorByBlock;
            point->RecalcBounds();
            pieces.push_back(std::move(point));
        }
    return pieces;
}

} // namespace ordax
