#pragma once

// MIRROR makes mirror images of the selection across a line through two
// points of the XY plane, keeping or erasing the originals, as one undo step.
// MirrorObjects serves the command and the tools that mirror without one;
// MirrorObject holds the rules by kind (bulges, text, ellipses, block
// references, multileaders, fill angles).

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <vector>

namespace ordax {

class TCADCanvas;
class TDrawObject;

// Reflection across the line through two points, in x and y; z stays.
class TMirrorMap {
public:
    TMirrorMap(const TPoint3D& first, const TPoint3D& second);

    // The two points are too close to give a line, or not finite.
    bool Degenerate() const;
    TPoint3D Map(const TPoint3D& p) const;

private:
    TPoint3D FFirst;
    double FDx;
    double FDy;
    double FLengthSquared;
};

// Mirrors the object in place. With `mirrorText` text reads mirrored;
// otherwise it stays readable and its alignment mirrors instead.
void MirrorObject(TDrawObject& object, const TPoint3D& first, const TPoint3D& second, bool mirrorText);

// Adds a mirrored copy of each object that can be copied and, with
// `eraseSource`, erases those objects (and only those), as one undo step
// "Mirror" (inside an open undo group the group takes the records). The
// copies end selected. The number of copies; 0 and nothing done for two
// points that give no line.
int32_t MirrorObjects(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects, const TPoint3D& first,
                      const TPoint3D& second, bool eraseSource, bool mirrorText);

class TMirrorCmd : public TCADCommand {
public:
    explicit TMirrorCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void OnMouseDown(const TPoint3D& p, int32_t button, TShiftState shift, int32_t screenX, int32_t screenY) override;
    void Cancel() override;

    // 0 selecting, 1 first point, 2 second point, 3 erase question.
    int32_t Step = 0;
    TPoint3D FirstPoint;
    TPoint3D SecondPoint;

private:
    void AskFirstPoint();
    void AskSecondPoint();
    void AskErase();
    void Apply(bool eraseSource);
};

} // namespace ordax
