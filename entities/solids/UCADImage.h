#pragma once

// The raster image: a picture file placed as a rectangle in the XY plane.
// Vertex 0 is the insertion point, the lower-left corner of the unrotated
// picture; the picture is WorldWidth wide along the rotated X direction and
// WorldHeight high across it, turned by Rotation degrees counter-clockwise
// about the insertion point.
//
// The picture is not read when the image is made: the first draw asks for it
// and it arrives through a call queued to the GUI thread, so opening a
// drawing never waits for its pictures. Until then, and for a file that is
// missing or cannot be decoded, the image shows a placeholder frame. A
// decoded picture is kept at most 4096 pixels on its longer side.

#include "core/model/UDrawObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace ordax {

class TCADImage : public TDrawObject {
public:
    // No picture, no size; the insertion point (0, 0, 0).
    explicit TCADImage(TCADCanvas* canvas);
    ~TCADImage() override;

    // Read and written directly by readers and commands; SetImagePath and
    // SetWorldWidth keep the pixel size and the height in step.
    double WorldWidth = 0.0;
    double WorldHeight = 0.0;
    double Rotation = 0.0; // degrees
    std::string ImagePath;
    int32_t PixelWidth = 0;
    int32_t PixelHeight = 0;
    uint8_t Opacity = 255; // 0 transparent .. 255 opaque
    // False shows only a grey dashed frame with the file name.
    bool ShowImage = true;
    // The picture's background pixels let through what lies below.
    bool Transparent = false;
    int32_t Brightness = 50; // 0 .. 100
    int32_t Contrast = 50;   // 0 .. 100
    // The clip boundary in the picture's unit square (u right, v up): two
    // opposite corners of a rectangle (type 1) or a polygon (type 2).
    int32_t ClipType = 1;
    TPoint3DArray ClipBoundary;
    bool Clipping = false;
    bool ClipInside = false; // the boundary keeps the outside instead
    // Set by the DXF writer's image-definition pass for the time of an
    // export: the handles of the IMAGEDEF object and its reactor.
    std::string ImageDefHandle;
    std::string ImageDefReactorHandle;
    // A picture the drawing carries itself instead of a file (the preview of
    // an embedded OLE object): the whole picture file and its extension with
    // the dot. It is used while it is not empty.
    std::vector<uint8_t> EmbeddedPicture;
    std::string Format;
    // The embedded object's payload and attributes, kept unchanged.
    std::vector<uint8_t> OlePayload;
    uint16_t OleAttribute1 = 0;
    uint16_t OleAttribute2 = 0;
    uint8_t OleAttribute3 = 0;

    // A new path drops the picture; the pixel size is read from the file's
    // header when the file exists (a missing file leaves it as it was).
    void SetImagePath(const std::string& path);
    // The height follows the picture's aspect ratio once the pixel size is
    // known.
    void SetWorldWidth(double width);
    // C0 (the insertion point), C1, C2, C3 counter-clockwise, then C0 again;
    // all at the insertion point's Z.
    void GetCorners(TPoint3DArray& corners) const;
    // A rotation that is not a whole number of turns.
    bool IsRotated() const;
    // Fade 0..100 is the opacity seen the other way round: 0 opaque, 100
    // transparent; the setter clamps.
    int32_t GetFade() const;
    void SetFade(int32_t fade);
    void SetBrightness(int32_t value);
    void SetContrast(int32_t value);
    // The boundary from pixel positions (x right, y down, pixel centres at
    // +0.5); nothing without a pixel size or with fewer than two vertices.
    void SetClipFromPixels(int32_t clipType, const TPoint3DArray& pixels, int32_t pixelWidth, int32_t pixelHeight);
    // Two corners for a rectangle, more than two for a polygon.
    bool IsClipValid() const;

    // ---- Loading -------------------------------------------------------------
    // Queues the load of the picture; nothing while the file is missing.
    void StartLoad();
    // The queued load: the picture now, or the failed state.
    void LoadPending();
    // The picture now, on the calling thread (plot output, tests).
    void EnsureBitmap();
    // Forgets the picture and a failed load; the next draw loads again.
    void DropBitmaps();
    // Forgets the pictures fitted to the screen; the picture itself stays.
    void DropDisplayCaches();
    // Null until the picture is loaded.
    const QImage* GetBitmap() const { return FBitmap.get(); }
    bool LoadFailed() const { return FLoadFailed; }

    // ---- Entity protocol -----------------------------------------------------
    void Draw(TCADRenderContext& rc, const TViewportParams& vp) override;
    bool HitTestInterior(const TPoint3D& worldPoint) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    // The insertion point turns about the centre and the picture with it.
    void Rotate(const TPoint3D& centre, double angle) override;
    // A mirroring factor keeps the picture the right way round.
    void Scale(const TPoint3D& centre, double factor) override;
    std::string GetTypeName() const override;
    // The IMAGE record.
    void WriteDXF(TDXFWriter& writer) override;
    // Grip 0 the insertion point, grip 1 the far corner C2.
    void GetGripPoints(TPoint3DArray& grips) const override;
    // Grip 1 sets the width whose far corner lies at the grip's distance.
    void MoveGripPoint(int32_t index, const TPoint3D& point) override;
    void GetOutlinePoints(TPoint3DArray& points) const override;
    // The box of the frame; Z only the insertion point's.
    void RecalcBounds() override;
    void SaveState(std::ostream& stream) override;
    void LoadState(std::istream& stream) override;
    void TransformPoints(const TPointMapping& mapping, double scaleFactor, double angle) override;
    bool IsPickableInside() const override;

private:
    std::unique_ptr<QImage> FBitmap;
    // The picture at its on-screen size, unrotated, and the rotated one with
    // the placement on the screen it was resampled for.
    std::unique_ptr<QImage> FScaled;
    std::unique_ptr<QImage> FRotated;
    std::array<int64_t, 13> FRotatedKey{};
    bool FLastQuality = true;
    bool FSizeRead = false;
    bool FPending = false;
    bool FLoadFailed = false;

    // Height from the pixel aspect when it has not been set.
    void ApplyAspectHeight();
    // The pixel size from the header, once.
    void ReadSizeOnce();
    // The embedded picture or an existing file of a size that may be loaded.
    bool HasLoadablePicture() const;
    void LoadBitmapNow();
    void RequestCanvasRepaint() const;
    void DrawPlaceholder(TCADRenderContext& rc, const TPoint (&s)[4], bool withCross, const std::string& label);
    void DrawPicture(TCADRenderContext& rc, const TViewportParams& vp, const TPoint (&s)[4]);
    void DrawRotatedImage(TCADRenderContext& rc, const TViewportParams& vp, bool high);
};

// Reads the pixel size from the picture file's header without decoding its
// pixels; both 0 when the file is missing, unreadable or not a picture.
void ReadImagePixelSize(const std::string& path, int32_t& width, int32_t& height);

} // namespace ordax
