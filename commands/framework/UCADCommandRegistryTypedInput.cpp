// The dispatcher's reading of typed text at a point prompt: coordinates,
// distances from the last point toward the cursor, and the words that
// change how the next point is taken.

#include "commands/framework/UCADCommandRegistry.h"

#include "canvas/UCADCanvas.h"
#include "canvas/UCoordinateInput.h"
#include "commands/framework/UTypedInput.h"
#include "core/model/UUnitFormat.h"

#include <cmath>

namespace ordax {

namespace {

// Cursor directions shorter than this give no direction.
constexpr double DirectionEpsilon = 1e-12;

} // namespace

bool TCADCommandRegistry::ParsePointInput(std::string_view text, TPoint3D& p)
{
    const std::string_view s = TrimBlanks(text);
    if (s.empty())
        return false;
    const TCADCommand* command = FRunning.get();
    double number = 0.0;
    const bool isNumber = TryParseNumber(s, number);
    if (command != nullptr && command->ValuePrompt && isNumber)
        return false;
    TCADCanvas* canvas = FContext->Canvas;
    TCoordInputContext frame;
    InitCoordInputContext(frame);
    if (canvas != nullptr)
        canvas->GetInputFrame(frame);
    const bool hasLast = canvas != nullptr && canvas->LastPointValid;
    const TPoint3D last = hasLast ? canvas->LastPoint : TPoint3D{};
    if (ParseCoordinate(s, last, hasLast, canvas, frame, p))
        return true;
    if (command == nullptr || !command->BasePointPrompt || !hasLast || !isNumber)
        return false;
    TPoint3D base = last;
    if (canvas->DeferredLatched && !canvas->ResolveDeferredSnap(canvas->CursorWorld, base))
        return false;
    const double dx = canvas->CursorWorld.x - base.x, dy = canvas->CursorWorld.y - base.y;
    const double length = std::hypot(dx, dy);
    if (!(length >= DirectionEpsilon))
        return false;
    p = TPoint3D{base.x + dx / length * number, base.y + dy / length * number, base.z};
    return true;
}

bool TCADCommandRegistry::HandleSnapWord(std::string_view text)
{
    TCADCommand* command = FRunning.get();
    if (command == nullptr || command->FreeTextPrompt || command->ClaimsKeyword(std::string(text)))
        return false;
    const TSnapWord* row = FindSnapWord(text);
    if (row == nullptr)
        return false;
    std::string word = UpperCaseAscii(TrimBlanks(text));
    if (word.front() == '_')
        word.erase(0, 1);
    const std::string_view options = PromptOptions(command->Prompt);
    if (!options.empty() && !TCADCommand::MatchKeyword(word, options).empty())
        return false;
    TCADCanvas* canvas = FContext->Canvas;
    if (canvas == nullptr)
        return false;
    switch (row->Kind) {
    case swkSnap:
        canvas->TemporaryOsnapOverride(OsnapBit(row->SnapKind), -1, std::string(row->Message));
        break;
    case swkNone:
        canvas->TemporaryOsnapOverride(0, -1, std::string(row->Message));
        break;
    case swkModifier:
        canvas->SetPointFilter(row->Modifier);
        break;
    }
    return true;
}

} // namespace ordax
