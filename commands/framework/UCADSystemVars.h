#pragma once

// The table of system variables: named settings that the user reads and sets
// by typing their names, and that commands read and write by name. Each
// record carries the routines that read and write the value where it really
// lives (the drawing of the bound canvas, the canvas itself, the table's own
// application settings, or a process-wide setting of another module); the
// table keeps no copy of drawing values.

#include "core/model/UGeometry.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADDrawingVars;

enum TSysVarKind : int32_t {
    svkInteger, // whole number, carried as a double
    svkReal,
    svkText,
    svkPoint // always read-only
};

inline constexpr int32_t SysVarScopeDrawing = 0;
inline constexpr int32_t SysVarScopeApplication = 1; // kept in systemvars.json

class TCADSystemVars;

struct TSysVarDef {
    std::string Name;        // in capitals
    std::string Description; // one line shown by the variables browser
    int32_t Kind = svkInteger;
    int32_t Scope = SysVarScopeDrawing;
    double MinValue = 0.0;
    double MaxValue = 0.0;
    std::function<double(const TCADSystemVars&)> GetNumber;
    std::function<void(TCADSystemVars&, double)> SetNumber;
    std::function<std::string(const TCADSystemVars&)> GetText;
    std::function<void(TCADSystemVars&, const std::string&)> SetText;
    std::function<TPoint3D(const TCADSystemVars&)> GetPoint;
    // Extra tests before a typed value is written; false with a message
    // refuses it.
    std::function<bool(const TCADSystemVars&, double, std::string&)> CheckNumber;
    std::function<bool(const TCADSystemVars&, const std::string&, std::string&)> CheckText;
    bool ReadOnly = false;
    // The setter has nothing to write to while no drawing is bound, so a
    // typed value is refused then rather than silently dropped.
    bool NeedsDrawing = false;
};

// The application settings the table itself keeps, at their initial values.
struct TSysVarStoredSettings {
    // Selection and grips: each bound canvas receives them.
    int32_t PickAdd = 2;
    int32_t PickBox = 10;
    int32_t PickFirst = 1;
    int32_t SelectionPreview = 3;
    int32_t PreviewFilter = 3;
    int32_t SelectionPreviewLimit = 20000;
    int32_t SelectionArea = 1;
    int32_t SelectionAreaOpacity = 25;
    int32_t GripColor = 150;
    int32_t GripHot = 12;
    int32_t GripHover = 11;
    int32_t GripContour = 251;
    int32_t PickAuto = 5;
    int32_t PickDrag = 2;
    // Command modes, read by the commands that the descriptions name.
    int32_t PolySides = 4;
    int32_t AuditCtl = 0;
    double OffsetDist = -1.0; // negative: Through
    int32_t TrimMode = 1;
    int32_t TrimExtendMode = 1;
    int32_t ProjMode = 1;
    int32_t EdgeMode = 0;
    int32_t OffsetErase = 0;
    int32_t CopyMode = 0;
    int32_t ChamMode = 0;
    int32_t TextAlignMode = 9;
    int32_t TextAlignSpacing = 2;
    int32_t SelectSimilarMode = 130;
    int32_t SetByLayerMode = 255;
    int32_t UcsAxisAng = 90;
    int32_t XFadeCtl = 70;
    // FILLMODE and REGENMODE while no drawing is bound.
    int32_t FillMode = 1;
    int32_t RegenMode = 1;
};

class TCADSystemVars {
public:
    using TNumberGetter = std::function<double(const TCADSystemVars&)>;
    using TNumberSetter = std::function<void(TCADSystemVars&, double)>;
    using TTextGetter = std::function<std::string(const TCADSystemVars&)>;
    using TTextSetter = std::function<void(TCADSystemVars&, const std::string&)>;
    using TPointGetter = std::function<TPoint3D(const TCADSystemVars&)>;

    // Stored application settings at their initial values, every variable
    // registered in its fixed order.
    TCADSystemVars();
    ~TCADSystemVars();
    TCADSystemVars(const TCADSystemVars&) = delete;
    TCADSystemVars& operator=(const TCADSystemVars&) = delete;

    // Registration: a variable without a setter of its kind is read-only;
    // a drawing-scope variable needs a bound drawing to be set.
    void AddNumeric(const std::string& name, const std::string& description, int32_t kind, int32_t scope,
                    double minValue, double maxValue, TNumberGetter getter, TNumberSetter setter);
    void AddString(const std::string& name, const std::string& description, TTextGetter getter,
                   TTextSetter setter);
    void AddSpecial(const std::string& name, const std::string& description, TPointGetter getter);
    // The record registered last, for attaching checks and adjusting it.
    TSysVarDef& LastDef() { return FDefs.back(); }

    int32_t Count() const { return int32_t(FDefs.size()); }
    // A copy of the record at a 0-based index below Count.
    TSysVarDef GetDef(int32_t index) const;
    // The record whose name equals `name` in ASCII capitals; null when none.
    // Valid until the next registration.
    const TSysVarDef* FindVar(std::string_view name) const;

    // The numeric value, 0 for unknown names and text or point variables.
    double GetValue(std::string_view name) const;
    // Writes a numeric value unchecked (commands remembering their input);
    // nothing for unknown names, variables without a numeric setter and
    // values that are not finite.
    void SetValue(std::string_view name, double value);
    // The validated assignment of typed text. False with the user message
    // when the value is refused; on success the message is empty.
    bool SetVar(std::string_view name, std::string_view text, std::string& message);

    // The displayed value: "?" without a record or getter, text between
    // double quotes, integers as whole numbers, reals as "%.4g", points as
    // "X,Y,Z".
    std::string FormatValue(const TSysVarDef* def) const;
    std::string ReadOnlyMessage(const TSysVarDef& def) const;

    // Binds the table to a canvas (null unbinds): the selection and grip
    // settings go into the canvas and the table becomes ActiveSystemVars.
    // The table forgets a canvas by itself when the canvas goes.
    void BindCanvas(TCADCanvas* canvas);
    // The bound canvas; null when none is bound or it is being destroyed.
    TCADCanvas* Canvas() const;
    // The drawing variables of the bound canvas; null without one.
    TCADDrawingVars* Drawing() const;
    // Repaints the bound canvas, if any.
    void Repaint() const;

    // systemvars.json: the application-scope variables and the FILLMODE
    // copy. Loading never fails and reports nothing; saving creates the
    // folder, writes a temporary file beside the target and renames it over
    // the target, and throws Exception when that fails.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    // FILLMODE as the table holds it while no drawing is bound.
    int32_t FillModeCopy() const { return Stored.FillMode; }

    // The table's own application settings; the variables' routines read
    // and write them.
    TSysVarStoredSettings Stored;

private:
    TSysVarDef& AppendDef(const std::string& name, const std::string& description, int32_t kind, int32_t scope,
                          double minValue, double maxValue);
    bool SetText(const TSysVarDef& def, std::string_view text, std::string& message);
    bool SetNumber(const TSysVarDef& def, std::string_view text, std::string& message);

    std::vector<TSysVarDef> FDefs;
    QPointer<TCADCanvas> FCanvas;
};

// The table last bound to a canvas; null when none or when it was freed.
extern TCADSystemVars* ActiveSystemVars;
// FILEDIA: 0 file names are typed at the command line, 1 dialogs.
extern int32_t FileDia;
// DELOBJ: 0 keeps the objects a new object is made from, others delete them.
extern int32_t DelObj;

} // namespace ordax
