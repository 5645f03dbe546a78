#include "znml/elements/UZNMLStreamText.h"

#include "entities/basic/UCADMText.h"
#include "entities/basic/UCADText.h"
#include "znml/elements/UZNMLAttrSource.h"
#include "znml/elements/UZNMLStreamElement.h"
#include "znml/elements/UZNMLText.h"

#include <optional>
#include <ostream>

namespace ordax {

void StreamWriteText(std::ostream& out, TCADText& text)
{
    StreamWriteEntity(
        out, "Text", text, [&](TMLAttrSink& sink) { WriteTextAttrs(sink, text); },
        [&](std::ostream& o) {
            StreamWritePointChild(o, "InsertPt", text.GetPoint(0));
            StreamWritePointChild(o, "AlignPt", text.AlignPt);
        });
}

void StreamWriteMText(std::ostream& out, TCADMText& mtext)
{
    StreamWriteEntity(
        out, "MText", mtext, [&](TMLAttrSink& sink) { WriteMTextAttrs(sink, mtext); },
        [&](std::ostream& o) { StreamWritePointChild(o, "InsertPt", mtext.GetPoint(0)); });
}

std::unique_ptr<TCADText> StreamReadText(const TAttrCache& head, const std::vector<std::string>& lines,
                                         TCADCanvas* canvas)
{
    std::optional<TPoint3D> alignPoint;
    if (StreamHasChild(lines, "AlignPt"))
        alignPoint = StreamReadPointChild(lines, "AlignPt");
    return ReadTextFrom(TMLAttrCacheSource(head), StreamReadPointChild(lines, "InsertPt"), alignPoint, canvas);
}

std::unique_ptr<TCADMText> StreamReadMText(const TAttrCache& head, const std::vector<std::string>& lines,
                                           TCADCanvas* canvas)
{
    return ReadMTextFrom(TMLAttrCacheSource(head), StreamReadPointChild(lines, "InsertPt"), canvas);
}

} // namespace ordax
