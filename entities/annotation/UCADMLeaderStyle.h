#pragma once

// Multileader styles: the named settings (leader line, arrowhead, landing,
// content, text and block) that multileaders refer to by name, and the
// drawing's ordered library of them, which starts with "Standard".

#include "core/model/UCADDimStyle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

enum TMLeaderLineType : int32_t { mltInvisible, mltStraight, mltSpline };
enum TMLeaderContentType : int32_t { mctNone, mctBlock, mctMText };
enum TMLeaderTextAngle : int32_t { mtaInsert, mtaHorizontal, mtaRightReading };
enum TMLeaderBlockConnect : int32_t { mbcExtents, mbcInsertionPoint };

class TMLeaderStyle {
public:
    explicit TMLeaderStyle(const std::string& styleName);

    std::string name;
    std::string description;
    TMLeaderLineType leaderType;
    int32_t leaderColor;
    std::string leaderLinetype; // empty: ByBlock
    int32_t leaderLineweight;
    TDimArrowHead arrowHead;
    std::string arrowBlock;
    double arrowSize;
    double breakSize;
    int32_t maxPoints;
    double firstAngle;  // radians
    double secondAngle; // radians
    bool landing;
    bool dogleg;
    double doglegLength;
    bool annotative;
    double scale;
    TMLeaderContentType contentType;
    std::string defaultText;
    std::string textStyle;
    TMLeaderTextAngle textAngle;
    int32_t textColor;
    double textHeight;
    bool leftJustify;
    bool frameText;
    bool vertical;
    int32_t leftAttach;
    int32_t rightAttach;
    int32_t topAttach;
    int32_t bottomAttach;
    double landingGap;
    bool extendLeader;
    std::string block;
    TMLeaderBlockConnect blockConnect;
    int32_t blockColor;
    double blockScale;
    bool blockScaleOn;
    double blockRotation; // radians
    bool blockRotationOn;
    int32_t textAlignment;
    int32_t drawMLeaderOrder;
    int32_t drawLeaderOrder;
    double alignSpace;
    bool overwriteProp;
    std::string Handle; // of the file the style was read from

    // Every field but the name to its default.
    void SetDefaults();
    // Every field, name and handle included; null leaves the style as it is.
    void Assign(const TMLeaderStyle* source);
    // `scale` when above 0, else 1.
    double EffectiveScale() const { return scale > 0.0 ? scale : 1.0; }
};

// The drawing's multileader styles in order; owns them.
class TMLeaderStyleLibrary {
public:
    int32_t Count() const { return static_cast<int32_t>(FStyles.size()); }
    TMLeaderStyle* GetStyle(int32_t index) const { return FStyles.at(static_cast<size_t>(index)).get(); }
    // No check for an existing name; returns the style's index.
    int32_t Add(std::unique_ptr<TMLeaderStyle> style);
    // ASCII letter case ignored; -1 when none.
    int32_t IndexOfName(const std::string& styleName) const;
    TMLeaderStyle* FindByName(const std::string& styleName) const;
    // The style of that name, else "Standard", else the first; null when empty.
    TMLeaderStyle* GetStyleOrDefault(const std::string& styleName) const;
    void Delete(int32_t index);
    void Clear() { FStyles.clear(); }
    // Only a new "Standard" with the defaults.
    void Reset();

private:
    std::vector<std::unique_ptr<TMLeaderStyle>> FStyles;
};

// The colour form multileader records use: a tag in the top byte and the
// value below it: 0xC0000000 ByLayer, 0xC1000000 ByBlock, 0xC2000000 and
// the 24-bit RGB value a true colour, 0xC3000000 and the number a colour of
// the standard palette (taken for colours the palette holds exactly).
int32_t MLeaderColorToDxf(int32_t color);
// Values up to 0xBFFFFFFF and unknown tags read as ByBlock.
int32_t MLeaderColorFromDxf(uint32_t raw);

// The handle of a style that a file's handle list does not know: stable
// for its name, in the multileader styles' own handle range.
std::string MLeaderStyleHandle(const std::string& styleName);

} // namespace ordax
