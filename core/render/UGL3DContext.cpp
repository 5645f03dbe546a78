#include "core/render/UGL3DContext.h"

#include "platform/opengl/GLContextCheck.h"
#include "platform/opengl/GLFunctions.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Compatibility>
#include <QSurface>
#include <QSurfaceFormat>

#include <cctype>
#include <cstring>
#include <exception>
#include <utility>

namespace ordax {

namespace {

// The framebuffer-object entry points the 3D view relies on. They are looked
// up even when the driver does not list the extension: 3.x drivers carry
// them in the core.
constexpr const char* FramebufferEntryPoints[] = {
    "glIsRenderbuffer", "glBindRenderbuffer", "glDeleteRenderbuffers", "glGenRenderbuffers",
    "glRenderbufferStorage", "glGetRenderbufferParameteriv", "glIsFramebuffer", "glBindFramebuffer",
    "glDeleteFramebuffers", "glGenFramebuffers", "glCheckFramebufferStatus", "glFramebufferTexture1D",
    "glFramebufferTexture2D", "glFramebufferTexture3D", "glFramebufferRenderbuffer",
    "glGetFramebufferAttachmentParameteriv", "glGenerateMipmap", "glBlitFramebuffer",
    "glRenderbufferStorageMultisample", "glFramebufferTextureLayer"};

TGLProc CurrentContextProc(const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->getProcAddress(name) : nullptr;
}

} // namespace

void ParseGLVersion(const char* version, int32_t& major, int32_t& minor)
{
    if (!version || std::strlen(version) <= 2)
        return;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (!isDigit(version[0]) || version[1] != '.')
        return;
    major = version[0] - '0';
    minor = isDigit(version[2]) ? version[2] - '0' : 0;
}

TGL3DContext::~TGL3DContext()
{
    Release();
}

bool TGL3DContext::Initialize(QSurface* window)
{
    Wnd = window;
    DC = window;
    OwnsRC = true;
    if (!window)
        return Fail("Initialize: surface is null");
    if (!window->supportsOpenGL())
        return Fail("Initialize: surface does not support OpenGL");
    RC = new QOpenGLContext;
    RC->setFormat(CanvasSurfaceFormat());
    if (!RC->create())
        return Fail("QOpenGLContext::create failed");
    if (!RC->makeCurrent(DC))
        return Fail("QOpenGLContext::makeCurrent failed");
    return FinishInitialization();
}

bool TGL3DContext::InitializeOnExistingContext(QOpenGLContext* context)
{
    OwnsRC = false;
    Wnd = nullptr;
    RC = context;
    if (!context)
        return Fail("InitializeOnExistingContext: context is null");
    if (QOpenGLContext::currentContext() != context)
        return Fail("InitializeOnExistingContext: context is not current");
    DC = context->surface();
    return FinishInitialization();
}

// Runs with RC current: the profile check, the entry-point check and the
// version. Any failure leaves no context behind.
bool TGL3DContext::FinishInitialization()
{
    LastError.clear();
    try {
        CheckCanvasContext(*RC);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!LoadGL33Functions(LastError)) {
        DropContext();
        return false;
    }
    ParseGLVersion(reinterpret_cast<const char*>(Functions->glGetString(GL_VERSION)), MajorVersion,
                   MinorVersion);
    Initialized = true;
    return true;
}

bool TGL3DContext::LoadGL33Functions(std::string& error)
{
    error.clear();
    Functions = CurrentCompatibilityFunctions();
    if (!Functions) {
        error = "GL 3.3 core function pointers unavailable";
        return false;
    }
    const TGLProcResolver& resolve = EntryPointResolver ? EntryPointResolver : TGLProcResolver(CurrentContextProc);
    if (!resolve("glGenVertexArrays")) {
        error = "glGenVertexArrays not loaded — VAO support missing";
        Functions = nullptr;
        return false;
    }
    for (const char* name : FramebufferEntryPoints) {
        if (!resolve(name)) {
            error = "FBO function pointers unavailable — driver too old?";
            Functions = nullptr;
            return false;
        }
    }
    return true;
}

void TGL3DContext::MakeCurrent()
{
    if (!Initialized)
        return;
    if (OnMakeCurrent)
        OnMakeCurrent();
    else
        RC->makeCurrent(DC);
}

void TGL3DContext::SwapBuffers()
{
    if (!Initialized)
        return;
    if (OnSwapBuffers)
        OnSwapBuffers();
    else
        RC->swapBuffers(DC);
}

void TGL3DContext::Release()
{
    if (Initialized)
        DropContext();
}

bool TGL3DContext::Fail(std::string message)
{
    LastError = std::move(message);
    DropContext();
    return false;
}

// Deletes a context made here (unbinding it first when current) and forgets
// an adopted one.
void TGL3DContext::DropContext()
{
    if (OwnsRC)
        delete RC;
    RC = nullptr;
    DC = nullptr;
    Wnd = nullptr;
    OwnsRC = false;
    Functions = nullptr;
    Initialized = false;
}

} // namespace ordax
