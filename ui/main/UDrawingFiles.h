#pragma once

// Drawing files by their kind: which reader opens a file (chosen by its
// extension, letter case ignored) and which writer saves a drawing. Kinds
// whose reader this build does not have say so in one sentence.

#include <cstdint>
#include <functional>
#include <string>

namespace ordax {

class TCADCanvas;

enum TDrawingFileKind : int32_t { dfNative, dfTemplate, dfDxf, dfDwg, dfDwt };

// ".znt" a template, ".dxf" DXF, ".dwg" and ".dwt" DWG; anything else the
// native format (whose loader takes gzip or plain XML whatever the name).
TDrawingFileKind DrawingFileKind(const std::string& path);
bool IsDwgFile(const std::string& path);
// Lower-case extension with its dot; empty when the name has none.
std::string LowerExtension(const std::string& path);
// The path with its extension replaced (or added).
std::string ChangeFileExtension(const std::string& path, const std::string& extension);

// Progress of a long read: position and total in any unit.
using TFileProgress = std::function<void(int64_t position, int64_t total)>;

// What a loaded file leaves for the window that shows it.
struct TDrawingLoad {
    // A one-line report of the reader for the user; empty when it gives none.
    std::string Report;
    // The file brought its own view (this world window); otherwise the
    // window fits the drawing.
    bool ViewRestored = false;
    double ViewLeft = 0, ViewRight = 0, ViewBottom = 0, ViewTop = 0;
    // The layout the file names as active; empty for model space.
    std::string ActiveLayout;
};

// Loads a file into an empty drawing; throws an Exception with a whole
// sentence when the file cannot be read.
TDrawingLoad LoadDrawingFile(TCADCanvas& canvas, const std::string& path, const TFileProgress& progress);
// Writes the drawing in the native format (".znz" and ".znt" compressed);
// throws with a whole sentence when it cannot, leaving the file as it was.
void SaveDrawingFile(TCADCanvas& canvas, const std::string& path, const TFileProgress& progress = {});

} // namespace ordax
