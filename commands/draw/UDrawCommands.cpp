#include "commands/draw/UDrawCommands.h"

#include "canvas/UCADCanvas.h"
#include "commands/draw/ULineCmd.h"
#include "commands/draw/UPlineCmd.h"
#include "commands/draw/UTextCmd.h"
#include "commands/framework/UCADCommandRegistry.h"
#include "commands/draw/UArcCmd.h"
#include "commands/draw/UCircleCmd.h"
#include "commands/draw/UEllipseCmd.h"
#include "commands/draw/USplineCmd.h"
#include "commands/draw/U3DPolyCmd.h"
#include "commands/draw/UDonutCmd.h"
#include "commands/draw/UMTextCmd.h"
#include "commands/draw/UPointCmd.h"
#include "commands/draw/UPolygonCmd.h"
#include "commands/draw/URectangleCmd.h"
#include "commands/draw/URayCmd.h"
#include "commands/draw/UXLineCmd.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UUnitFormat.h"
#include "core/render/UCADUcs.h"
#include "entities/basic/UCADPolyline.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ordax {

namespace {

// Segments shorter than this (squared) count as a point.
constexpr double ZeroLengthSquared = 1e-24;
// A UCS whose Z axis is this close to the world's counts as plan.
constexpr double PlanAxisTolerance = 1e-9;

// The commands that start ARC with a construction chosen in advance.
constexpr std::array<std::pair<const char*, const char*>, 10> ArcMethodNames = {{
    {"ARC_SCE", "Arc: start, center, end"},
    {"ARC_SCA", "Arc: start, center, angle"},
    {"ARC_SCL", "Arc: start, center, length"},
    {"ARC_SEA", "Arc: start, end, angle"},
    {"ARC_SED", "Arc: start, end, direction"},
    {"ARC_SER", "Arc: start, end, radius"},
    {"ARC_CSE", "Arc: center, start, end"},
    {"ARC_CSA", "Arc: center, start, angle"},
    {"ARC_CSL", "Arc: center, start, length"},
    {"ARC_CONT", "Arc: continue from last"},
}};

} // namespace

void RegisterDrawCommands(TCADCommandRegistry& registry)
{
    registry.Register("LINE", "L", "Draw", "Draw a line", MakeCommand<TLineCmd>);
    registry.Register("PLINE", "PL,POLYLINE", "Draw", "Draw a polyline", MakeCommand<TPolylineCmd>);
    registry.Register("CIRCLE", "C", "Draw", "Draw a circle", MakeCommand<TCircleCmd>);
    registry.Register("CIRCLE_CD", "", "Draw", "Circle: center, diameter", MakeCommand<TCircleCDCmd>);
    registry.Register("CIRCLE_2P", "", "Draw", "Circle: 2-point", MakeCommand<TCircle2PCmd>);
    registry.Register("CIRCLE_3P", "", "Draw", "Circle: 3-point", MakeCommand<TCircle3PCmd>);
    registry.Register("ARC", "A", "Draw", "Draw an arc", MakeCommand<TArcCmd>);
    for (const auto& [name, description] : ArcMethodNames)
        registry.Register(name, "", "Draw", description, MakeCommand<TArcMethodCmd>);
    registry.Register("SPLINE", "SPL", "Draw", "Draw a spline", MakeCommand<TSplineCmd>);
    registry.Register("ELLIPSE", "EL", "Draw", "Draw an ellipse", MakeCommand<TEllipseCmd>);
    registry.Register("RECTANG", "REC,RECT,RECTANGLE", "Draw", "Draw a rectangle", MakeCommand<TRectangleCmd>);
    registry.Register("POLYGON", "POL", "Draw", "Draw a regular polygon", MakeCommand<TPolygonCmd>);
    registry.Register("TEXT", "", "Draw", "Place text", MakeCommand<TTextCmd>);
    registry.Register("MTEXT", "MT,T", "Draw", "Place multiline text", MakeCommand<TMTextCmd>);
    registry.Register("-MTEXT", "-T", "Draw", "Place multiline text (command line)", MakeCommand<TCmdLineMTextCmd>);
    registry.Register("POINT", "PT", "Draw", "Place a point", MakeCommand<TPointCmd>);
    registry.Register("XLINE", "XL", "Draw", "Draw a construction line", MakeCommand<TXLineCmd>);
    registry.Register("RAY", "", "Draw", "Draw a ray", MakeCommand<TRayCmd>);
    registry.Register("DONUT", "", "Draw", "Draw a filled ring or circle", MakeCommand<TDonutCmd>);
    registry.Register("3DPOLY", "", "Draw", "Draw a 3D polyline", MakeCommand<T3DPolyCmd>);
}

TPoint3D PolarPoint(const TPoint3D& base, double angle, double distance)
{
    return TPoint3D{base.x + std::cos(angle) * distance, base.y + std::sin(angle) * distance, base.z};
}

double AngleOf(const TPoint3D& a, const TPoint3D& b) { return std::atan2(b.y - a.y, b.x - a.x); }

double PlanDistance(const TPoint3D& a, const TPoint3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double DistanceToSegment(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared < ZeroLengthSquared)
        return PlanDistance(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return PlanDistance(p, TPoint3D{a.x + t * dx, a.y + t * dy, a.z});
}

bool IsOwnPreview(const TCADCanvas& canvas, TDrawTool tool)
{
    return canvas.IsPreviewActive() && canvas.PreviewTool == tool;
}

bool NonPlanUcsNormal(const TCADCanvas& canvas, TPoint3D& normal)
{
    normal = canvas.GetCurrentUcs().ZAxis;
    return std::abs(normal.x) > PlanAxisTolerance || std::abs(normal.y) > PlanAxisTolerance ||
           std::abs(normal.z - 1.0) > PlanAxisTolerance;
}

bool ParseIncludedAngle(const TCADCanvas& canvas, std::string_view text, double& angle)
{
    const int32_t units = canvas.AUnits() == aumSurveyor ? static_cast<int32_t>(aumDegrees) : canvas.AUnits();
    std::string typed(TrimBlanks(text));
    std::replace(typed.begin(), typed.end(), ',', '.');
    return TryParseAngle(typed, units, 0, angle);
}

bool CtrlHeldNow() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

void ApplyCurrentProperties(const TCADCanvas& canvas, TDrawObject& obj)
{
    const TCADDrawingVars& vars = *canvas.DrawingVars;
    obj.color = vars.CurrentColor();
    obj.lineWidth = canvas.CurrentLineWidth();
    vars.ApplyCurrentLinetype(&obj);
    if (TLayer* layer = vars.CurrentLayer())
        obj.SetLayer(layer);
}

void ApplyUcsNormalAndCurrentProperties(const TCADCanvas& canvas, TCADPolyline& polyline)
{
    TPoint3D normal;
    if (NonPlanUcsNormal(canvas, normal))
        polyline.SetNormal(normal);
    ApplyCurrentProperties(canvas, polyline);
}

TDrawObject* AddWithCurrentProperties(TCADCanvas& canvas, std::unique_ptr<TDrawObject> obj)
{
    ApplyCurrentProperties(canvas, *obj);
    return canvas.AddObject(std::move(obj));
}

} // namespace ordax
