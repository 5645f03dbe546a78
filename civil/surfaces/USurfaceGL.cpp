#include "civil/surfaces/USurfaceGL.h"

#include "core/model/UDebugLog.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <exception>
#include <string>

namespace ordax {

namespace {

bool Tested = false;
bool BuffersAvailable = false;

// The version digits as the driver's version string starts ("4.5 (Compatibility
// Profile) Mesa ..."): the first and third characters, 0 when not digits.
void ReadVersionDigits(const std::string& version, int& major, int& minor)
{
    major = 0;
    minor = 0;
    if (version.size() <= 2)
        return;
    if (version[0] >= '0' && version[0] <= '9')
        major = version[0] - '0';
    if (version[2] >= '0' && version[2] <= '9')
        minor = version[2] - '0';
}

const char* GLString(QOpenGLContext& context, GLenum name)
{
    return reinterpret_cast<const char*>(context.functions()->glGetString(name));
}

void TestCurrentContext()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    const char* version = context ? GLString(*context, GL_VERSION) : nullptr;
    if (!version) {
        DebugLog("GPU", "CheckGLSupport: no GL context");
        return;
    }
    int major = 0;
    int minor = 0;
    ReadVersionDigits(version, major, minor);
    if (!(major > 1 || (major == 1 && minor > 4))) {
        DebugLogFmt("GPU", "GL %d.%d — VBO not available (need 1.5+)", major, minor);
        return;
    }
    // Qt resolves the entry points itself; what remains to check is that the
    // driver has them.
    for (const char* entry : {"glGenBuffers", "glBindBuffer", "glBufferData", "glDeleteBuffers", "glDrawElements"}) {
        if (!context->getProcAddress(entry)) {
            DebugLog("GPU", "VBO function pointers not loaded — disabling");
            return;
        }
    }
    BuffersAvailable = true;
    const char* renderer = GLString(*context, GL_RENDERER);
    DebugLogFmt("GPU", "GL %s — %s — VBO enabled", version, renderer ? renderer : "");
}

} // namespace

void CheckGLSupport()
{
    if (Tested)
        return;
    // Set first: a call without a context is not repeated later.
    Tested = true;
    BuffersAvailable = false;
    try {
        TestCurrentContext();
    } catch (const std::exception& error) {
        BuffersAvailable = false;
        DebugLogFmt("GPU", "CheckGLSupport failed: %s", error.what());
    }
}

bool GLSupportTested()
{
    return Tested;
}

bool VBOAvailable()
{
    return BuffersAvailable;
}

} // namespace ordax
