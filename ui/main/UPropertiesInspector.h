#pragma once

// The property inspector of the main window: shows and edits the properties
// of what is selected in the active drawing, or the drawing's own settings
// when nothing is selected, through the owner-drawn property grid. For each
// inspected object it makes a proxy (UPropertyProxy.h) and turns the proxy's
// categorised published properties into rows; an edit is written into the
// first object's proxy, copied into the proxies of every other inspected
// object of the filtered kind, and written back into the objects as one undo
// step. The drawing canvas drives it after every selection change.
//
// Row building is in UPropertiesInspectorRows.cpp, applying edits in
// UPropertiesInspectorApply.cpp, how a row shows, lists and parses its value
// in UPropertyRowEditors.cpp.

#include "canvas/UCanvasInspector.h"
#include "core/render/UGraphics.h"
#include "ui/main/UPropertyCategories.h"

#include <QMetaProperty>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADCanvasProxy;
class TCADObjectProxy;
class TDrawObject;
class TVertexNavHandler;
class TZNInspector;
class TZNInspectorRow;
struct TProxyClass;

// What the inspector shows.
enum TInspectorSubject : int32_t { isNothing, isObject, isObjects, isDrawing };

// Editor kinds of a row.
enum TPropertyEditorKind : int32_t {
    ekNone, ekText, ekList, ekComputedList, ekCheckBox, ekVertexNav, ekButton
};

// The record the inspector hangs on each grid row.
struct TPropertyNodeData {
    int32_t Source = 1; // 1 a property of the current object, 2 nested or set member, 3 a sub-item
    std::string PropName;
    std::string Caption;
    QMetaProperty PropInfo;
    int32_t EditorKind = ekNone;
    bool ReadOnly = false;
    bool Varies = false;
    QObject* Target = nullptr;
    std::unique_ptr<TVertexNavHandler> NavHandler;
    int32_t Index = 0;

    TPropertyNodeData();
    ~TPropertyNodeData();
};

// At most this many proxies are shown; an edit still reaches every object.
inline constexpr int32_t MaxInspectorProxies = 1000;

class TCADObjectInspector : public TCanvasInspector {
    Q_OBJECT

public:
    explicit TCADObjectInspector(QWidget* parent = nullptr);
    ~TCADObjectInspector() override;

    // ---- what the canvas asks
    void SetCADCanvas(TCADCanvas* canvas) override;
    TCADCanvas* CADCanvas() const { return FCanvas; }
    void InspectObject(TDrawObject* object) override;
    void InspectObjects(const std::vector<TDrawObject*>& objects) override;
    void InspectDrawing() override { ShowDrawingProperties(); }
    void ReleaseCanvas(TCADCanvas* canvas) override;

    void ShowDrawingProperties();
    void InspectCustom(QObject* object, std::function<void(TCADCategoryList&)> categories);
    void AttachCanvas(TCADCanvas* canvas);
    void ForgetCanvas(TCADCanvas* canvas);
    void RefreshValues();
    void RefreshDrawing();
    void ProxyChanged(TCADObjectProxy* proxy);
    void CanvasProxyChanged();
    void HideHeader();
    int32_t GetNameWidth() const;
    void SetNameWidth(int32_t width);
    int32_t LinearUnits() const;
    int32_t LinearPrecision() const;
    int32_t AngularUnits() const;
    int32_t AngularPrecision() const;

    std::function<void()> OnChanged;
    std::function<void()> OnCanvasApply;
    std::function<void(TDrawObject* target)> OnPickSectionLine;
    std::function<void()> OnEditMTextContent;

    // ---- state
    TZNInspector& Grid() const { return *FGrid; }
    TInspectorSubject Subject() const;
    // The objects shown: the one object, or all passed to InspectObjects.
    std::vector<TDrawObject*> Objects() const;
    const std::vector<TDrawObject*>& FilteredObjects() const { return FFilteredObjects; }
    const std::vector<std::unique_ptr<TCADObjectProxy>>& Proxies() const { return FProxies; }
    TCADObjectProxy* SingleProxy() const { return FSingleProxy.get(); }
    TCADCanvasProxy& CanvasProxy() const { return *FCanvasProxy; }
    bool ShowingDrawing() const { return FShowingDrawing; }
    // The custom object, else the drawing proxy while it is shown, else the
    // first proxy, else the single proxy.
    QObject* CurrentObject() const;
    TCADObjectProxy* CurrentEntityProxy() const;
    TPropertyNodeData* NodeOf(const TZNInspectorRow* row) const;

    // ---- row values (UPropertyRowEditors.cpp)
    void LoadValues();
    void UpdateRowValue(TZNInspectorRow& row);
    void FillRowList(TZNInspectorRow& row);
    std::string GetPropText(const TPropertyNodeData& node) const;
    std::string GetPropTextOf(const QObject& object, const TPropertyNodeData& node) const;
    void SetPropFromText(const TPropertyNodeData& node, const std::string& text);
    void SetColorFromName(const TPropertyNodeData& node, const std::string& text);
    void ToggleSetMember(const TPropertyNodeData& node);
    int32_t EditorKindOf(const QObject& object, const QMetaProperty& property, const std::string& name) const;
    void RowButton(TZNInspectorRow& row);
    // The colour picker the colour lists open with "Select Color..."; true
    // with the chosen colour when the user confirmed. The grid's chooser
    // titled "Select Color" until the host sets the program's picker.
    std::function<bool(TColor& color)> ColorPicker;

private:
    TZNInspector* FGrid = nullptr;
    TCADCanvas* FCanvas = nullptr;
    TDrawObject* FInspectedObject = nullptr;
    std::unique_ptr<TCADObjectProxy> FSingleProxy;
    std::vector<std::unique_ptr<TCADObjectProxy>> FProxies;
    std::vector<TDrawObject*> FProxyObjects;
    std::vector<TDrawObject*> FFilteredObjects;
    std::vector<TDrawObject*> FAllObjects;
    std::unique_ptr<TCADCanvasProxy> FCanvasProxy;
    bool FShowingDrawing = false;
    bool FBusy = false;
    bool FApplying = false;
    int32_t FDefaultNameWidth = 150;
    QObject* FCustomObject = nullptr;
    std::function<void(TCADCategoryList&)> FCustomCategories;
    bool FRefreshQueued = false;
    // The hidden list that value-list routines fill.
    std::vector<std::string> FScratchItems;
    int32_t FScratchIndex = -1;

    void Clear();
    void ClearRows();
    void ApplyTypeFilter(const std::string& entry);
    void ObjectChanged();
    void MarkVarying();
    const TProxyClass& ChooseProxyClass() const;

    // row building (UPropertiesInspectorRows.cpp)
    void BuildRows(QObject& object);
    TZNInspectorRow* AddRow(const std::string& category, int32_t level, std::unique_ptr<TPropertyNodeData> node);
    void AddNestedRows(const std::string& category, QObject& nested);
    void AddSetMemberRows(const std::string& category, const QMetaProperty& property);
    bool KeepProviderCategory(const TCADObjectProxy& proxy) const;

    // applying (UPropertiesInspectorApply.cpp)
    void RowChanged(TZNInspectorRow* row);
    void ApplyRow(TZNInspectorRow& row);
    bool WriteRow(TZNInspectorRow& row, TPropertyNodeData& node, QObject& target);
    void Propagate(const TPropertyNodeData& node);
    void RowNav(TZNInspectorRow* row, int32_t delta);
    void RowDropDown(TZNInspectorRow* row);
    void FillScratchList(const TPropertyNodeData& node, const QObject& target);
};

} // namespace ordax
