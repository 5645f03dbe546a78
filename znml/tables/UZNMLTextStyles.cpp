#include "znml/tables/UZNMLTextStyles.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADTextStyle.h"
#include "znml/elements/UZNMLValues.h"

#include <memory>

namespace ordax {

namespace {

void WriteTextStyle(pugi::xml_node element, const TCADTextStyle& style)
{
    WriteAttr(element, "name", style.name);
    WriteAttr(element, "description", style.description);
    WriteAttr(element, "fontName", style.fontName);
    // The big font of an SHX style goes with it, so the style reaches DXF
    // and DWG again as it came.
    if (!style.BigFont.empty())
        WriteAttr(element, "bigFont", style.BigFont);
    WriteFloatAttr(element, "height", style.height);
    WriteFloatAttr(element, "widthFactor", style.widthFactor);
    WriteFloatAttr(element, "oblique", style.oblique);
    WriteCapitalBoolAttr(element, "bold", style.bold);
    WriteCapitalBoolAttr(element, "italic", style.italic);
    WriteBoolAttr(element, "backwards", style.backwards);
    WriteBoolAttr(element, "upsideDown", style.upsideDown);
    WriteBoolAttr(element, "vertical", style.vertical);
    if (style.annotative)
        WriteBoolAttr(element, "annotative", true);
    if (style.matchOrientation)
        WriteBoolAttr(element, "matchOrientation", true);
    WriteBoolAttr(element, "isSHX", style.isSHX);
}

std::unique_ptr<TCADTextStyle> ReadTextStyle(pugi::xml_node element)
{
    auto style = std::make_unique<TCADTextStyle>();
    style->name = ReadAttr(element, "name", "Standard");
    style->description = ReadAttr(element, "description", "");
    style->fontName = ReadAttr(element, "fontName", "Arial");
    style->BigFont = ReadAttr(element, "bigFont", "");
    style->height = ReadFloatAttr(element, "height", 0.0);
    style->widthFactor = ReadFloatAttr(element, "widthFactor", 1.0);
    style->oblique = ReadFloatAttr(element, "oblique", 0.0);
    style->bold = ReadGeneralBoolAttr(element, "bold", false);
    style->italic = ReadGeneralBoolAttr(element, "italic", false);
    style->backwards = ReadBoolAttr(element, "backwards", false);
    style->upsideDown = ReadBoolAttr(element, "upsideDown", false);
    style->vertical = ReadBoolAttr(element, "vertical", false);
    style->annotative = ReadBoolAttr(element, "annotative", false);
    style->matchOrientation = ReadBoolAttr(element, "matchOrientation", false);
    style->isSHX = ReadBoolAttr(element, "isSHX", false);
    return style;
}

} // namespace

void WriteTextStylesElement(pugi::xml_node parent, const TCADCanvas& canvas)
{
    const TCADTextStyleLibrary* library = canvas.EffectiveTextStyles();
    pugi::xml_node element = parent.append_child("TextStyles");
    if (library == nullptr)
        return;
    for (int32_t i = 0; i < library->Count(); ++i)
        WriteTextStyle(element.append_child("TextStyle"), *library->GetStyle(i));
}

void ReadTextStylesElement(pugi::xml_node root, TCADCanvas& canvas)
{
    TCADTextStyleLibrary* library = canvas.EffectiveTextStyles();
    if (library == nullptr)
        return;
    library->Clear();
    for (pugi::xml_node element : FindChildElement(root, "TextStyles").children("TextStyle"))
        library->Add(ReadTextStyle(element));
    if (library->Count() == 0)
        library->LoadDefaults();
}

} // namespace ordax
