#pragma once

// What the command framework needs of a drawing's command line: a prompt, a
// history line in a colour, and whether a command is running. The main
// window's command line implements it, so that commands never reach into
// the user interface.

#include <cstdint>
#include <string>

namespace ordax {

// The command line's own text colour, for counts and listings.
inline constexpr int32_t CommandLineDefaultColor = 0x20000000;

class ICommandLine {
public:
    virtual ~ICommandLine() = default;
    // Shows the text as the prompt left of the input.
    virtual void SetPrompt(const std::string& text) = 0;
    // Appends a line to the history; colours hold red in the low byte.
    virtual void AddHistoryLine(const std::string& text, int32_t color) = 0;
    // Set while a command runs: the command line echoes and forms a
    // submitted line differently then.
    virtual void SetCommandActive(bool active) = 0;
};

} // namespace ordax
