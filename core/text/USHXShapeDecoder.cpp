#include "core/text/USHXShapeDecoder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ordax {

namespace {

constexpr double Octant = std::numbers::pi / 4.0;

// Unit steps of the 16 vector directions; the length nibble multiplies them.
constexpr std::array<double, 16> VectorDX = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
constexpr std::array<double, 16> VectorDY = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

constexpr size_t InitialVertexCapacity = 64;
constexpr size_t PositionStackSize = 4;

// Operand bytes of the opcodes with a fixed operand size.
size_t FixedOperandSize(uint8_t opcode, size_t subshapeNumberSize)
{
    switch (opcode) {
    case 3: case 4: return 1;
    case 7: return subshapeNumberSize;
    case 8: case 10: return 2;
    case 11: return 5;
    case 12: return 3;
    default: return 0;
    }
}

class TShapeDecoder {
public:
    explicit TShapeDecoder(TSHXDecodeContext& context) : FContext(context)
    {
        FVertices.reserve(InitialVertexCapacity);
        AddVertex();
    }

    void Run(std::span<const uint8_t> code);
    TSHXVertexArray TakeVertices()
    {
        FVertices.shrink_to_fit();
        return std::move(FVertices);
    }

private:
    // Reads the pairs of opcode 9 or the triples of opcode 13 from pos up to
    // the closing one that starts 0, 0 (consumed too); a cut-off group ends
    // the list without being consumed. Each other group goes to `step`.
    template <typename Step>
    static size_t ReadGroups(std::span<const uint8_t> code, size_t pos, size_t groupSize, Step step)
    {
        while (code.size() - pos >= groupSize) {
            const auto dx = static_cast<int8_t>(code[pos]);
            const auto dy = static_cast<int8_t>(code[pos + 1]);
            const auto third = groupSize > 2 ? static_cast<int8_t>(code[pos + 2]) : int8_t(0);
            pos += groupSize;
            if (dx == 0 && dy == 0)
                break;
            step(dx, dy, third);
        }
        return pos;
    }

    size_t SkipOpcode(std::span<const uint8_t> code, size_t pos) const;
    void AddVertex();
    void MoveBy(double dx, double dy);
    void Arc(double centreX, double centreY, double radius, double a0, double a1, int32_t steps);
    void OctantArc(uint8_t radiusByte, uint8_t flags);
    void FractionalArc(std::span<const uint8_t> operands);
    void BulgeArc(int8_t dx, int8_t dy, int8_t bulge);
    void Subshape(int32_t number);
    bool SubshapeBudgetsLeft() const
    {
        return FContext.SubshapeVertexBudget > 0 && FContext.SubshapeStepBudget > 0;
    }
    // False, inside a subshape, once the budgets are spent; else it counts
    // the step. The shape's own code is bounded by its bytes and always runs.
    bool TakeStep()
    {
        if (FDepth == 0)
            return true;
        if (!SubshapeBudgetsLeft())
            return false;
        --FContext.SubshapeStepBudget;
        return true;
    }

    TSHXDecodeContext& FContext;
    TSHXVertexArray FVertices;
    double FX = 0.0;
    double FY = 0.0;
    double FScale = 1.0;
    bool FPenDown = true;
    std::array<std::array<double, 2>, PositionStackSize> FStack{};
    size_t FStackCount = 0;
    int32_t FDepth = 0;
};

void TShapeDecoder::AddVertex()
{
    // Scale codes in a garbled file can overflow the position; such points
    // would poison every later computation on the shape.
    if (!std::isfinite(FX) || !std::isfinite(FY))
        return;
    if (FDepth > 0) {
        if (FContext.SubshapeVertexBudget <= 0)
            return;
        --FContext.SubshapeVertexBudget;
    }
    FVertices.push_back({FX, FY, FPenDown});
}

void TShapeDecoder::MoveBy(double dx, double dy)
{
    FX += dx;
    FY += dy;
    AddVertex();
}

// Steps along the arc from a0 to a1 about the centre, one vertex per step,
// ending with the position on the arc's end.
void TShapeDecoder::Arc(double centreX, double centreY, double radius, double a0, double a1, int32_t steps)
{
    for (int32_t k = 1; k <= steps; ++k) {
        const double angle = a0 + k * (a1 - a0) / steps;
        FX = centreX + radius * std::cos(angle);
        FY = centreY + radius * std::sin(angle);
        AddVertex();
    }
}

void TShapeDecoder::OctantArc(uint8_t radiusByte, uint8_t flags)
{
    const double radius = radiusByte * FScale;
    const bool clockwise = (flags & 0x80) != 0;
    const int32_t startOctant = (flags >> 4) & 7;
    int32_t count = flags & 0x0F;
    if (count == 0)
        count = 8;
    const double a0 = startOctant * Octant;
    const double a1 = clockwise ? a0 - count * Octant : a0 + count * Octant;
    const bool penWas = FPenDown;
    FPenDown = true;
    Arc(FX - radius * std::cos(a0), FY - radius * std::sin(a0), radius, a0, a1, 4 * count);
    FPenDown = penWas;
}

void TShapeDecoder::FractionalArc(std::span<const uint8_t> operands)
{
    const auto offsetAngle = [](uint8_t offset) {
        return static_cast<double>(static_cast<float>(offset) / 256.0f) * Octant;
    };
    const double startOffset = offsetAngle(operands[0]);
    const double endOffset = offsetAngle(operands[1]);
    const double radius = (operands[2] * 256.0 + operands[3]) * FScale;
    const uint8_t flags = operands[4];
    const bool clockwise = (flags & 0x80) != 0;
    const int32_t startOctant = (flags >> 4) & 7;
    int32_t count = flags & 0x0F;
    if (count == 0)
        count = 8;
    const double a0 = startOffset + startOctant * Octant;
    const double a1 = clockwise ? a0 - (count * Octant - startOffset + endOffset)
                                : endOffset + (startOctant + count) * Octant;
    const bool penWas = FPenDown;
    FPenDown = true;
    Arc(FX - radius * std::cos(a0), FY - radius * std::sin(a0), radius, a0, a1, 4 * count);
    FPenDown = penWas;
}

void TShapeDecoder::BulgeArc(int8_t dx, int8_t dy, int8_t bulge)
{
    const double chordX = dx * FScale;
    const double chordY = dy * FScale;
    const double chord = std::hypot(chordX, chordY);
    if (bulge == 0 || chord <= 0.001) {
        MoveBy(chordX, chordY);
        return;
    }
    const double included = 4.0 * std::atan(std::abs(bulge) / 254.0);
    const double radius = chord / (2.0 * std::sin(included / 2.0));
    const double chordAngle = std::atan2(chordY, chordX);
    const double towardsCentre = bulge > 0 ? chordAngle - std::numbers::pi / 2 : chordAngle + std::numbers::pi / 2;
    const double apothem = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4.0));
    const double centreX = FX + chordX / 2 + apothem * std::cos(towardsCentre);
    const double centreY = FY + chordY / 2 + apothem * std::sin(towardsCentre);
    const double a0 = std::atan2(FY - centreY, FX - centreX);
    double a1 = std::atan2(FY + chordY - centreY, FX + chordX - centreX);
    // Scale codes in a garbled file can push the chord or the position to
    // infinity: such an arc has no centre or angles to step through and is
    // left out, as straight moves there are.
    if (!std::isfinite(centreX) || !std::isfinite(centreY) || !std::isfinite(a1 - a0)) {
        MoveBy(chordX, chordY);
        return;
    }
    if (bulge > 0 && a1 > a0)
        a1 -= 2 * std::numbers::pi;
    else if (bulge < 0 && a1 < a0)
        a1 += 2 * std::numbers::pi;
    const auto steps = std::max<int32_t>(4, static_cast<int32_t>(std::nearbyint(std::abs(a1 - a0) / (std::numbers::pi / 8))));
    Arc(centreX, centreY, radius, a0, a1, steps);
}

// A subshape continues the current shape with its own byte code: position,
// scale, pen and stack carry in and out, as if its bytes stood in place.
void TShapeDecoder::Subshape(int32_t number)
{
    // Number 0 is the font information of a font, never a drawable shape.
    if (number == 0 || FDepth >= SHXMaxSubshapeDepth || !FContext.SubshapeCode || !SubshapeBudgetsLeft())
        return;
    const std::span<const uint8_t> code = FContext.SubshapeCode(number);
    if (code.empty())
        return;
    ++FDepth;
    Run(code);
    --FDepth;
}

// Where the opcode at pos ends, operands included, when opcode 14 skips it.
// A cut-off operand is not consumed, as when the opcode runs.
size_t TShapeDecoder::SkipOpcode(std::span<const uint8_t> code, size_t pos) const
{
    const uint8_t opcode = code[pos++];
    if (opcode == 9 || opcode == 13)
        return ReadGroups(code, pos, opcode == 9 ? 2 : 3, [](int8_t, int8_t, int8_t) {});
    const size_t size = FixedOperandSize(opcode, static_cast<size_t>(FContext.SubshapeNumberSize));
    return code.size() - pos >= size ? pos + size : pos;
}

void TShapeDecoder::Run(std::span<const uint8_t> code)
{
    size_t pos = 0;
    while (pos < code.size()) {
        if (!TakeStep())
            return;
        const uint8_t opcode = code[pos++];
        const size_t remaining = code.size() - pos;
        if (FixedOperandSize(opcode, static_cast<size_t>(FContext.SubshapeNumberSize)) > remaining)
            continue; // cut off: the remaining bytes are read as opcodes
        switch (opcode) {
        case 0:
            return;
        case 1:
            FPenDown = true;
            break;
        case 2:
            FPenDown = false;
            break;
        case 3:
            if (code[pos] != 0)
                FScale /= code[pos];
            ++pos;
            break;
        case 4:
            FScale *= code[pos++];
            break;
        case 5:
            if (FStackCount < PositionStackSize)
                FStack[FStackCount++] = {FX, FY};
            break;
        case 6:
            if (FStackCount > 0) {
                --FStackCount;
                FX = FStack[FStackCount][0];
                FY = FStack[FStackCount][1];
                FPenDown = false;
                AddVertex();
            }
            break;
        case 7: {
            int32_t number = code[pos++];
            if (FContext.SubshapeNumberSize == 2)
                number = number * 256 + code[pos++];
            Subshape(number);
            break;
        }
        case 8:
            MoveBy(static_cast<int8_t>(code[pos]) * FScale, static_cast<int8_t>(code[pos + 1]) * FScale);
            pos += 2;
            break;
        case 9:
            pos = ReadGroups(code, pos, 2, [this](int8_t dx, int8_t dy, int8_t) {
                if (TakeStep())
                    MoveBy(dx * FScale, dy * FScale);
            });
            break;
        case 10:
            OctantArc(code[pos], code[pos + 1]);
            pos += 2;
            break;
        case 11:
            FractionalArc(code.subspan(pos, 5));
            pos += 5;
            break;
        case 12:
            BulgeArc(static_cast<int8_t>(code[pos]), static_cast<int8_t>(code[pos + 1]), static_cast<int8_t>(code[pos + 2]));
            pos += 3;
            break;
        case 13:
            pos = ReadGroups(code, pos, 3, [this](int8_t dx, int8_t dy, int8_t bulge) {
                if (TakeStep())
                    BulgeArc(dx, dy, bulge);
            });
            break;
        case 14:
            if (pos >= code.size())
                return;
            pos = SkipOpcode(code, pos);
            break;
        case 15:
            break;
        default: {
            const int32_t length = opcode >> 4;
            const int32_t direction = opcode & 0x0F;
            MoveBy(VectorDX[direction] * length * FScale, VectorDY[direction] * length * FScale);
            break;
        }
        }
    }
}

} // namespace

TSHXVertexArray DecodeShapeCode(std::span<const uint8_t> code, TSHXDecodeContext& context)
{
    TShapeDecoder decoder(context);
    decoder.Run(code);
    return decoder.TakeVertices();
}

} // namespace ordax
