#include "znml/elements/UZNMLEntityElements.h"

#include "core/text/UCADShape.h"
#include "entities/basic/UCAD3DPolyline.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCADArrow.h"
#include "entities/basic/UCADCircle.h"
#include "entities/basic/UCADEllipse.h"
#include "entities/basic/UCADHatch.h"
#include "entities/basic/UCADLine.h"
#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADPoint.h"
#include "entities/basic/UCADPolyline.h"
#include "entities/basic/UCADRectangle.h"
#include "entities/basic/UCADSpline.h"
#include "entities/basic/UCADText.h"
#include "entities/basic/UCADXLine.h"
#include "znml/elements/UZNMLCurves.h"
#include "znml/elements/UZNMLEntityBase.h"
#include "znml/elements/UZNMLHatch.h"
#include "znml/elements/UZNMLPolylines.h"
#include "znml/elements/UZNMLStreamValues.h"
#include "znml/elements/UZNMLText.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/elements/UZNMLWarnings.h"

#include <fmt/format.h>

#include <string>

namespace ordax {

namespace {

template <typename TKind>
TZNMLDomEntityKind Kind(std::string_view type, void (*write)(pugi::xml_node, const TKind&),
                        std::unique_ptr<TKind> (*read)(pugi::xml_node, TCADCanvas*))
{
    return {type, [](const TDrawObject& object) { return dynamic_cast<const TKind*>(&object) != nullptr; },
            [write](pugi::xml_node element, const TDrawObject& object) {
                write(element, static_cast<const TKind&>(object));
            },
            [read](pugi::xml_node element, TCADCanvas* canvas) -> std::unique_ptr<TDrawObject> {
                return read(element, canvas);
            }};
}

const TZNMLDomEntityKind* KindOfObject(const TDrawObject& object)
{
    for (const TZNMLDomEntityKind& kind : ZNMLDomEntityKinds())
        if (kind.Is(object))
            return &kind;
    return nullptr;
}

const TZNMLDomEntityKind* KindOfType(std::string_view type)
{
    for (const TZNMLDomEntityKind& kind : ZNMLDomEntityKinds())
        if (kind.Type == type)
            return &kind;
    return nullptr;
}

} // namespace

const std::vector<TZNMLDomEntityKind>& ZNMLDomEntityKinds()
{
    static const std::vector<TZNMLDomEntityKind> kinds{
        Kind<TCADPolyline>("Polyline", WriteZNMLPolyline, ReadZNMLPolyline),
        Kind<TCADLine>("Line", WriteZNMLLine, ReadZNMLLine),
        Kind<TCADArc>("Arc", WriteZNMLArc, ReadZNMLArc),
        Kind<TCADCircle>("Circle", WriteZNMLCircle, ReadZNMLCircle),
        Kind<TCADSpline>("Spline", WriteZNMLSpline, ReadZNMLSpline),
        Kind<TCAD3DPolyline>("3DPolyline", WriteZNML3DPolyline, ReadZNML3DPolyline),
        Kind<TCADMText>("MText", WriteZNMLMText, ReadZNMLMText),
        Kind<TCADText>("Text", WriteZNMLText, ReadZNMLText),
        Kind<TCADShape>("Shape", WriteZNMLShape, ReadZNMLShape),
        Kind<TCADPoint>("Point", WriteZNMLPoint, ReadZNMLPoint),
        Kind<TCADEllipse>("Ellipse", WriteZNMLEllipse, ReadZNMLEllipse),
        Kind<TCADRectangle>("Rectangle", WriteZNMLRectangle, ReadZNMLRectangle),
        Kind<TCADArrow>("Arrow", WriteZNMLArrow, ReadZNMLArrow),
        Kind<TCADXLine>("XLine", WriteZNMLXLine, ReadZNMLXLine),
        Kind<TCADHatch>("Hatch", WriteZNMLHatch, ReadZNMLHatch),
    };
    return kinds;
}

void WriteEntityElement(pugi::xml_node parent, TDrawObject& object)
{
    pugi::xml_node element = parent.append_child("Entity");
    WriteZNMLEntityBase(element, object);
    if (const TZNMLDomEntityKind* kind = KindOfObject(object))
        kind->Write(element, object);
    else
        WriteAttr(element, "type", std::string(ZNMLUnknownEntityType));
}

std::unique_ptr<TDrawObject> ReadEntityElement(pugi::xml_node element, TCADCanvas* canvas)
{
    const std::string type = element.attribute("type").as_string("");
    if (const TZNMLDomEntityKind* kind = KindOfType(type))
        return kind->Read(element, canvas);
    // Escaped, so that what the file holds cannot break the warning's line.
    const std::string handle = element.attribute("handle").as_string("");
    ZNMLWarning(fmt::format("An object of type \"{}\" (handle \"{}\") cannot be read from its element and was left out.",
                            EscapeXmlText(type), EscapeXmlText(handle)));
    return nullptr;
}

std::unique_ptr<TDrawObject> ReadCompleteEntityElement(pugi::xml_node element, TCADCanvas* canvas)
{
    std::unique_ptr<TDrawObject> object = ReadEntityElement(element, canvas);
    if (object)
        ReadZNMLEntityBase(element, *object, canvas);
    return object;
}

} // namespace ordax
