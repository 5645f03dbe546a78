// The preview picture of a saved drawing: its element, where it stands in
// the head, and the picture of a view that was never painted.

#include "znml/elements/UZNMLThumbnail.h"

#include "canvas/UCADCanvas.h"
#include "core/render/UGraphics.h"
#include "znml/document/UZNMLDocumentWriter.h"

#include "support/TempFolderTesting.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

namespace ordax {
namespace {

QImage DecodedThumbnail(pugi::xml_node element)
{
    const QByteArray png = QByteArray::fromBase64(QByteArray(element.text().get()));
    return QImage::fromData(png, "PNG");
}

TEST(ZNMLThumbnail, ViewNeverPaintedGivesAPictureOfTheBackground)
{
    TCADCanvas canvas;
    const TColor background = 0x204080;
    canvas.SetBackgroundColor(background);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("ZNMLDocument");
    WriteZNMLThumbnail(root, canvas);

    const pugi::xml_node element = root.child("Thumbnail");
    ASSERT_TRUE(element);
    EXPECT_STREQ(element.attribute("format").value(), "png");
    EXPECT_STREQ(element.attribute("width").value(), "256");
    EXPECT_STREQ(element.attribute("height").value(), "192");
    const std::string text = element.text().get();
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos) << "Base64 without line breaks";
    const QImage picture = DecodedThumbnail(element);
    ASSERT_EQ(picture.size(), QSize(256, 192));
    for (const QPoint corner : {QPoint(0, 0), QPoint(255, 0), QPoint(128, 96), QPoint(255, 191)}) {
        SCOPED_TRACE(corner.x());
        EXPECT_EQ(picture.pixelColor(corner).rgb(), ToQColor(background).rgb());
    }
}

class ZNMLThumbnailInDocument : public test::TempFolderTest {};

TEST_F(ZNMLThumbnailInDocument, ThumbnailFollowsTheSettingsAndPrecedesTheTemplate)
{
    TCADCanvas canvas;
    canvas.TemplateDescription = "Site plan";
    WriteZNMLDocument(canvas, PathOf("plan.znxml"));
    const std::string text = ReadBytes(PathOf("plan.znxml"));
    const size_t settings = text.find("<Settings");
    const size_t thumbnail = text.find("<Thumbnail");
    const size_t templateHeader = text.find("<Template");
    ASSERT_NE(settings, std::string::npos);
    ASSERT_NE(thumbnail, std::string::npos);
    ASSERT_NE(templateHeader, std::string::npos);
    EXPECT_LT(settings, thumbnail);
    EXPECT_LT(thumbnail, templateHeader);
    EXPECT_EQ(text.find("<Thumbnail", thumbnail + 1), std::string::npos);
}

} // namespace
} // namespace ordax
