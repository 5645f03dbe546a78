#pragma once

// A small entity class for tests of the entity base and of everything that
// holds entities (lists, blocks, undo records). It counts its instances so
// that tests can see that each entity is freed exactly once.

#include "core/model/UCADAnnoScale.h"
#include "core/model/UDrawObject.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax::test {

class TTestEntity : public TDrawObject {
public:
    static inline int Alive = 0;
    static inline int Created = 0;

    explicit TTestEntity(TCADCanvas* canvas = nullptr) : TDrawObject(canvas)
    {
        ++Alive;
        ++Created;
    }
    TTestEntity(std::initializer_list<TPoint3D> points) : TTestEntity()
    {
        for (const TPoint3D& p : points)
            AddPoint(p);
    }
    ~TTestEntity() override { --Alive; }

    // Annotative text height, kept per representation in Size.
    double TextHeight = 0.0;
    int DrawCount = 0;
    // Vertex 0 as it was during each Draw.
    std::vector<TPoint3D> DrawnAt;
    std::vector<TDrawObject*> ChangedSources;

    void Draw(TCADRenderContext&, const TViewportParams&) override
    {
        ++DrawCount;
        DrawnAt.push_back(GetPoint(0));
    }
    std::unique_ptr<TDrawObject> Clone() const override
    {
        auto copy = std::make_unique<TTestEntity>(GetCanvas());
        CopyPropertiesTo(*copy);
        copy->Points = Points;
        copy->TextHeight = TextHeight;
        copy->RecalcBounds();
        return copy;
    }
    std::string GetTypeName() const override { return "TestEntity"; }
    double GetAnnoTextHeight() const override { return TextHeight; }
    void SetAnnoTextHeight(double value) override { TextHeight = value; }
    void SaveAnnoRep(TAnnoRep& rep) const override
    {
        TDrawObject::SaveAnnoRep(rep);
        rep.Size = TextHeight;
    }
    void SourceChanged(TDrawObject* source) override { ChangedSources.push_back(source); }
};

} // namespace ordax::test
