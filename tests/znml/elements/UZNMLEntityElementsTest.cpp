// The DOM entity element dispatch: every kind the writer names is read back
// as an object of its class with its common attributes; an object of a class
// without a kind, and an element whose type no reader takes, are reported
// with one warning line instead of vanishing in silence.

#include "znml/elements/UZNMLEntityElements.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UEntityRegistry.h"
#include "core/model/ULayers.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "znml/elements/UZNMLWarnings.h"

#include "support/ZNMLElementTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace ordax {
namespace {

std::unique_ptr<TDrawObject> NewOfKind(std::string_view type, TCADCanvas* canvas)
{
    if (type == "3DPolyline")
        return std::make_unique<TCAD3DPolyline>(canvas);
    return CreateEntityByTypeName(std::string(type), canvas);
}

int64_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(ZNMLEntityElements, EveryKindTheWriterNamesReadsBackAsItsClass)
{
    TCADCanvas canvas;
    TLayer* kerbs = canvas.EnsureLayer("Kerbs");
    for (const TZNMLDomEntityKind& kind : ZNMLDomEntityKinds()) {
        SCOPED_TRACE(std::string(kind.Type));
        std::unique_ptr<TDrawObject> object = NewOfKind(kind.Type, &canvas);
        ASSERT_NE(object, nullptr);
        object->color = 0x336699;
        object->SetLayer(kerbs);
        object->SetHandle("2F");
        pugi::xml_document doc;
        WriteEntityElement(doc.append_child("Entities"), *object);
        pugi::xml_document back;
        const pugi::xml_node element = test::ThroughText(doc, back).first_child();
        EXPECT_STREQ(element.name(), "Entity");
        EXPECT_EQ(std::string_view(element.attribute("type").value()), kind.Type);
        testing::internal::CaptureStderr();
        std::unique_ptr<TDrawObject> read = ReadCompleteEntityElement(element, &canvas);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(typeid(*read), typeid(*object));
        EXPECT_EQ(read->color, 0x336699);
        EXPECT_EQ(read->GetLayer(), kerbs);
        EXPECT_EQ(read->handle, "2F");
    }
}

TEST(ZNMLEntityElements, ObjectOfAClassWithoutAKindIsWrittenAsUnknownAndReportedOnReading)
{
    TCADCanvas canvas;
    std::unique_ptr<TDrawObject> solid = CreateEntityByTypeName("Solid", &canvas);
    ASSERT_NE(solid, nullptr);
    solid->SetHandle("A1");
    pugi::xml_document doc;
    WriteEntityElement(doc.append_child("Entities"), *solid);
    const pugi::xml_node element = doc.first_child().first_child();
    EXPECT_STREQ(element.attribute("type").value(), "Unknown");
    EXPECT_STREQ(element.attribute("handle").value(), "A1");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadCompleteEntityElement(element, &canvas), nullptr);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning.rfind(ZNMLWarningPrefix, 0), 0u) << warning;
    EXPECT_NE(warning.find("\"Unknown\""), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"A1\""), std::string::npos) << warning;
    EXPECT_EQ(LineCount(warning), 1);
}

// Type texts are compared exactly; what the file holds cannot break the
// warning over several lines.
TEST(ZNMLEntityElements, TypesNoReaderTakesGiveNoObjectAndOneWarningLineEach)
{
    const char* const elements[] = {R"(<Entity type="line"/>)", R"(<Entity/>)", R"(<Entity type=""/>)",
                                    R"(<Entity type="TunnelSectionLine" handle="x&#10;y"/>)",
                                    "<Entity type=\"Li&#10;ne\"/>"};
    for (const char* text : elements) {
        SCOPED_TRACE(text);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text));
        testing::internal::CaptureStderr();
        EXPECT_EQ(ReadEntityElement(doc.first_child(), nullptr), nullptr);
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warning.rfind(ZNMLWarningPrefix, 0), 0u) << warning;
        EXPECT_EQ(LineCount(warning), 1) << warning;
    }
}

} // namespace
} // namespace ordax
