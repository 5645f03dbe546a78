#pragma once

// The table of system variables: named settings that the user reads and sets
// by typing their names, and that commands read and write by name. Each
// record carries the routines that read and write the value where it really
// lives (a drawing, the table's own application settings, or a process-wide
// setting of another module); the table keeps no copy of drawing values.

#include "core/model/UGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

enum TSysVarKind : int32_t {
    svkInteger, // whole number, carried as a double
    svkReal,
    svkText,
    svkPoint // always read-only
};

class TCADSystemVars;

struct TSysVarDef {
    std::string Name;        // in capitals
    std::string Description; // one line shown by the variables browser
    int32_t Kind = svkInteger;
    int32_t Scope = 0; // 0 drawing, 1 application (kept in systemvars.json)
    double MinValue = 0.0;
    double MaxValue = 0.0;
    std::function<double(const TCADSystemVars&)> GetNumber;
    std::function<void(TCADSystemVars&, double)> SetNumber;
    std::function<std::string(const TCADSystemVars&)> GetText;
    std::function<void(TCADSystemVars&, const std::string&)> SetText;
    std::function<TPoint3D(const TCADSystemVars&)> GetPoint;
    // Extra tests before a value is written; false with a message refuses it.
    std::function<bool(const TCADSystemVars&, double, std::string&)> CheckNumber;
    std::function<bool(const TCADSystemVars&, const std::string&, std::string&)> CheckText;
    bool ReadOnly = false;
};

class TCADSystemVars {
public:
    using TNumberGetter = std::function<double(const TCADSystemVars&)>;
    using TNumberSetter = std::function<void(TCADSystemVars&, double)>;
    using TTextGetter = std::function<std::string(const TCADSystemVars&)>;
    using TTextSetter = std::function<void(TCADSystemVars&, const std::string&)>;

    // Stored application settings at their initial values, every variable
    // registered in its fixed order.
    TCADSystemVars();

    // Registration: a variable without a setter of its kind is read-only.
    void AddNumeric(const std::string& name, const std::string& description, int32_t kind, int32_t scope,
                    double minValue, double maxValue, TNumberGetter getter, TNumberSetter setter);
    void AddString(const std::string& name, const std::string& description, TTextGetter getter,
                   TTextSetter setter);

    int32_t Count() const { return int32_t(FDefs.size()); }
    // A copy of the record at a 0-based index below Count.
    TSysVarDef GetDef(int32_t index) const;
    // The record whose name equals `name` in ASCII capitals; null when none.
    // Valid until the next registration.
    const TSysVarDef* FindVar(std::string_view name) const;

    // The numeric value, 0 for unknown names and text or point variables.
    double GetValue(std::string_view name) const;
    // Writes a numeric value unchecked (commands remembering their input);
    // nothing for unknown names or variables without a numeric setter.
    void SetValue(std::string_view name, double value);
    // The validated assignment of typed text. False with the user message
    // when the value is refused; on success the message is empty.
    bool SetVar(std::string_view name, std::string_view text, std::string& message);

    // The displayed value: "?" without a record or getter, text between
    // double quotes, integers as whole numbers, reals as "%.4g".
    std::string FormatValue(const TSysVarDef* def) const;
    std::string ReadOnlyMessage(const TSysVarDef& def) const;

    // FILLMODE as the table holds it while no drawing is bound.
    int32_t FillModeCopy() const { return FFillMode; }

private:
    void RegisterVariables();
    TSysVarDef& AppendDef(const std::string& name, const std::string& description, int32_t kind, int32_t scope,
                          double minValue, double maxValue);
    bool SetText(const TSysVarDef& def, std::string_view text, std::string& message);
    bool SetNumber(const TSysVarDef& def, std::string_view text, std::string& message);

    std::vector<TSysVarDef> FDefs;
    int32_t FFillMode = 1;
};

} // namespace ordax
