#pragma once

// Shared by the modules that register the system variables: the registration
// in its fixed order and the helpers that bind a variable to the place its
// value lives. Not for other callers.

#include "commands/framework/UCADSystemVars.h"

#include "core/model/UCADDraftingVars.h"
#include "core/model/UCADDrawingVars.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ordax {

class TCADCanvas;

// Every variable, in the order that indexes and systemvars.json rely on.
void RegisterSystemVariables(TCADSystemVars& vars);
// The parts of that order, one per module.
void RegisterUnitAndStyleVariables(TCADSystemVars& vars);  // LUNITS .. MSLTSCALE
void RegisterDraftingVariables(TCADSystemVars& vars);      // GRIDMODE .. QPLOCATION
void RegisterSelectionAndCommandVariables(TCADSystemVars& vars); // PICKADD .. LOGFILEPATH
void RegisterDisplayAndUcsVariables(TCADSystemVars& vars); // FILLMODE .. UCSSELECTMODE
void RegisterDimensionVariables(TCADSystemVars& vars);     // DIMCLRD .. DIMLAYER

// Nearest integer, ties to even, held within 32 bits (NaN gives 0): setters
// also receive unchecked values through SetValue and systemvars.json.
int32_t RoundToInt32(double value);
// The rounded value held within [low, high].
int32_t RoundClamped(double value, int32_t low, int32_t high);

// Drawing-scope values of the bound drawing; `fallback` is read while none
// is bound, and setters do nothing then.
void AddDrawingInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                   int32_t high, double fallback, int32_t TDrawingVarValues::*field, bool clamp = false,
                   bool repaint = false);
void AddDrawingReal(TCADSystemVars& vars, const std::string& name, const std::string& description, double low,
                    double high, double fallback, double TDrawingVarValues::*field);
// Booleans: on for a rounded value other than 0, or with `halfOn` for a
// value of 0.5 or more.
void AddDrawingSwitch(TCADSystemVars& vars, const std::string& name, const std::string& description,
                      bool TDrawingVarValues::*field, bool halfOn, bool repaint = false);
// Through the drawing variables' own reader and writer.
void AddDrawingIntProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                           int32_t low, int32_t high, double fallback, int32_t (TCADDrawingVars::*get)() const,
                           void (TCADDrawingVars::*set)(int32_t));
void AddDrawingRealProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                            double low, double high, double fallback, double (TCADDrawingVars::*get)() const,
                            void (TCADDrawingVars::*set)(double));
void AddDrawingTextProperty(TCADSystemVars& vars, const std::string& name, const std::string& description,
                            const std::string& fallback, const std::string& (TCADDrawingVars::*get)() const,
                            void (TCADDrawingVars::*set)(const std::string&));
// An integer field of the bound canvas; with `zeroOrOne` any value other
// than 0 stores 1.
void AddCanvasInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, double fallback, int32_t TCADCanvas::*field, bool zeroOrOne);
// One field of the drafting settings record, fetched and stored back whole.
void AddDraftingInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                    int32_t high, int32_t TDraftingSettings::*field);
void AddDraftingReal(TCADSystemVars& vars, const std::string& name, const std::string& description, double low,
                     double high, double TDraftingSettings::*field);
// A drafting settings record of the bound drawing, changed and stored back.
void ChangeDraftingSettings(const TCADSystemVars& vars, const std::function<void(TDraftingSettings&)>& change);

// Application-scope values kept by the table; with `clamp` the rounded value
// is held within the range, else stored as it comes.
void AddStoredInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, int32_t TSysVarStoredSettings::*field, bool clamp);
// ATTDIA (dialog) or ATTREQ, the block references' attribute request modes.
int32_t& AttributeRequestSetting(bool dialog);
// Application-wide integers and switches of other modules.
void AddGlobalInt(TCADSystemVars& vars, const std::string& name, const std::string& description, int32_t low,
                  int32_t high, int32_t& target, bool clamp);
// On for a rounded value other than 0.
void AddGlobalSwitch(TCADSystemVars& vars, const std::string& name, const std::string& description,
                     bool& target);

} // namespace ordax
