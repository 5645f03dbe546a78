#pragma once

// The OpenGL context the 3D view draws into. It is either made here on a
// surface of its own (the 3D object viewer) or adopted from the drawing
// canvas, whose widget context serves the 2D view's fixed-function calls and
// the 3D view's shaders alike. Either way it must be a compatibility profile
// of version 3.3 or higher with the vertex-array and framebuffer-object entry
// points; what is missing is reported in LastError, never thrown.

#include <cstdint>
#include <functional>
#include <string>

class QOpenGLContext;
class QSurface;
class QOpenGLFunctions_3_3_Compatibility;

namespace ordax {

using TGLProc = void (*)();
// Looks up an OpenGL entry point by name; null when the driver lacks it.
using TGLProcResolver = std::function<TGLProc(const char* name)>;

class TGL3DContext {
public:
    TGL3DContext() = default;
    ~TGL3DContext();
    TGL3DContext(const TGL3DContext&) = delete;
    TGL3DContext& operator=(const TGL3DContext&) = delete;

    bool Initialized = false;
    // From the driver's version string; 0 until parsed.
    int32_t MajorVersion = 0;
    int32_t MinorVersion = 0;
    std::string LastError;
    // Owners whose control manages binding and presentation (a QOpenGLWidget
    // binds its own framebuffer when made current) install these; MakeCurrent
    // and SwapBuffers then call them instead of binding the context directly.
    std::function<void()> OnMakeCurrent;
    std::function<void()> OnSwapBuffers;
    // The surface handed to Initialize; null for an adopted context.
    QSurface* Wnd = nullptr;
    // The surface the context is made current on.
    QSurface* DC = nullptr;
    QOpenGLContext* RC = nullptr;
    // True when Initialize made RC, so that Release deletes it.
    bool OwnsRC = false;
    // The entry points of RC, valid while it is current.
    QOpenGLFunctions_3_3_Compatibility* Functions = nullptr;
    // Resolves the entry points the checks look for; empty means RC's own.
    TGLProcResolver EntryPointResolver;

    // Makes a context with the canvas's surface format on the surface.
    bool Initialize(QSurface* window);
    // Adopts a context that is current on the calling thread; it is never
    // deleted or unbound here.
    bool InitializeOnExistingContext(QOpenGLContext* context);
    void MakeCurrent();
    void SwapBuffers();
    void Release();
    // The entry-point check of both initialisations; RC must be current.
    bool LoadGL33Functions(std::string& error);

private:
    bool FinishInitialization();
    // Keeps the message, leaves no context behind and answers false.
    bool Fail(std::string message);
    void DropContext();
};

// Reads "M.m..." from the start of an OpenGL version string. Both stay 0
// unless it begins with a digit and a point; the minor stays 0 unless a digit
// follows the point.
void ParseGLVersion(const char* version, int32_t& major, int32_t& minor);

} // namespace ordax
