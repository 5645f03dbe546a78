#pragma once

// The streamed Entities-section form of the basic geometry: line, arc,
// circle, point, shape, ellipse, rectangle, construction line, arrow and
// section plane. Each writer writes the whole element (head line with the
// common attributes, point child lines, closing line); each reader builds a
// new entity from the element's lines (the head line first), not yet in a
// drawing and without the common attributes, which the loader applies.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADArc;
class TCADArrow;
class TCADCanvas;
class TCADCircle;
class TCADEllipse;
class TCADLine;
class TCADPoint;
class TCADRectangle;
class TCADSectionPlane;
class TCADShape;
class TCADXLine;

using TStreamLines = std::vector<std::string>;

void StreamWriteLine(std::ostream& out, TCADLine& line);
void StreamWriteArc(std::ostream& out, TCADArc& arc);
void StreamWriteCircle(std::ostream& out, TCADCircle& circle);
void StreamWritePoint(std::ostream& out, TCADPoint& point);
void StreamWriteShape(std::ostream& out, TCADShape& shape);
void StreamWriteEllipse(std::ostream& out, TCADEllipse& ellipse);
void StreamWriteRectangle(std::ostream& out, TCADRectangle& rectangle);
// The ray flag is not part of the streamed form.
void StreamWriteXLine(std::ostream& out, TCADXLine& xline);
void StreamWriteArrow(std::ostream& out, TCADArrow& arrow);
// One self-closing line.
void StreamWriteSectionPlane(std::ostream& out, TCADSectionPlane& plane);

std::unique_ptr<TCADLine> StreamReadLine(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADArc> StreamReadArc(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADCircle> StreamReadCircle(const TStreamLines& lines, TCADCanvas& drawing);
// The position from `Position`, else from an older `Pt` child.
std::unique_ptr<TCADPoint> StreamReadPoint(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADShape> StreamReadShape(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADEllipse> StreamReadEllipse(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADRectangle> StreamReadRectangle(const TStreamLines& lines, TCADCanvas& drawing);
// A second point at the origin reads as (1, 0, 0).
std::unique_ptr<TCADXLine> StreamReadXLine(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADArrow> StreamReadArrow(const TStreamLines& lines, TCADCanvas& drawing);
std::unique_ptr<TCADSectionPlane> StreamReadSectionPlane(const TStreamLines& lines, TCADCanvas& drawing);

} // namespace ordax
