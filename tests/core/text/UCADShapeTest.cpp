#include "core/text/UCADShape.h"

#include "core/model/UDXFWriter.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "core/render/UCADRenderContext.h"
#include "core/text/USHXShapeRegistry.h"
#include "support/DXFTextLines.h"
#include "support/GeometryExpect.h"
#include "support/RecordingContext.h"
#include "support/SHXTestFiles.h"
#include "support/ShxServicesScope.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr double Pi = std::numbers::pi;

// Records polygons too, with the brush they were filled with.
class TPolygonRecorder : public test::TRecordingContext {
public:
    std::vector<std::vector<TPoint>> Polygons;
    std::vector<TBrushStyle> PolygonBrushes;

    void Polygon(std::span<const TPoint> points) override
    {
        Polygons.emplace_back(points.begin(), points.end());
        PolygonBrushes.push_back(Brush().Style);
    }
};

// The process's shape services, and a shape file of this suite with a flat
// stroke and a single point.
class ShapeTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Services = new test::TShxServicesScope;
        Folder = new QTemporaryDir;
        const std::string path = Folder->filePath("pipeshapes.shx").toStdString();
        test::WriteSHXFile(path, test::SHXShapeFile({{1, "PIPEFLAT", {0x10, 0}}, {2, "PIPEDOT", {0}}}));
        ShapeRegistry()->LoadFile(path);
    }
    static void TearDownTestSuite()
    {
        delete Folder;
        delete Services;
    }

    // World -5..5 on 1000 pixels: screen (500 + 100 x, 500 - 100 y).
    ShapeTest()
    {
        View.Left = -5;
        View.Right = 5;
        View.Bottom = -5;
        View.Top = 5;
        View.ScaleX = 100;
        View.ScaleY = 100;
    }

    // The drawn strokes of the shape as pixel segments.
    std::vector<test::TRecordedSegment> Strokes(TCADShape& shape)
    {
        Context.Segments.clear();
        shape.Draw(Context, View);
        return Context.Segments;
    }

    static inline test::TShxServicesScope* Services = nullptr;
    static inline QTemporaryDir* Folder = nullptr;
    TViewportParams View;
    TPolygonRecorder Context;
};

void ExpectSegment(const test::TRecordedSegment& s, int x1, int y1, int x2, int y2)
{
    EXPECT_EQ(s.From.X, x1);
    EXPECT_EQ(s.From.Y, y1);
    EXPECT_EQ(s.To.X, x2);
    EXPECT_EQ(s.To.Y, y2);
}

void ExpectPolygon(const std::vector<TPoint>& actual, const std::vector<TPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].X, expected[i].X) << "corner " << i;
        EXPECT_EQ(actual[i].Y, expected[i].Y) << "corner " << i;
    }
}

TEST_F(ShapeTest, BuiltinBoxIsDrawnScaledToSize)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        TCanvasRC rc(canvas);
        TViewportParams vp; // world 0..10 on 100 pixels
        vp.Right = 10;
        vp.Top = 10;
        vp.ScaleX = 10;
        vp.ScaleY = 10;
        TCADShape box(nullptr, TPoint3D{5, 5, 0});
        box.ShapeName = "BOX";
        box.Size = 4; // the unit square's height 1 becomes 4
        box.color = 0x0000FF;
        box.DrawAnnotative(rc, vp);
    }
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(50, 70), red); // bottom edge, y = 3
    EXPECT_EQ(image.pixel(50, 30), red); // top edge, y = 7
    EXPECT_EQ(image.pixel(30, 50), red);
    EXPECT_EQ(image.pixel(70, 50), red);
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(25, 50), qRgb(0, 0, 0));
}

TEST_F(ShapeTest, StrokesFollowSizeRotationWidthAndOblique)
{
    TCADShape shape(nullptr, TPoint3D{0, 0, 0});
    shape.ShapeName = "ZIG"; // (0, 0), (0.5, 1), (1, 0): height 1
    auto zig = Strokes(shape);
    ASSERT_EQ(zig.size(), 2u);
    ExpectSegment(zig[0], 500, 500, 550, 400);
    ExpectSegment(zig[1], 550, 400, 600, 500);

    shape.Rotation = 90; // (x, y) becomes (-y, x)
    zig = Strokes(shape);
    ASSERT_EQ(zig.size(), 2u);
    ExpectSegment(zig[0], 500, 500, 400, 450);
    ExpectSegment(zig[1], 400, 450, 500, 400);

    shape.Rotation = 0;
    shape.WidthFactor = 2;
    shape.Size = 2;
    zig = Strokes(shape);
    ASSERT_EQ(zig.size(), 2u);
    ExpectSegment(zig[1], 700, 300, 900, 500);

    shape.WidthFactor = 0; // unstretched
    zig = Strokes(shape);
    ASSERT_EQ(zig.size(), 2u);
    ExpectSegment(zig[1], 600, 300, 700, 500);

    // TRACK1 runs from (0, -1) to (0, 1); leaning right by tan 30 per unit up.
    TCADShape track(nullptr, TPoint3D{0, 0, 0});
    track.ShapeName = "TRACK1";
    track.Size = 2;
    track.Oblique = 30;
    const auto lean = Strokes(track);
    ASSERT_EQ(lean.size(), 1u);
    const double t = std::tan(Pi / 6);
    ExpectSegment(lean[0], RoundToPixel(500 - 100 * t), 600, RoundToPixel(500 + 100 * t), 400);
    ASSERT_FALSE(Context.Moves.empty());
    EXPECT_EQ(Context.Moves.back().X, lean[0].From.X);
}

TEST_F(ShapeTest, ShapesAreFoundByNameThenByNumber)
{
    TCADShape shape(nullptr, TPoint3D{1, 1, 0});
    shape.ShapeNumber = 132; // BOX among the built-in shapes
    EXPECT_EQ(Strokes(shape).size(), 4u);

    shape.ShapeName = "NOSUCHSHAPE"; // falls back to the number
    EXPECT_EQ(Strokes(shape).size(), 4u);

    shape.ShapeName = "PIPEFLAT";
    shape.ShapeFile = "PipeShapes"; // the suite's file, found by its key
    shape.Size = 3;
    const auto flat = Strokes(shape);
    ASSERT_EQ(flat.size(), 1u);
    // Flat: its width, 1, becomes Size.
    ExpectSegment(flat[0], 600, 400, 900, 400);
    EXPECT_TRUE(Context.Polygons.empty());
}

TEST_F(ShapeTest, MissingOrSinglePointShapeDrawsTheDiamondMarker)
{
    TCADShape shape(nullptr, TPoint3D{0, 0, 0});
    shape.ShapeName = "PIPEDOT";
    shape.ShapeFile = "pipeshapes.shx";
    shape.Size = 2;
    const auto diagonals = Strokes(shape);
    ASSERT_EQ(Context.Polygons.size(), 1u);
    EXPECT_EQ(Context.PolygonBrushes[0], TBrushStyle::bsClear);
    const std::vector<TPoint> diamond{{600, 500}, {500, 400}, {400, 500}, {500, 600}};
    ExpectPolygon(Context.Polygons[0], diamond);
    ASSERT_EQ(diagonals.size(), 2u);
    ExpectSegment(diagonals[0], 600, 500, 400, 500);
    ExpectSegment(diagonals[1], 500, 400, 500, 600);

    // Width factor 0 collapses it to its vertical diagonal.
    TCADShape missing(nullptr, TPoint3D{0, 0, 0});
    missing.ShapeName = "NOSUCHSHAPE";
    missing.ShapeNumber = 999;
    missing.WidthFactor = 0;
    missing.Size = 0; // half-diagonal 0.5
    Context.Polygons.clear();
    const auto collapsed = Strokes(missing);
    ASSERT_EQ(Context.Polygons.size(), 1u);
    const std::vector<TPoint> line{{500, 500}, {500, 450}, {500, 500}, {500, 550}};
    ExpectPolygon(Context.Polygons[0], line);
    ASSERT_EQ(collapsed.size(), 2u);
    ExpectSegment(collapsed[1], 500, 450, 500, 550);
}

TEST_F(ShapeTest, DrawsInTheEffectiveColourWithAThinSolidPen)
{
    TLayer layer("Pipes");
    layer.color = 0x00FF00;
    TCADShape shape(nullptr, TPoint3D{0, 0, 0});
    shape.ShapeName = "BOX";
    shape.SetLayer(&layer);
    shape.lineWidth = 211;
    Context.ShowLineweights = true;
    Context.Pen().Style = TPenStyle::psDash;
    shape.DrawAnnotative(Context, View);
    EXPECT_EQ(Context.Pen().Color, 0x00FF00);
    EXPECT_EQ(Context.Pen().Width, 1);
    EXPECT_EQ(Context.Pen().Style, TPenStyle::psSolid);
    shape.SetLayer(nullptr);
}

// ---- Transforms ------------------------------------------------------------------

struct TransformCase {
    const char* Name;
    std::function<void(TCADShape&)> Apply;
    TPoint3D Insert;
    double Size;
    double Rotation;
};

class ShapeTransformTest : public testing::TestWithParam<TransformCase> {};

TEST_P(ShapeTransformTest, MovesTheInsertionAndTurnsAndScalesTheSymbol)
{
    TCADShape shape(nullptr, TPoint3D{2, 1, 0});
    shape.Size = 2;
    shape.Rotation = 30;
    GetParam().Apply(shape);
    ExpectPointNear(shape.GetInsertPoint(), GetParam().Insert);
    EXPECT_NEAR(shape.Size, GetParam().Size, 1e-9);
    EXPECT_NEAR(shape.Rotation, GetParam().Rotation, 1e-9);
    // The bounds follow the new insertion point and size.
    EXPECT_NEAR(shape.Bounds.Max.x, GetParam().Insert.x + GetParam().Size, 1e-9);
}

TMatrix Linear(double m00, double m01, double m10, double m11)
{
    TMatrix m = IdentityMatrix;
    m.m[0][0] = m00;
    m.m[0][1] = m01;
    m.m[1][0] = m10;
    m.m[1][1] = m11;
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Shape, ShapeTransformTest,
    testing::Values(
        TransformCase{"Move", [](TCADShape& s) { s.Move(TPoint3D{3, 4, 0}); }, {5, 5, 0}, 2, 30},
        TransformCase{"RotateQuarter", [](TCADShape& s) { s.Rotate(TPoint3D{0, 0, 0}, Pi / 2); }, {-1, 2, 0}, 2, 120},
        TransformCase{"ScaleAboutPoint", [](TCADShape& s) { s.Scale(TPoint3D{1, 1, 0}, 3); }, {4, 1, 0}, 6, 30},
        TransformCase{"ScaleNegative", [](TCADShape& s) { s.Scale(TPoint3D{0, 0, 0}, -1); }, {-2, -1, 0}, 2, 210},
        TransformCase{"MirrorAboutYAxis", [](TCADShape& s) { s.TransformBy(Linear(-1, 0, 0, 1)); }, {-2, 1, 0}, 2,
                      150},
        TransformCase{"MatrixTurnAndDouble", [](TCADShape& s) { s.TransformBy(Linear(0, -2, 2, 0)); }, {-2, 4, 0},
                      4, 120},
        TransformCase{"MappedTurnAndDouble",
                      [](TCADShape& s) {
                          s.TransformPoints([](const TPoint3D& p) { return TPoint3D{-2 * p.y, 2 * p.x, p.z}; }, 2,
                                            Pi / 2);
                      },
                      {-2, 4, 0}, 4, 120}),
    [](const testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.Name); });

// ---- Bounds, copies, snapshots ------------------------------------------------------

TEST(ShapeEntity, BoundsAreTheSizeAroundTheInsertionPoint)
{
    TCADShape shape(nullptr, TPoint3D{5, 5, 1});
    ExpectPointNear(shape.Bounds.Min, {4, 4, 1}); // the default size 1
    shape.Size = 2;
    shape.RecalcBounds();
    ExpectPointNear(shape.Bounds.Min, {3, 3, 1});
    ExpectPointNear(shape.Bounds.Max, {7, 7, 1});
    shape.Size = 0;
    shape.SetInsertPoint(TPoint3D{1, 1, 0});
    ExpectPointNear(shape.Bounds.Min, {0, 0, 0});
    ExpectPointNear(shape.Bounds.Max, {2, 2, 0});
    EXPECT_EQ(shape.PointCount(), 1);

    TCADShape empty(nullptr);
    ExpectPointNear(empty.GetInsertPoint(), {0, 0, 0});
    empty.SetInsertPoint(TPoint3D{4, 0, 0});
    EXPECT_EQ(empty.PointCount(), 1);
    ExpectPointNear(empty.Bounds.Max, {5, 1, 0});
}

TEST(ShapeEntity, RegisteredUnderShapeWithTheDefaults)
{
    const std::unique_ptr<TDrawObject> made = CreateEntityByTypeName("shape", nullptr);
    auto* shape = dynamic_cast<TCADShape*>(made.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetTypeName(), "SHAPE");
    EXPECT_EQ(shape->Size, 1);
    EXPECT_EQ(shape->WidthFactor, 1);
    EXPECT_EQ(shape->Rotation, 0);
    EXPECT_EQ(shape->PointCount(), 0);
    EXPECT_FALSE(shape->HitTestInterior(TPoint3D{0, 0, 0}));
    EXPECT_TRUE(shape->IsPickableInside());
}

// Every own field of the symbol away from its default.
void SetSymbol(TCADShape& shape)
{
    shape.Size = 2.5;
    shape.Rotation = 45;
    shape.WidthFactor = 1.5;
    shape.Oblique = 15;
    shape.ShapeNumber = 7;
    shape.ShapeName = "PIPE";
    shape.ShapeFile = "pipes.shx";
}

void ExpectSymbol(const TCADShape& shape)
{
    EXPECT_EQ(shape.Size, 2.5);
    EXPECT_EQ(shape.Rotation, 45);
    EXPECT_EQ(shape.WidthFactor, 1.5);
    EXPECT_EQ(shape.Oblique, 15);
    EXPECT_EQ(shape.ShapeNumber, 7);
    EXPECT_EQ(shape.ShapeName, "PIPE");
    EXPECT_EQ(shape.ShapeFile, "pipes.shx");
}

TEST(ShapeEntity, CloneCopiesTheSymbolAndTheCommonProperties)
{
    TLayer layer("Pipes");
    TCADShape shape(nullptr, TPoint3D{1, 2, 3});
    SetSymbol(shape);
    shape.color = 0x123456;
    shape.SetLayer(&layer);
    const std::unique_ptr<TDrawObject> copy = shape.Clone();
    auto* clone = dynamic_cast<TCADShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ExpectPointNear(clone->GetInsertPoint(), {1, 2, 3});
    ExpectSymbol(*clone);
    EXPECT_EQ(clone->color, 0x123456);
    EXPECT_EQ(clone->GetLayer(), &layer);
    ExpectPointNear(clone->Bounds.Max, {3.5, 4.5, 3});
    clone->SetLayer(nullptr);
    shape.SetLayer(nullptr);
}

TEST(ShapeEntity, SnapshotRestoresTheWholeSymbol)
{
    TCADShape shape(nullptr, TPoint3D{1, 2, 0});
    SetSymbol(shape);
    std::stringstream before;
    shape.SaveState(before);

    shape.Move(TPoint3D{10, 0, 0});
    shape.Size = 5;
    shape.Rotation = 90;
    shape.WidthFactor = 3;
    shape.Oblique = 0;
    shape.ShapeNumber = 4;
    shape.ShapeName = "OTHER";
    shape.ShapeFile.clear();
    shape.LoadState(before);

    ExpectPointNear(shape.GetInsertPoint(), {1, 2, 0});
    ExpectSymbol(shape);
    ExpectPointNear(shape.Bounds.Min, {-1.5, -0.5, 0});

    // A snapshot cut short leaves an error, not garbage.
    std::string bytes = before.str();
    bytes.resize(bytes.size() - 3);
    std::stringstream cut(bytes);
    EXPECT_ANY_THROW(shape.LoadState(cut));
}

// ---- DXF ------------------------------------------------------------------------------

std::vector<std::string> WrittenDXF(TCADShape& shape)
{
    std::ostringstream out;
    TDXFAsciiWriter writer(out);
    shape.WriteDXF(writer);
    return test::DXFTextLines(out.str());
}

TEST(ShapeEntity, WritesTheDXFGroupsInOrderWithItsColour)
{
    TLayer layer("Pipes");
    TCADShape shape(nullptr, TPoint3D{1, 2.5, -3});
    shape.SetHandle("2A");
    shape.SetLayer(&layer);
    shape.customLt = "DASHED";
    shape.lineWidth = 50;
    SetSymbol(shape);
    shape.color = 0x0000FF;
    const std::vector<std::string> expected{
        "  0", "SHAPE", "  5", "2A", "330", "1F", "100", "AcDbEntity", "  8", "Pipes", "  6", "DASHED",
        " 62", "1", "420", "16711680", "370", "50", "100", "AcDbShape", " 10", "1", " 20", "2.5", " 30", "-3", " 40", "2.5", "  2", "PIPE",
        " 50", "45", " 41", "1.5", " 51", "15"};
    EXPECT_EQ(WrittenDXF(shape), expected);
    shape.SetLayer(nullptr);
}

TEST(ShapeEntity, DXFLeavesOutWhatIsAtItsDefaultAndTakesAHandleWhenItHasNone)
{
    TCADShape shape(nullptr, TPoint3D{0, 0, 0});
    shape.ownerHandle = "1A";
    shape.ShapeNumber = 132;
    shape.WidthFactor = 1.0000000001;
    shape.Oblique = 1e-10;
    const std::vector<std::string> expected{
        "  0", "SHAPE", "  5", "1", "330", "1A", "100", "AcDbEntity", "  8", "0", "100", "AcDbShape",
        " 10", "0", " 20", "0", " 30", "0", " 40", "1", "  2", "132", " 50", "0"};
    EXPECT_EQ(WrittenDXF(shape), expected);
}

} // namespace
} // namespace ordax
