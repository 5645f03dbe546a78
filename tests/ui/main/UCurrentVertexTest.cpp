#include "ui/main/UCurrentVertex.h"

#include "InspectorTesting.h"
#include "support/TestEntity.h"
#include "ui/main/UPropertyProxy.h"
#include "ui/main/UPropertyRegistry.h"

#include <gtest/gtest.h>

namespace ordax::test {
namespace {

// An object of five vertices whose proxy walks them as the many-vertex
// proxies do.
class TVertexProbe : public TTestEntity {
public:
    using TTestEntity::TTestEntity;
    void GetGripPoints(TPoint3DArray& grips) const override { grips = Points; }
};

class TVertexProbeProxy : public TCADObjectProxy {
    Q_OBJECT
    Q_PROPERTY(ordax::TCurrentVertex* Vertex READ Vertex)

public:
    TVertexProbeProxy(TCADObjectInspector* inspector, TDrawObject* entity)
        : TCADObjectProxy(inspector, entity), FVertex(new TCurrentVertex3D(this))
    {
        FVertex->OnApply = [this] {
            Entity()->SetPoint(FVertex->Index(), {FVertex->X(), FVertex->Y(), FVertex->Z()});
            NotifyChanged();
        };
        FVertex->OnIndexChanged = [this] { SetupVertex(); };
    }

    TCurrentVertex* Vertex() const { return FVertex; }
    void LoadFromObject() override
    {
        TCADObjectProxy::LoadFromObject();
        SetupVertex();
    }
    void DefineCategories(TCADCategoryList& list) override
    {
        TCADObjectProxy::DefineCategories(list);
        list.Add("Geometry", {"Vertex"});
    }

private:
    TCurrentVertex* FVertex;

    void SetupVertex()
    {
        const TPoint3D p = Entity()->GetPoint(FVertex->Index());
        FVertex->Setup(FVertex->Index(), Entity()->PointCount() - 1, p.x, p.y, p.z, 0.0, false);
    }
};

const bool Registered = [] {
    RegisterObjectProxy<TVertexProbe, TVertexProbeProxy>();
    return true;
}();

class VertexNavigation : public InspectorTest {
protected:
    TVertexProbe* Probe = nullptr;

    void SetUp() override
    {
        InspectorTest::SetUp();
        auto probe = std::make_unique<TVertexProbe>(&Canvas);
        for (int32_t i = 0; i < 5; ++i)
            probe->AddPoint({double(i), double(i * 2), 0});
        Probe = static_cast<TVertexProbe*>(Canvas.AddObject(std::move(probe)));
        Select({Probe});
    }

    TCurrentVertex& Vertex() { return *static_cast<TVertexProbeProxy*>(Inspector->SingleProxy())->Vertex(); }

    void Nav(int32_t delta) { Inspector->Grid().OnRowNav(Inspector->Grid(), Row("Vertex"), delta); }
};

TEST_F(VertexNavigation, ArrowsWalkFromFirstToLastAndStop)
{
    ASSERT_TRUE(Registered);
    TZNInspectorRow* nav = Row("Vertex");
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->Kind(), pkNav);
    EXPECT_EQ(nav->Text(), "Vertex 1 of 5");
    Nav(-1);
    EXPECT_EQ(Row("Vertex")->Text(), "Vertex 1 of 5");
    for (int32_t i = 0; i < 4; ++i)
        Nav(1);
    EXPECT_EQ(Row("Vertex")->Text(), "Vertex 5 of 5");
    Nav(1);
    EXPECT_EQ(Row("Vertex")->Text(), "Vertex 5 of 5");
    EXPECT_EQ(Row("X")->Text(), "4.0000");
    EXPECT_EQ(Row("Y")->Text(), "8.0000");
}

TEST_F(VertexNavigation, IndexIsKeptInsideTheVertices)
{
    Vertex().SetIndex(99);
    EXPECT_EQ(Vertex().Index(), 4);
    Vertex().SetIndex(-3);
    EXPECT_EQ(Vertex().Index(), 0);
}

TEST_F(VertexNavigation, NestedRowsAreTheCoordinatesInDeclarationOrder)
{
    std::vector<std::string> nested;
    for (int32_t i = 0; i < Inspector->Grid().Rows().Count(); ++i)
        if (Inspector->Grid().Rows()[i]->Level() == 1)
            nested.push_back(Inspector->Grid().Rows()[i]->Caption());
    EXPECT_EQ(nested, (std::vector<std::string>{"X", "Y", "Bulge", "Z"}));
}

TEST_F(VertexNavigation, TypedCoordinatesMoveTheVertexUnlessTheyDoNotParse)
{
    Commit(Row("X"), "12.5");
    EXPECT_DOUBLE_EQ(Probe->GetPoint(0).x, 12.5);
    Commit(Row("X"), "east");
    EXPECT_DOUBLE_EQ(Probe->GetPoint(0).x, 12.5);
    EXPECT_EQ(Row("X")->Text(), "12.5000");
}

TEST_F(VertexNavigation, MovingSelectsTheObjectAndMovesTheMark)
{
    Canvas.Selection->Remove(Probe); // behind the inspector's back
    ASSERT_FALSE(Probe->GetSelected());
    Nav(1);
    EXPECT_TRUE(Probe->GetSelected());
    EXPECT_EQ(Canvas.HighlightedObject, Probe);
    EXPECT_EQ(Canvas.HighlightedVertex, 1);
}

TEST_F(VertexNavigation, DeletingTheObjectDropsTheMark)
{
    Nav(1);
    ASSERT_EQ(Canvas.HighlightedObject, Probe);
    Canvas.ClearSelection();
    Canvas.RemoveObject(Probe);
    EXPECT_EQ(Canvas.HighlightedObject, nullptr);
    EXPECT_EQ(Canvas.HighlightedVertex, -1);
}

TEST_F(VertexNavigation, ClearingTheInspectorRemovesTheMark)
{
    Nav(1);
    ASSERT_EQ(Canvas.HighlightedObject, Probe);
    Select({});
    EXPECT_EQ(Canvas.HighlightedObject, nullptr);
}

} // namespace
} // namespace ordax::test

#include "UCurrentVertexTest.moc"
