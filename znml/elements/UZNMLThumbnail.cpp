#include "znml/elements/UZNMLThumbnail.h"

#include "canvas/UCADCanvas.h"
#include "znml/elements/UZNMLValues.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace ordax {

void WriteZNMLThumbnail(pugi::xml_node root, TCADCanvas& canvas)
{
    const QImage picture = canvas.RenderThumbnail(ZNMLThumbnailWidth, ZNMLThumbnailHeight);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    pugi::xml_node element = root.append_child("Thumbnail");
    WriteAttr(element, "format", "png");
    WriteIntAttr(element, "width", picture.width());
    WriteIntAttr(element, "height", picture.height());
    element.text().set(png.toBase64().constData());
}

} // namespace ordax
