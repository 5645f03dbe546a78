#pragma once

// The proxy base of the property inspector. The inspector never edits a
// drawing object directly: for each object it shows it makes a proxy whose
// published properties are the rows the user sees; the proxy copies its
// values out of the object when loaded and writes them back when one of them
// is set. Every published setter follows one pattern: an equal value does
// nothing; otherwise the field is stored, ApplyToObject runs, then
// NotifyChanged. Descendants for the particular object kinds publish more
// properties, add their categories and register themselves
// (RegisterObjectProxy, UPropertyRegistry.h).

#include "core/render/UGraphics.h"
#include "ui/main/UPropertyCategories.h"
#include "ui/main/UPublishedProperties.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADObjectInspector;
class TDrawObject;

// Enumerations the proxies publish, with their value names registered.
enum TInspLinearUnits : int32_t { iluScientific, iluDecimal, iluEngineering, iluArchitectural, iluFractional };
enum TInspAngularUnits : int32_t { iauDecimalDegrees, iauDegMinSec, iauGrads, iauRadians, iauSurveyor };
enum TInspMLineJust : int32_t { imjTop, imjZero, imjBottom };
enum TInspDRUnit : int32_t { iduMM, iduCM, iduM };
enum TAreaLevelFlag : int32_t { alfDown, alfUp, alfLeft, alfRight };
using TAreaLevelFlags = TPublishedSet<TAreaLevelFlag>;

// Names of the built-in linetype kinds, indexed by TLineType.
extern const char* const BuiltInLinetypeNames[9];

class TCADObjectProxy : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string Handle READ Handle)
    Q_PROPERTY(std::string Name READ Name WRITE SetName)
    Q_PROPERTY(std::string Description READ Description WRITE SetDescription)
    Q_PROPERTY(std::string Layer READ Layer WRITE SetLayer)
    Q_PROPERTY(int32_t Color READ Color WRITE SetColor)
    Q_PROPERTY(std::string LineType READ LineType WRITE SetLineType)
    Q_PROPERTY(int32_t LineWidth READ LineWidth WRITE SetLineWidth)
    Q_PROPERTY(double LinetypeScale READ LinetypeScale WRITE SetLinetypeScale)
    Q_PROPERTY(std::string Thickness READ ThicknessText WRITE SetThicknessText)
    Q_PROPERTY(std::string Hyperlink READ Hyperlink WRITE SetHyperlink)
    Q_PROPERTY(std::string Provider READ Provider WRITE SetProvider)
    Q_PROPERTY(std::string ProviderArgs READ ProviderArgs WRITE SetProviderArgs)
    Q_PROPERTY(bool Annotative READ Annotative WRITE SetAnnotative)
    Q_PROPERTY(std::string AnnoScaleAction READ AnnoScaleAction)

public:
    TCADObjectProxy(TCADObjectInspector* inspector, TDrawObject* entity);
    ~TCADObjectProxy() override;

    TCADObjectInspector* Inspector() const { return FInspector; }
    TDrawObject* Entity() const { return FEntity; }
    bool Loading() const { return FLoading; }

    virtual void LoadFromObject();
    virtual void ApplyToObject();
    virtual void DefineCategories(TCADCategoryList& list);
    virtual void AdjustCategories(TCADCategoryList& list);
    // A variable list of named text values (a block reference's attributes).
    virtual int32_t SubItemCount() const;
    virtual std::string SubItemsCaption() const;
    virtual std::string SubItemCaption(int32_t index) const;
    virtual std::string SubItemValue(int32_t index) const;
    virtual void SetSubItemValue(int32_t index, const std::string& text);

    void NotifyChanged();
    std::string FormatDistance(double value) const;
    // Degrees in, degrees out.
    std::string FormatAngle(double degrees) const;
    bool ParseDistance(const std::string& text, double& value) const;
    bool ParseAngle(const std::string& text, double& degrees) const;
    void AddAnnotativeCategory(TCADCategoryList& list);
    // The object's own drawing, else the inspector's, else null.
    TCADCanvas* GetAnnoCanvas() const;
    // The button of AnnoScaleAction.
    void RunAnnoScaleAction();

    const std::string& Handle() const { return FHandle; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { Set(FName, value); }
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& value) { Set(FDescription, value); }
    const std::string& Layer() const { return FLayer; }
    void SetLayer(const std::string& value) { Set(FLayer, value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { Set(FColor, value); }
    const std::string& LineType() const { return FLineType; }
    void SetLineType(const std::string& value) { Set(FLineType, value); }
    int32_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(int32_t value) { Set(FLineWidth, value); }
    double LinetypeScale() const { return FLinetypeScale; }
    void SetLinetypeScale(double value) { Set(FLinetypeScale, value); }
    double Thickness() const { return FThickness; }
    std::string ThicknessText() const { return FormatDistance(FThickness); }
    void SetThicknessText(const std::string& value);
    const std::string& Hyperlink() const { return FHyperlink; }
    void SetHyperlink(const std::string& value) { Set(FHyperlink, value); }
    const std::string& Provider() const { return FProvider; }
    void SetProvider(const std::string& value) { Set(FProvider, value); }
    const std::string& ProviderArgs() const { return FProviderArgs; }
    void SetProviderArgs(const std::string& value) { Set(FProviderArgs, value); }
    bool Annotative() const;
    void SetAnnotative(bool value);
    std::string AnnoScaleAction() const;

protected:
    // The published setters' pattern.
    template <typename T>
    void Set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        ApplyToObject();
        NotifyChanged();
    }

    // Loading holds while LoadFromObject runs, also when it fails.
    bool& LoadingFlag() { return FLoading; }

private:
    std::string FHandle;
    std::string FName;
    std::string FDescription;
    std::string FLayer;
    TColor FColor = 0;
    std::string FLineType;
    int32_t FLineWidth = 0;
    double FLinetypeScale = 1.0;
    double FThickness = 0.0;
    std::string FHyperlink;
    std::string FProvider;
    std::string FProviderArgs;
    TCADObjectInspector* FInspector;
    TDrawObject* FEntity;
    bool FLoading = false;

    void ApplyLinetype();
};

// Closed objects with a hatch fill.
class TCADHatchableProxy : public TCADObjectProxy {
    Q_OBJECT
    Q_PROPERTY(bool HatchVisible READ HatchVisible WRITE SetHatchVisible)
    Q_PROPERTY(std::string HatchPatternName READ HatchPatternName WRITE SetHatchPatternName)
    Q_PROPERTY(double HatchAngle READ HatchAngle WRITE SetHatchAngle)
    Q_PROPERTY(double HatchScale READ HatchScale WRITE SetHatchScale)
    Q_PROPERTY(int32_t HatchColor READ HatchColor WRITE SetHatchColor)

public:
    using TCADObjectProxy::TCADObjectProxy;

    void LoadFromObject() override;
    void ApplyToObject() override;
    void DefineCategories(TCADCategoryList& list) override;

    bool HatchVisible() const { return FHatchVisible; }
    void SetHatchVisible(bool value) { Set(FHatchVisible, value); }
    const std::string& HatchPatternName() const { return FHatchPatternName; }
    void SetHatchPatternName(const std::string& value) { Set(FHatchPatternName, value); }
    double HatchAngle() const { return FHatchAngle; }
    void SetHatchAngle(double value) { Set(FHatchAngle, value); }
    double HatchScale() const { return FHatchScale; }
    void SetHatchScale(double value) { Set(FHatchScale, value); }
    TColor HatchColor() const { return FHatchColor; }
    void SetHatchColor(TColor value) { Set(FHatchColor, value); }

private:
    bool FHatchVisible = false;
    std::string FHatchPatternName;
    double FHatchAngle = 0.0;
    double FHatchScale = 1.0;
    TColor FHatchColor = 0;
};

// Makes the drawing's linetype names the ones the "LineType" value list
// offers; nothing for a null drawing.
void ShareLinetypeNames(const TCADCanvas* canvas);

// Where the annotative switch of the paper-space commands and the object
// scale editor of the annotation-scale dialog plug in; both stay empty until
// those modules fill them. The switch reports how many objects it changed.
using TAnnotativeSwitch = std::function<int32_t(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects,
                                                bool annotative)>;
using TObjectScaleEditor = std::function<void(TCADCanvas& canvas, const std::vector<TDrawObject*>& objects)>;
TAnnotativeSwitch& AnnotativeSwitchHook();
TObjectScaleEditor& ObjectScaleEditorHook();

} // namespace ordax
