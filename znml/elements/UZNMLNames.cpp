#include "znml/elements/UZNMLNames.h"

#include "core/model/ULinetypes.h"
#include "core/model/UTextCompare.h"

namespace ordax {

const TZNMLNameTable ZNMLLineTypeNames{
    {"ByLayer", "Solid", "Dashed", "Dotted", "DashDot", "DashDotDot", "Center", "Phantom", "Hidden"}, ltByLayer, {}};

const TZNMLNameTable ZNMLPatternElementKindNames{{"dash", "shape", "text"}, pekDash, {}};

const TZNMLNameTable ZNMLPointStyleNames{
    {"Dot", "None", "Cross", "X", "Tick", "DotCircle", "CrossCircle", "XCircle", "TickCircle", "DotSquare",
     "CrossSquare", "XSquare", "TickSquare", "CircleSquare", "CrossCircleSquare", "XCircleSquare",
     "TickCircleSquare", "DotTriangle", "CrossTriangle", "XTriangle", "TickTriangle"},
    psDot,
    {{"Circle", psDotCircle}, {"Square", psDotSquare}, {"Triangle", psDotTriangle}}};

const TZNMLNameTable ZNMLGridStyleNames{{"Lines", "Dashed", "Dots", "Crosses"}, gsLines, {}};
const TZNMLNameTable ZNMLViewPlaneNames{{"XY", "XZ", "YZ", "Custom"}, vpXY, {}};
const TZNMLNameTable ZNMLVPClipModeNames{{"Rectangle", "Circle", "Polygon", "Entity"}, vcmRectangle, {}};
const TZNMLNameTable ZNMLGridLineStyleNames{
    {"Solid", "Dash", "Dot", "Cross"}, glsDot, {{"DashDot", glsDash}, {"DashDotDot", glsDash}}};
const TZNMLNameTable ZNMLVPBorderStyleNames{{"None", "Ticks", "Crosses", "Ladder"}, vbsNone, {}};
const TZNMLNameTable ZNMLVPCoordModeNames{{"World", "Local"}, vcWorld, {}};
const TZNMLNameTable ZNMLVPLabelPosNames{{"Below", "Above"}, vlpBelow, {}};
const TZNMLNameTable ZNMLArrowStyleNames{{"Open", "Filled"}, 0, {}};
const TZNMLNameTable ZNMLPaperSizeNames{{"A0", "A1", "A2", "A3", "A4", "Custom"}, 3, {}};
const TZNMLNameTable ZNMLLayoutOrientationNames{{"Portrait", "Landscape"}, 0, {}};
const TZNMLNameTable ZNMLMTextAttachmentNames{
    {"TopLeft", "TopCenter", "TopRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "BottomLeft",
     "BottomCenter", "BottomRight"},
    0,
    {}};

namespace {

// Member names of TOsnapTypes in member order.
constexpr std::string_view OsnapNames[] = {
    "None",     "Endpoint",        "Midpoint",             "Center",    "Node",     "Quadrant", "Intersection",
    "Nearest",  "Perpendicular",   "Tangent",              "Insertion", "GeometricCenter",
    "ApparentIntersection", "Extension", "Parallel", "3DVertex", "3DMidEdge", "3DFaceCenter", "3DKnot"};
constexpr int32_t OsnapMemberCount = static_cast<int32_t>(std::size(OsnapNames));

// Comma-text items: commas and blanks separate, double quotes group.
std::vector<std::string> CommaTextItems(std::string_view text)
{
    std::vector<std::string> items;
    std::string current;
    bool quoted = false;
    bool pending = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            pending = true;
        } else if (!quoted && (c == ',' || c == ' ')) {
            if (pending)
                items.push_back(current);
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        items.push_back(current);
    return items;
}

} // namespace

std::string ZNMLNameOf(const TZNMLNameTable& table, int32_t value)
{
    if (value < 0 || value >= static_cast<int32_t>(table.Names.size()))
        value = table.Fallback;
    return std::string(table.Names[static_cast<size_t>(value)]);
}

int32_t ZNMLValueOf(const TZNMLNameTable& table, std::string_view text)
{
    for (size_t i = 0; i < table.Names.size(); ++i)
        if (SameTextAscii(table.Names[i], text))
            return static_cast<int32_t>(i);
    for (const auto& [name, value] : table.OlderNames)
        if (SameTextAscii(name, text))
            return value;
    return table.Fallback;
}

std::string OsnapTypesToZNML(TOsnapTypes types)
{
    std::string text;
    for (int32_t i = 0; i < OsnapMemberCount; ++i) {
        if (!HasOsnap(types, static_cast<TOsnapType>(i)))
            continue;
        if (!text.empty())
            text += ',';
        text += OsnapNames[i];
    }
    return text;
}

TOsnapTypes ZNMLToOsnapTypes(std::string_view text)
{
    TOsnapTypes types = 0;
    for (const std::string& item : CommaTextItems(text))
        for (int32_t i = 0; i < OsnapMemberCount; ++i)
            if (SameTextAscii(OsnapNames[i], item))
                types |= OsnapBit(static_cast<TOsnapType>(i));
    return types;
}

} // namespace ordax
