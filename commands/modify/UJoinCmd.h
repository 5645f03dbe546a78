#pragma once

// JOIN makes fewer objects of the selected lines, arcs and polylines:
// collinear lines that touch become one line, arcs of one circle that touch
// become one arc, and whatever touches a polyline, or a line or arc that
// touches something, is chained into a polyline. One run is one undo step
// "Join". The user selects everything at once, or a source alone and then
// what is to join it, the second selection taking only what can.

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TDrawObject;

// Whether the object can be joined at all (no source, or the object itself
// as source), or to that source.
bool CanJoin(const TDrawObject* source, const TDrawObject* object);

class TJoinCmd : public TCADCommand {
public:
    explicit TJoinCmd(TCommandContext& context) : TCADCommand(context) {}

    void Execute(const std::string& args) override;
    void OnInput(const std::string& text) override;
    void Cancel() override;

    // 0 the source or everything, 1 what joins the source.
    int32_t Step = 0;

private:
    void RunJoin();
    void MergeCollinearLines();
    void MergeConcentricArcs();
    int32_t ChainPolylines();
    void MarkConsumed(TDrawObject* object);
    // a and b leave the drawing, the merged object takes their place in the
    // working lists.
    void ReplacePair(TDrawObject* a, TDrawObject* b, TDrawObject* merged);
    void End();

    std::vector<TDrawObject*> FWork;
    std::vector<TDrawObject*> FSelected;
    std::vector<TDrawObject*> FResults;
    std::vector<TDrawObject*> FConsumed;
};

} // namespace ordax
