#pragma once

// The base of the editing commands whose prompts carry keyword lists and
// that take a typed line of several words as several answers (OFFSET, TRIM,
// EXTEND, CHAMFER, FILLET). Their own "Undo" option takes back the run's
// steps one by one, each known by its push serial, never whatever record
// happens to be newest.

#include "commands/framework/UCADCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ordax {

class TOptionPromptCmd : public TCADCommand {
public:
    explicit TOptionPromptCmd(TCommandContext& context) : TCADCommand(context) {}

    // The keywords of the prompt now shown, "/"-separated as the prompt
    // writes them; empty when it has none.
    std::string Options;

    bool SplitsInputAtSpaces() override { return true; }
    bool ClaimsKeyword(const std::string& word) override { return !MatchOption(word).empty(); }

    // A prompt answered by a keyword or value typed as it stands.
    void PromptKeyword(const std::string& prompt, const std::string& options);
    void PromptPointOrKeyword(const std::string& prompt, const std::string& options);
    void PromptSelectWithKeywords(const std::string& prompt, const std::string& options);
    // The option the text names, blanks ignored; empty for none.
    std::string MatchOption(const std::string& text) const;

    // A step of this run that "Undo" may take back; 0 is ignored.
    void RecordStep(int64_t serial);
    // How many steps "Undo" may still take back.
    int32_t UndoCount() const { return static_cast<int32_t>(FStepSerials.size()); }
    // Takes back the run's newest step while it is the drawing's newest
    // record; with nothing of the run's left, says so.
    void UndoStep();

private:
    std::vector<int64_t> FStepSerials; // oldest first
};

} // namespace ordax
