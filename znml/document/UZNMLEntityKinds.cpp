#include "znml/document/UZNMLEntityKinds.h"

#include "core/text/UCADShape.h"
#include "entities/basic/UCADArc.h"
#include "entities/basic/UCAD3DPolyline.h"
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
#include "entities/solids/UCADSectionPlane.h"
#include "znml/elements/UZNMLStreamBasic.h"
#include "znml/elements/UZNMLStreamHatch.h"
#include "znml/elements/UZNMLStreamPolylines.h"
#include "znml/elements/UZNMLStreamText.h"

#include <typeindex>
#include <unordered_map>

namespace ordax {

namespace {

using TLines = std::vector<std::string>;

constexpr bool AnyThread = true;
constexpr bool MainThread = false;

template <typename TKind>
bool IsKind(const TDrawObject& object)
{
    return dynamic_cast<const TKind*>(&object) != nullptr;
}

template <typename TKind, void (*Writer)(std::ostream&, TKind&)>
void WriteKind(std::ostream& out, TDrawObject& object)
{
    Writer(out, static_cast<TKind&>(object));
}

// A kind whose reader needs only the element's lines.
template <typename TKind, void (*Writer)(std::ostream&, TKind&), std::unique_ptr<TKind> (*Reader)(const TLines&, TCADCanvas&)>
TZNMLEntityKind Kind(std::string_view type, bool readsOnAnyThread)
{
    return {IsKind<TKind>, type, WriteKind<TKind, Writer>,
            [](const TAttrCache&, const TLines& lines, TCADCanvas& drawing) -> std::unique_ptr<TDrawObject> {
                return Reader(lines, drawing);
            },
            readsOnAnyThread};
}

// A kind whose reader takes its own attributes from the head line too.
template <typename TKind, void (*Writer)(std::ostream&, TKind&),
          std::unique_ptr<TKind> (*Reader)(const TAttrCache&, const TLines&, TCADCanvas*)>
TZNMLEntityKind KindWithHead(std::string_view type, bool readsOnAnyThread)
{
    return {IsKind<TKind>, type, WriteKind<TKind, Writer>,
            [](const TAttrCache& head, const TLines& lines, TCADCanvas& drawing) -> std::unique_ptr<TDrawObject> {
                return Reader(head, lines, &drawing);
            },
            readsOnAnyThread};
}

// In the order classes are tested: a class before those it derives from.
// Text, shapes and hatches look up fonts and patterns shared by the whole
// program, section planes their drawing; they are read on the main thread.
const std::vector<TZNMLEntityKind> Kinds{
    KindWithHead<TCADPolyline, StreamWritePolyline, StreamReadPolyline>("Polyline", AnyThread),
    Kind<TCADLine, StreamWriteLine, StreamReadLine>("Line", AnyThread),
    Kind<TCADArc, StreamWriteArc, StreamReadArc>("Arc", AnyThread),
    Kind<TCADCircle, StreamWriteCircle, StreamReadCircle>("Circle", AnyThread),
    KindWithHead<TCADSpline, StreamWriteSpline, StreamReadSpline>("Spline", AnyThread),
    KindWithHead<TCAD3DPolyline, StreamWrite3DPolyline, StreamRead3DPolyline>("3DPolyline", AnyThread),
    KindWithHead<TCADMText, StreamWriteMText, StreamReadMText>("MText", MainThread),
    KindWithHead<TCADText, StreamWriteText, StreamReadText>("Text", MainThread),
    Kind<TCADShape, StreamWriteShape, StreamReadShape>("Shape", MainThread),
    Kind<TCADPoint, StreamWritePoint, StreamReadPoint>("Point", AnyThread),
    Kind<TCADEllipse, StreamWriteEllipse, StreamReadEllipse>("Ellipse", AnyThread),
    Kind<TCADRectangle, StreamWriteRectangle, StreamReadRectangle>("Rectangle", AnyThread),
    Kind<TCADArrow, StreamWriteArrow, StreamReadArrow>("Arrow", AnyThread),
    Kind<TCADXLine, StreamWriteXLine, StreamReadXLine>("XLine", AnyThread),
    KindWithHead<TCADHatch, StreamWriteHatch, StreamReadHatch>("Hatch", MainThread),
    Kind<TCADSectionPlane, StreamWriteSectionPlane, StreamReadSectionPlane>("SectionPlane", MainThread),
};

} // namespace

const std::vector<TZNMLEntityKind>& ZNMLEntityKinds() { return Kinds; }

const TZNMLEntityKind* ZNMLKindOfObject(const TDrawObject& object)
{
    // Each class is tested against the table once; a large drawing holds
    // few classes and many objects.
    static std::unordered_map<std::type_index, const TZNMLEntityKind*> byClass;
    const std::type_index type(typeid(object));
    const auto found = byClass.find(type);
    if (found != byClass.end())
        return found->second;
    const TZNMLEntityKind* kind = nullptr;
    for (const TZNMLEntityKind& candidate : Kinds)
        if (candidate.IsKind(object)) {
            kind = &candidate;
            break;
        }
    byClass.emplace(type, kind);
    return kind;
}

const TZNMLEntityKind* ZNMLKindOfType(std::string_view type)
{
    static const std::unordered_map<std::string_view, const TZNMLEntityKind*> byType = [] {
        std::unordered_map<std::string_view, const TZNMLEntityKind*> map;
        for (const TZNMLEntityKind& kind : Kinds)
            map.emplace(kind.Type, &kind);
        return map;
    }();
    const auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

} // namespace ordax
