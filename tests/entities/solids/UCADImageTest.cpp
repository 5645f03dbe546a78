#include "entities/solids/UCADImage.h"

#include "core/model/UEntityRegistry.h"
#include "core/model/UEntityStream.h"
#include "platform/UAsyncCalls.h"
#include "support/EntityTesting.h"
#include "support/GeometryExpect.h"
#include "support/RasterSurface.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace ordax {
namespace {

using test::ExpectPointNear;

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Grey = 0x808080;

class ImageEntity : public ::testing::Test {
protected:
    QTemporaryDir Dir;

    std::string PathOf(const char* name) const { return (Dir.path() + "/" + name).toStdString(); }

    // A picture whose top half is blue and bottom half red.
    std::string WritePicture(const char* name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        const std::string path = PathOf(name);
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    std::string WriteBytes(const char* name, const QByteArray& bytes)
    {
        const std::string path = PathOf(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The picture of WritePicture placed at a width and decoded.
    void PlaceLoaded(TCADImage& image, const char* name, int pixelWidth, int pixelHeight, double width,
                     const TPoint3D& insertion)
    {
        image.SetImagePath(WritePicture(name, pixelWidth, pixelHeight));
        image.SetWorldWidth(width);
        image.SetPoint(0, insertion);
        image.EnsureBitmap();
        ASSERT_NE(image.GetBitmap(), nullptr);
    }

    // On the ten-pixel view (world 0..10 on 100 x 100 pixels).
    static TColor DrawnAt(TCADImage& image, int x, int y)
    {
        test::TRasterSurface surface(100, 100);
        image.Draw(*surface.Context, test::TenPixelView());
        return surface.PixelColor(x, y);
    }
};

// ---- Path, pixel size and world size --------------------------------------------------------

TEST_F(ImageEntity, PathReadsThePixelSizeAndTheHeightFollowsTheAspect)
{
    TCADImage image(nullptr);
    ExpectPointNear(image.GetPoint(0), {0, 0, 0});
    image.SetImagePath(WritePicture("a.png", 200, 100));
    EXPECT_EQ(image.PixelWidth, 200);
    EXPECT_EQ(image.PixelHeight, 100);
    EXPECT_EQ(image.GetBitmap(), nullptr) << "the picture is not decoded by setting the path";
    image.SetWorldWidth(10);
    EXPECT_DOUBLE_EQ(image.WorldWidth, 10);
    EXPECT_DOUBLE_EQ(image.WorldHeight, 5);

    // A missing file keeps the size the previous file gave.
    image.SetImagePath(PathOf("missing.png"));
    EXPECT_EQ(image.PixelWidth, 200);
    EXPECT_EQ(image.PixelHeight, 100);
}

TEST_F(ImageEntity, WidthWithoutAPixelSizeLeavesTheHeight)
{
    TCADImage image(nullptr);
    image.WorldHeight = 3;
    image.SetWorldWidth(7);
    EXPECT_DOUBLE_EQ(image.WorldWidth, 7);
    EXPECT_DOUBLE_EQ(image.WorldHeight, 3);
}

TEST_F(ImageEntity, CornersAndBoundsFollowTheRotation)
{
    TCADImage image(nullptr);
    image.WorldWidth = 10;
    image.WorldHeight = 5;
    image.Rotation = 90;
    image.SetPoint(0, {100, 200, 3});
    TPoint3DArray corners;
    image.GetCorners(corners);
    ASSERT_EQ(corners.size(), 5u);
    ExpectPointNear(corners[0], {100, 200, 3});
    ExpectPointNear(corners[1], {100, 210, 3});
    ExpectPointNear(corners[2], {95, 210, 3});
    ExpectPointNear(corners[3], {95, 200, 3});
    ExpectPointNear(corners[4], {100, 200, 3});
    ExpectPointNear(image.Bounds.Min, {95, 200, 3});
    ExpectPointNear(image.Bounds.Max, {100, 210, 3});
    TPoint3DArray outline;
    image.GetOutlinePoints(outline);
    EXPECT_EQ(outline.size(), 5u);
}

TEST_F(ImageEntity, RotationIsTurnedOnlyBetweenWholeTurns)
{
    TCADImage image(nullptr);
    for (const double r : {0.0, 360.0, 1e-10, -720.0})
        EXPECT_FALSE((image.Rotation = r, image.IsRotated())) << r;
    for (const double r : {0.001, 90.0, -45.0, 359.0})
        EXPECT_TRUE((image.Rotation = r, image.IsRotated())) << r;
}

// ---- Grips and transforms ---------------------------------------------------------------------

TEST_F(ImageEntity, FarCornerGripSetsTheWidthWhoseDiagonalReachesIt)
{
    TCADImage image(nullptr);
    image.SetImagePath(WritePicture("g.png", 200, 100));
    image.SetWorldWidth(2);
    image.SetPoint(0, {1, 1, 0});
    TPoint3DArray grips;
    image.GetGripPoints(grips);
    ASSERT_EQ(grips.size(), 2u);
    ExpectPointNear(grips[1], {3, 2, 0});

    // Distance 4·√5 along (2, 1): the corner of an 8 x 4 frame.
    image.MoveGripPoint(1, {9, 5, 0});
    EXPECT_NEAR(image.WorldWidth, 8, 1e-9);
    EXPECT_NEAR(image.WorldHeight, 4, 1e-9);
    EXPECT_NEAR(image.Rotation, 0, 1e-12);

    image.MoveGripPoint(0, {-1, -2, 4});
    ExpectPointNear(image.GetPoint(0), {-1, -2, 4});
    EXPECT_NEAR(image.WorldWidth, 8, 1e-9);
    ExpectPointNear(image.Bounds.Max, {7, 2, 4});

    // A grip dropped on the insertion point and an unknown grip change nothing.
    image.MoveGripPoint(1, {-1, -2, 0});
    image.MoveGripPoint(7, {50, 50, 0});
    EXPECT_NEAR(image.WorldWidth, 8, 1e-9);
    ExpectPointNear(image.GetPoint(0), {-1, -2, 4});
}

TEST_F(ImageEntity, TransformsCarryWidthHeightAndRotation)
{
    TCADImage image(nullptr);
    image.WorldWidth = 4;
    image.WorldHeight = 2;
    image.SetPoint(0, {1, 0, 0});

    image.Rotate({0, 0, 0}, std::numbers::pi / 2);
    ExpectPointNear(image.GetPoint(0), {0, 1, 0});
    EXPECT_NEAR(image.Rotation, 90, 1e-9);
    ExpectPointNear(image.Bounds.Min, {-2, 1, 0});
    ExpectPointNear(image.Bounds.Max, {0, 5, 0});

    // Scaling by a negative factor keeps the picture's size positive.
    image.Scale({0, 0, 0}, -2);
    ExpectPointNear(image.GetPoint(0), {0, -2, 0});
    EXPECT_DOUBLE_EQ(image.WorldWidth, 8);
    EXPECT_DOUBLE_EQ(image.WorldHeight, 4);

    image.Move({1, 1, 1});
    ExpectPointNear(image.GetPoint(0), {1, -1, 1});
    EXPECT_DOUBLE_EQ(image.WorldWidth, 8);

    // A mapping with a signed factor and a turn: the size takes the sign.
    image.TransformPoints([](const TPoint3D& p) { return TPoint3D{-p.x, p.y, p.z}; }, -0.5, std::numbers::pi);
    ExpectPointNear(image.GetPoint(0), {-1, -1, 1});
    EXPECT_DOUBLE_EQ(image.WorldWidth, -4);
    EXPECT_DOUBLE_EQ(image.WorldHeight, -2);
    EXPECT_NEAR(image.Rotation, 270, 1e-9);
}

// ---- Copy, snapshot, registry -------------------------------------------------------------------

TEST_F(ImageEntity, CloneCopiesPlacementButNotThePicture)
{
    TCADImage image(nullptr);
    image.SetImagePath(WritePicture("c.png", 20, 10));
    image.SetWorldWidth(6);
    image.Rotation = 30;
    image.Opacity = 128;
    image.ShowImage = false;
    image.color = Red;
    image.SetPoint(0, {1, 2, 3});
    image.EnsureBitmap();
    ASSERT_NE(image.GetBitmap(), nullptr);

    const std::unique_ptr<TDrawObject> copy = image.Clone();
    auto* clone = dynamic_cast<TCADImage*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ImagePath, image.ImagePath);
    ExpectPointNear(clone->GetPoint(0), {1, 2, 3});
    EXPECT_DOUBLE_EQ(clone->WorldWidth, 6);
    EXPECT_DOUBLE_EQ(clone->WorldHeight, 3);
    EXPECT_DOUBLE_EQ(clone->Rotation, 30);
    EXPECT_EQ(clone->Opacity, 128);
    EXPECT_FALSE(clone->ShowImage);
    EXPECT_EQ(clone->PixelWidth, 20);
    EXPECT_EQ(clone->color, Red);
    ExpectPointNear(clone->Bounds.Min, image.Bounds.Min);
    ExpectPointNear(clone->Bounds.Max, image.Bounds.Max);
    EXPECT_EQ(clone->GetBitmap(), nullptr);

    clone->Move({5, 0, 0});
    clone->WorldWidth = 1;
    ExpectPointNear(image.GetPoint(0), {1, 2, 3});
    EXPECT_DOUBLE_EQ(image.WorldWidth, 6);
}

TEST_F(ImageEntity, SnapshotRestoresPlacementAndPath)
{
    const std::string first = WritePicture("s1.png", 40, 10);
    const std::string second = WritePicture("s2.png", 10, 40);
    TCADImage image(nullptr);
    image.SetImagePath(first);
    image.SetWorldWidth(8);
    image.Rotation = 15;
    image.Opacity = 77;
    image.SetPoint(0, {2, 3, 0});
    std::stringstream state;
    image.SaveState(state);

    image.SetImagePath(second);
    image.SetWorldWidth(1);
    image.Rotation = 0;
    image.Opacity = 255;
    image.ShowImage = false;
    image.SetPoint(0, {0, 0, 0});
    image.LoadState(state);
    EXPECT_EQ(image.ImagePath, first);
    EXPECT_EQ(image.PixelWidth, 40) << "the restored path is set again and its size read";
    EXPECT_DOUBLE_EQ(image.WorldWidth, 8);
    EXPECT_DOUBLE_EQ(image.WorldHeight, 2);
    EXPECT_DOUBLE_EQ(image.Rotation, 15);
    EXPECT_EQ(image.Opacity, 77);
    EXPECT_TRUE(image.ShowImage);
    ExpectPointNear(image.GetPoint(0), {2, 3, 0});
    const double r = 15 * std::numbers::pi / 180;
    ExpectPointNear(image.Bounds.Min, {2 - 2 * std::sin(r), 3, 0});
    ExpectPointNear(image.Bounds.Max, {2 + 8 * std::cos(r), 3 + 8 * std::sin(r) + 2 * std::cos(r), 0});

    // A snapshot that ends early leaves the image as it was.
    std::stringstream full;
    image.SaveState(full);
    const std::string bytes = full.str();
    std::stringstream truncated(bytes.substr(0, bytes.size() - 3));
    image.WorldWidth = 99;
    image.SetPoint(0, {7, 7, 7});
    EXPECT_THROW(image.LoadState(truncated), EReadError);
    EXPECT_DOUBLE_EQ(image.WorldWidth, 99);
    ExpectPointNear(image.GetPoint(0), {7, 7, 7});
}

TEST_F(ImageEntity, RegisteredUnderItsTypeName)
{
    const std::unique_ptr<TDrawObject> made = CreateEntityByTypeName("Image", nullptr);
    ASSERT_NE(dynamic_cast<TCADImage*>(made.get()), nullptr);
    EXPECT_EQ(made->GetTypeName(), "Image");
    EXPECT_EQ(made->PointCount(), 1);
    EXPECT_TRUE(made->IsPickableInside());
}

TEST_F(ImageEntity, FadeIsTheOpacityTheOtherWayRound)
{
    TCADImage image(nullptr);
    struct TCase {
        int32_t Fade;
        uint8_t Opacity;
        int32_t FadeBack;
    };
    for (const TCase c : {TCase{50, 128, 50}, TCase{0, 255, 0}, TCase{100, 0, 100}, TCase{150, 0, 100},
                          TCase{-5, 255, 0}}) {
        SCOPED_TRACE(c.Fade);
        image.SetFade(c.Fade);
        EXPECT_EQ(image.Opacity, c.Opacity);
        EXPECT_EQ(image.GetFade(), c.FadeBack);
    }
}

TEST_F(ImageEntity, DXFRecordGivesItsColourAndThePlacementAsPixelVectors)
{
    TCADImage image(nullptr);
    image.SetImagePath(WritePicture("x.png", 200, 100));
    image.SetWorldWidth(10);
    image.SetPoint(0, {1, 2, 3});
    image.handle = "B2";
    image.color = 0xFF0000;
    image.customLt = "DOT";
    const std::vector<std::string> head = {
        "  0", "IMAGE", "  5", "B2", "100", "AcDbEntity", "  8", "0", "  6", "DOT", " 62", "5", "420", "255",
        "100", "AcDbRasterImage",
        " 10", "1", " 20", "2", " 30", "0",
        " 11", "0.05", " 21", "0", " 31", "0",
        " 12", "0", " 22", "0.05", " 32", "0",
        " 13", "200", " 23", "100"};
    std::vector<std::string> expected = head;
    expected.insert(expected.end(), {"340", "0", " 70", "3"});
    EXPECT_EQ(test::EntityDXFLines(image), expected);

    // With its definition written and some fade.
    image.ImageDefHandle = "C0";
    image.ImageDefReactorHandle = "C1";
    image.Opacity = 200;
    expected = head;
    expected.insert(expected.end(), {"340", "C0", "360", "C1", " 70", "3", "280", "0", "281", "50", "282", "50",
                                     "283", "22"});
    EXPECT_EQ(test::EntityDXFLines(image), expected);

    // Without a pixel size the vectors are the unit directions.
    TCADImage unsized(nullptr);
    unsized.WorldWidth = 4;
    unsized.WorldHeight = 2;
    unsized.Rotation = 90;
    const std::vector<std::string> lines = test::EntityDXFLines(unsized);
    ASSERT_GE(lines.size(), 28u);
    EXPECT_NEAR(std::stod(lines[17]), 0.0, 1e-12);
    EXPECT_EQ(lines[19], "1");
    EXPECT_EQ(lines[23], "-1");
    EXPECT_NEAR(std::stod(lines[25]), 0.0, 1e-12);
}

// ---- Loading ---------------------------------------------------------------------------------

TEST_F(ImageEntity, BrokenAndMissingFilesGiveNoPictureAndNoCrash)
{
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    const TCase cases[] = {
        {"garbage.png", QByteArray(300, '\x5a')},
        {"truncated.png", pngSignature + QByteArray("\0\0\0\rIHDR\0\0\x10\0", 16)},
        {"huge-header.png", pngSignature + QByteArray("\0\0\0\rIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff\x08\x02\0\0\0", 21)},
        {"empty.jpg", QByteArray()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADImage image(nullptr);
        image.SetImagePath(WriteBytes(c.Name, c.Bytes));
        image.SetWorldWidth(5);
        image.LoadPending();
        EXPECT_EQ(image.GetBitmap(), nullptr);
        EXPECT_TRUE(image.LoadFailed());
        // The failed image draws its placeholder and does not queue the
        // same load again.
        DrawnAt(image, 0, 0);
        EXPECT_EQ(PendingAsyncCalls(&image), 0);
    }

    // A missing file queues nothing and marks nothing: each draw looks for
    // it again, and once it is there the load starts.
    TCADImage missing(nullptr);
    missing.SetImagePath(PathOf("later.png"));
    missing.SetWorldWidth(5);
    DrawnAt(missing, 0, 0);
    EXPECT_EQ(PendingAsyncCalls(&missing), 0);
    EXPECT_FALSE(missing.LoadFailed());
    WritePicture("later.png", 20, 10);
    DrawnAt(missing, 0, 0);
    EXPECT_EQ(PendingAsyncCalls(&missing), 1);
    missing.LoadPending();
    ASSERT_NE(missing.GetBitmap(), nullptr);
    EXPECT_DOUBLE_EQ(missing.WorldHeight, 2.5);
}

TEST_F(ImageEntity, FirstDrawQueuesTheLoadOnce)
{
    TCADImage image(nullptr);
    image.SetImagePath(WritePicture("q.png", 20, 10));
    image.SetWorldWidth(4);
    DrawnAt(image, 0, 0);
    DrawnAt(image, 0, 0);
    EXPECT_EQ(PendingAsyncCalls(&image), 1);
    image.LoadPending();
    EXPECT_NE(image.GetBitmap(), nullptr);
    EXPECT_FALSE(image.LoadFailed());
}

TEST_F(ImageEntity, LargePicturesAreKeptWithinTheDecodeLimit)
{
    TCADImage image(nullptr);
    image.SetImagePath(WritePicture("wide.png", 5000, 10));
    image.EnsureBitmap();
    ASSERT_NE(image.GetBitmap(), nullptr);
    EXPECT_EQ(image.GetBitmap()->width(), 4096);
    EXPECT_EQ(image.GetBitmap()->height(), 8);
    EXPECT_EQ(image.PixelWidth, 5000);
    EXPECT_EQ(image.PixelHeight, 10);
}

TEST_F(ImageEntity, LoadedPictureGetsItsHeightFromTheAspect)
{
    TCADImage image(nullptr);
    image.ImagePath = WritePicture("h.png", 30, 10);
    image.WorldWidth = 6;
    image.EnsureBitmap();
    EXPECT_EQ(image.PixelWidth, 30);
    EXPECT_DOUBLE_EQ(image.WorldHeight, 2);
    EXPECT_NEAR(image.Bounds.Max.y, 2, 1e-12);
}

// ---- Drawing -------------------------------------------------------------------------------------

TEST_F(ImageEntity, LoadedPictureFillsItsFrameTheRightWayUp)
{
    TCADImage image(nullptr);
    PlaceLoaded(image, "d.png", 20, 10, 6, {2, 2, 0}); // 6 x 3: pixels x 20..80, y 50..80
    EXPECT_EQ(DrawnAt(image, 50, 56), Blue);
    EXPECT_EQ(DrawnAt(image, 50, 74), Red);
    EXPECT_EQ(DrawnAt(image, 50, 40), clWhite);
    EXPECT_EQ(DrawnAt(image, 10, 60), clWhite);

    // Turned half a turn about its insertion point the picture hangs below
    // and left of it, upside down.
    image.Rotation = 180;
    image.SetPoint(0, {8, 8, 0}); // pixels x 20..80, y 20..50
    EXPECT_EQ(DrawnAt(image, 50, 24), Red);
    EXPECT_EQ(DrawnAt(image, 50, 45), Blue);
    EXPECT_EQ(DrawnAt(image, 50, 60), clWhite);
    EXPECT_EQ(DrawnAt(image, 85, 35), clWhite);
}

TEST_F(ImageEntity, ZoomedFarInTheVisiblePartFillsTheView)
{
    TCADImage image(nullptr);
    // 200 x 100 from (-95, -45): red below y = 5, blue above.
    PlaceLoaded(image, "z.png", 20, 10, 200, {-95, -45, 0});
    // A whole turn draws as no turn at all.
    for (const double rotation : {0.0, 360.0}) {
        SCOPED_TRACE(rotation);
        image.Rotation = rotation;
        EXPECT_EQ(DrawnAt(image, 50, 80), Red);
        EXPECT_EQ(DrawnAt(image, 50, 20), Blue);
        EXPECT_EQ(DrawnAt(image, 2, 2), Blue);
    }
}

TEST_F(ImageEntity, RotatedPictureLeavesTheRestOfItsBoxUnpainted)
{
    TCADImage image(nullptr);
    PlaceLoaded(image, "r.png", 40, 40, 4, {5, 2, 0});
    image.Rotation = 45; // a diamond from (5, 2) up to (5, 7.66)
    EXPECT_EQ(DrawnAt(image, 50, 70), Red);
    EXPECT_EQ(DrawnAt(image, 50, 35), Blue);
    // The corners of the diamond's box lie outside the picture.
    EXPECT_EQ(DrawnAt(image, 24, 78), clWhite);
    EXPECT_EQ(DrawnAt(image, 76, 30), clWhite);
}

TEST_F(ImageEntity, PlaceholderShowsACrossedFrameUntilThePictureIsThere)
{
    TCADImage image(nullptr);
    image.WorldWidth = 6;
    image.WorldHeight = 4; // pixels x 20..80, y 40..80
    image.SetPoint(0, {2, 2, 0});
    // Ink on the bottom edge, and near the top-left corner where only the
    // diagonal runs (the label sits in the middle).
    const auto inkIn = [](test::TRasterSurface& surface, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                count += surface.Ink(x, y) ? 1 : 0;
        return count;
    };
    {
        test::TRasterSurface surface(100, 100);
        image.Draw(*surface.Context, test::TenPixelView());
        EXPECT_GT(inkIn(surface, 20, 80, 80, 80), 20);
        EXPECT_GT(inkIn(surface, 23, 42, 32, 50), 3);
        EXPECT_EQ(surface.PixelColor(21, 80), Grey);
    }
    // Hidden, without a path: the frame alone.
    image.ShowImage = false;
    {
        test::TRasterSurface surface(100, 100);
        image.Draw(*surface.Context, test::TenPixelView());
        EXPECT_GT(inkIn(surface, 20, 80, 80, 80), 20);
        EXPECT_EQ(inkIn(surface, 23, 42, 77, 78), 0);
    }
}

} // namespace
} // namespace ordax
