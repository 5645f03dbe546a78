#pragma once

// Shared by the system-variable tests: the process-wide settings that the
// variables write, put back as they were when a test ends.

#include "canvas/UAnnoScaleVarUndo.h"
#include "canvas/UCADNavigationSettings.h"
#include "commands/framework/UArraySettings.h"
#include "entities/basic/UAttributeRequest.h"
#include "commands/framework/UCADSystemVars.h"
#include "commands/framework/UCommandLogSettings.h"
#include "commands/framework/ULastHatchSettings.h"
#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"
#include "core/model/UGeometry.h"
#include "core/render/UCADRenderContext.h"
#include "entities/basic/UAttDefModes.h"

#include <gtest/gtest.h>

#include <string>

namespace ordax::test {

class TProcessSettingsScope {
public:
    TProcessSettingsScope() = default;
    TProcessSettingsScope(const TProcessSettingsScope&) = delete;
    TProcessSettingsScope& operator=(const TProcessSettingsScope&) = delete;
    ~TProcessSettingsScope()
    {
        DefaultLineweight = FLineweight;
        DefaultFillMode = FFillMode;
        UcsViewFlag = FUcsView;
        UcsOrthoFlag = FUcsOrtho;
        FieldDisplayEnabled = FFieldDisplay;
        TextFill = FTextFill;
        DraftingPreferences = FPreferences;
        SetZoomFactor(FZoomFactor);
        SetZoomWheel(FZoomWheel);
        SetMButtonPan(FMButtonPan);
        SetAnnoAutoScale(FAnnoAutoScale);
        AttReq = FAttReq;
        AttDia = FAttDia;
        AFlags = FAFlags;
        PickStyle = FPickStyle;
        SelectionAnnoDisplay = FSelectionAnnoDisplay;
        DragMode = FDragMode;
        ArrayAssociativity = FArrayAssociativity;
        ArrayDefaultMode = FArrayMode;
        ArrayEditState = FArrayEditState;
        FileDia = FFileDia;
        DelObj = FDelObj;
        UcsSelectMode = FUcsSelectMode;
        CommandLogEnabled = FLogEnabled;
        CommandLogFolder = FLogFolder;
        LastHatchSettings = FHatch;
        ActiveSystemVars = FActive;
    }

private:
    int32_t FLineweight = DefaultLineweight;
    int32_t FFillMode = DefaultFillMode;
    bool FUcsView = UcsViewFlag;
    bool FUcsOrtho = UcsOrthoFlag;
    bool FFieldDisplay = FieldDisplayEnabled;
    bool FTextFill = TextFill;
    TDraftingPreferences FPreferences = DraftingPreferences;
    int32_t FZoomFactor = GetZoomFactor();
    int32_t FZoomWheel = GetZoomWheel();
    int32_t FMButtonPan = GetMButtonPan();
    int32_t FAnnoAutoScale = GetAnnoAutoScale();
    int32_t FAttReq = AttReq;
    int32_t FAttDia = AttDia;
    int32_t FAFlags = AFlags;
    int32_t FPickStyle = PickStyle;
    int32_t FSelectionAnnoDisplay = SelectionAnnoDisplay;
    int32_t FDragMode = DragMode;
    bool FArrayAssociativity = ArrayAssociativity;
    TArrayMode FArrayMode = ArrayDefaultMode;
    int32_t FArrayEditState = ArrayEditState;
    int32_t FFileDia = FileDia;
    int32_t FDelObj = DelObj;
    int32_t FUcsSelectMode = UcsSelectMode;
    int32_t FLogEnabled = CommandLogEnabled;
    std::string FLogFolder = CommandLogFolder;
    TLastHatchSettings FHatch = LastHatchSettings;
    TCADSystemVars* FActive = ActiveSystemVars;
};

// SetVar that must succeed.
inline void ExpectSet(TCADSystemVars& vars, const std::string& name, const std::string& text)
{
    std::string message = "stale";
    EXPECT_TRUE(vars.SetVar(name, text, message)) << name << " " << text << ": " << message;
    EXPECT_TRUE(message.empty()) << message;
}

// SetVar that must fail, giving its message.
inline std::string Refused(TCADSystemVars& vars, const std::string& name, const std::string& text)
{
    std::string message;
    EXPECT_FALSE(vars.SetVar(name, text, message)) << name << " " << text;
    return message;
}

inline std::string Shown(const TCADSystemVars& vars, const std::string& name)
{
    return vars.FormatValue(vars.FindVar(name));
}

} // namespace ordax::test
