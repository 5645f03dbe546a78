#include "entities/annotation/UCADMLeaderStyle.h"

#include "core/model/UCADPlotStyle.h"
#include "core/model/UDXFHelpers.h"
#include "core/model/UDrawObject.h"
#include "core/model/UTextCompare.h"
#include "core/text/UMTextParser.h"

namespace ordax {

TMLeaderStyle::TMLeaderStyle(const std::string& styleName) : name(styleName)
{
    SetDefaults();
}

void TMLeaderStyle::SetDefaults()
{
    description.clear();
    leaderType = mltStraight;
    leaderColor = ColorByBlock;
    leaderLinetype.clear();
    leaderLineweight = -2;
    arrowHead = ahClosedFilled;
    arrowBlock.clear();
    arrowSize = 4.0;
    breakSize = 3.75;
    maxPoints = 2;
    firstAngle = 0.0;
    secondAngle = 0.0;
    landing = true;
    dogleg = true;
    doglegLength = 8.0;
    annotative = false;
    scale = 1.0;
    contentType = mctMText;
    defaultText.clear();
    textStyle = "Standard";
    textAngle = mtaHorizontal;
    textColor = ColorByBlock;
    textHeight = 4.0;
    leftJustify = false;
    frameText = false;
    vertical = false;
    leftAttach = 1;
    rightAttach = 6;
    topAttach = 9;
    bottomAttach = 9;
    landingGap = 2.0;
    extendLeader = false;
    block.clear();
    blockConnect = mbcExtents;
    blockColor = ColorByBlock;
    blockScale = 1.0;
    blockScaleOn = true;
    blockRotation = 0.0;
    blockRotationOn = true;
    textAlignment = 0;
    drawMLeaderOrder = 1;
    drawLeaderOrder = 0;
    alignSpace = 4.0;
    overwriteProp = false;
    Handle.clear();
}

void TMLeaderStyle::Assign(const TMLeaderStyle* source)
{
    if (source != nullptr && source != this)
        *this = *source;
}

int32_t TMLeaderStyleLibrary::Add(std::unique_ptr<TMLeaderStyle> style)
{
    FStyles.push_back(std::move(style));
    return Count() - 1;
}

int32_t TMLeaderStyleLibrary::IndexOfName(const std::string& styleName) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (SameTextAscii(FStyles[static_cast<size_t>(i)]->name, styleName))
            return i;
    return -1;
}

TMLeaderStyle* TMLeaderStyleLibrary::FindByName(const std::string& styleName) const
{
    const int32_t index = IndexOfName(styleName);
    return index >= 0 ? GetStyle(index) : nullptr;
}

TMLeaderStyle* TMLeaderStyleLibrary::GetStyleOrDefault(const std::string& styleName) const
{
    if (TMLeaderStyle* style = FindByName(styleName))
        return style;
    if (TMLeaderStyle* standard = FindByName("Standard"))
        return standard;
    return FStyles.empty() ? nullptr : FStyles.front().get();
}

void TMLeaderStyleLibrary::Delete(int32_t index)
{
    (void)FStyles.at(static_cast<size_t>(index)); // the list's own index error
    FStyles.erase(FStyles.begin() + index);
}

void TMLeaderStyleLibrary::Reset()
{
    Clear();
    Add(std::make_unique<TMLeaderStyle>("Standard"));
}

namespace {

constexpr uint32_t MLeaderColorTag = 0xFF000000u;
constexpr uint32_t MLeaderByLayer = 0xC0000000u;
constexpr uint32_t MLeaderByBlock = 0xC1000000u;
constexpr uint32_t MLeaderTrueColor = 0xC2000000u;
constexpr uint32_t MLeaderIndexColor = 0xC3000000u;
constexpr uint32_t MLeaderStyleHandleClass = 0x20000000u;

} // namespace

int32_t MLeaderColorToDxf(int32_t color)
{
    if (color == ColorByLayer)
        return static_cast<int32_t>(MLeaderByLayer);
    if (color == ColorByBlock)
        return static_cast<int32_t>(MLeaderByBlock);
    const int32_t aci = NearestACIColor(color);
    if (aci >= 1 && aci <= 255 && AciToColor(aci) == color)
        return static_cast<int32_t>(MLeaderIndexColor | static_cast<uint32_t>(aci));
    const uint32_t red = static_cast<uint32_t>(color) & 0xFFu;
    const uint32_t green = (static_cast<uint32_t>(color) >> 8) & 0xFFu;
    const uint32_t blue = (static_cast<uint32_t>(color) >> 16) & 0xFFu;
    return static_cast<int32_t>(MLeaderTrueColor | (red << 16) | (green << 8) | blue);
}

int32_t MLeaderColorFromDxf(uint32_t raw)
{
    switch (raw & MLeaderColorTag) {
    case MLeaderByLayer:
        return ColorByLayer;
    case MLeaderTrueColor:
        return DxfTrueColorToColor(static_cast<int32_t>(raw & 0xFFFFFFu));
    case MLeaderIndexColor:
        return AciToColor(static_cast<int32_t>(raw & 0xFFu));
    default:
        return ColorByBlock;
    }
}

std::string MLeaderStyleHandle(const std::string& styleName)
{
    return StableNameHandle("ML:" + styleName, MLeaderStyleHandleClass);
}

} // namespace ordax
