#pragma once

// Screen-aligned labels of the shaded camera view. Text has no mesh: each
// visible text object is drawn once into a picture, which the 3D renderer
// lays on a quad that turns with the camera about the object's insertion
// point. A label keeps its picture between frames and is drawn again only
// when its object changed.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace ordax {

class TDrawObject;

// Resolution of a label's picture: pixels per drawing unit, and the limits
// of each side.
inline constexpr double BillboardPixelsPerUnit = 50.0;
inline constexpr int32_t BillboardMinPixels = 16;
inline constexpr int32_t BillboardMaxPixels = 2048;

// The group's object: the label's picture. Its texture lives in the 3D
// renderer's bitmap cache under the picture's address; the canvas forgets it
// there before the picture goes.
class TBillboardImage {
public:
    TBillboardImage(int32_t width, int32_t height);
    ~TBillboardImage();
    TBillboardImage(const TBillboardImage&) = delete;
    TBillboardImage& operator=(const TBillboardImage&) = delete;

    std::unique_ptr<QImage> Picture; // premultiplied ARGB, transparent where nothing is drawn
};

// One label: the object it shows, its picture and where the picture lies.
struct TBillboardGroup {
    TDrawObject* Source = nullptr; // refers
    TPoint3D Anchor;               // the object's insertion point
    // The picture's world extent about the anchor, along screen right and up.
    double Left = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
    double Top = 0.0;
    // What the picture was made from; a difference in any makes it again.
    int32_t ChangeCount = 0;
    int32_t Revision = 0;
    int32_t Color = 0;
    TBoundingBox Bounds;
    std::string Content;
    std::unique_ptr<TBillboardImage> Object;
};
using TBillboardGroupArray = std::vector<TBillboardGroup>;

// The picture of a world extent: its sides in pixels and the pixels per
// unit it is drawn at. The scale is BillboardPixelsPerUnit unless the longer
// side would leave BillboardMinPixels..BillboardMaxPixels; then it is the
// scale that puts the longer side at that limit. The shorter side is held at
// the lower limit.
void BillboardPictureSize(double extentX, double extentY, int32_t& width, int32_t& height,
                          double& pixelsPerUnit);

} // namespace ordax
