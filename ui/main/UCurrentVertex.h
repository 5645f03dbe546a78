#pragma once

// Walking the vertices of a many-vertex object in the inspector: its proxy
// publishes one TCurrentVertex, shown as a navigation row "Vertex n of m"
// with previous and next arrows, followed by the current vertex's
// coordinates as nested rows; the current vertex is marked in the drawing.

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

namespace ordax {

class TCADCanvas;
class TCADObjectInspector;
class TDrawObject;

class TCurrentVertex : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string PointCount READ PointCount)
    Q_PROPERTY(int32_t Index READ Index WRITE SetIndex)
    Q_PROPERTY(std::string X READ XText WRITE SetXText)
    Q_PROPERTY(std::string Y READ YText WRITE SetYText)
    Q_PROPERTY(double Bulge READ Bulge WRITE SetBulge)

public:
    // The owner is normally the proxy that publishes the vertex.
    explicit TCurrentVertex(QObject* owner);
    ~TCurrentVertex() override;

    void Setup(int32_t index, int32_t highIndex, double x, double y, double z, double bulge, bool hasBulge);
    void Clear();
    // Kept within 0 .. HighIndex; the vertex left is written back first.
    void SetIndex(int32_t value);
    void HighlightVertex();
    void ClearHighlight();

    std::string PointCount() const { return std::to_string(FHighIndex + 1); }
    int32_t Index() const { return FIndex; }
    int32_t HighIndex() const { return FHighIndex; }
    double X() const { return FX; }
    double Y() const { return FY; }
    double Z() const { return FZ; }
    bool HasBulge() const { return FHasBulge; }
    std::string XText() const { return DistanceText(FX); }
    void SetXText(const std::string& text) { SetCoordinate(FX, text); }
    std::string YText() const { return DistanceText(FY); }
    void SetYText(const std::string& text) { SetCoordinate(FY, text); }
    std::string ZText() const { return DistanceText(FZ); }
    void SetZText(const std::string& text) { SetCoordinate(FZ, text); }
    double Bulge() const { return FBulge; }
    void SetBulge(double value);

    // Set by the owner: writes the current vertex back into the object.
    std::function<void()> OnApply;
    // Set by the owner: reloads the current vertex after Index changed.
    std::function<void()> OnIndexChanged;

private:
    QObject* FOwner;
    int32_t FIndex = 0;
    int32_t FHighIndex = 0;
    double FX = 0.0;
    double FY = 0.0;
    double FZ = 0.0;
    double FBulge = 0.0;
    bool FHasBulge = false;

    std::string DistanceText(double value) const;
    void SetCoordinate(double& field, const std::string& text);
    TDrawObject* Object() const;
    TCADCanvas* Drawing() const;
};

class TCurrentVertex3D : public TCurrentVertex {
    Q_OBJECT
    Q_PROPERTY(std::string Z READ ZText WRITE SetZText)

public:
    using TCurrentVertex::TCurrentVertex;
};

class TVertexNavHandler {
public:
    TVertexNavHandler(TCurrentVertex* vertex, TCADObjectInspector* inspector) : Vertex(vertex), Inspector(inspector) {}
    void Previous();
    void Next();
    // "Vertex %d of %d".
    std::string Caption() const;

    TCurrentVertex* Vertex;
    TCADObjectInspector* Inspector;
};

// Removes the drawing's vertex mark, whatever object it was on.
void ClearVertexHighlight(TCADCanvas& canvas);

} // namespace ordax
