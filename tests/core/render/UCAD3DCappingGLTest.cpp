#include "core/render/UCAD3DCapping.h"

#include "support/GLTestDisplay.h"

#include <QOpenGLFunctions>
#include <gtest/gtest.h>

namespace ordax {
namespace {

class UCAD3DCappingGL : public test::OpenGLTest {
protected:
    void SetUp() override
    {
        OpenGLTest::SetUp();
        if (IsSkipped())
            return;
        Current = std::make_unique<test::CurrentTestContext>();
        ASSERT_TRUE(Current->IsCurrent());
    }
    std::unique_ptr<test::CurrentTestContext> Current;
};

struct SourcePair {
    const char* Name;
    const std::string_view* Vertex;
    const std::string_view* Fragment;
};

TEST_F(UCAD3DCappingGL, EveryProgramCompilesAndLinks)
{
    const SourcePair pairs[] = {
        {"Lines3D", &Lines3DVertexShader, &Lines3DFragmentShader},
        {"MeshFlat", &MeshFlatVertexShader, &MeshFlatFragmentShader},
        {"MeshGouraud", &MeshGouraudVertexShader, &MeshGouraudFragmentShader},
        {"MeshHiddenFill", &MeshHiddenFillVertexShader, &MeshHiddenFillFragmentShader},
        {"MeshTextured", &MeshTexturedVertexShader, &MeshTexturedFragmentShader},
        {"OITAccum", &OITAccumVertexShader, &OITAccumFragmentShader},
        {"OITComposite", &OITCompositeVertexShader, &OITCompositeFragmentShader},
        {"PBR", &PBRVertexShader, &PBRFragmentShader},
    };
    QOpenGLFunctions* gl = Current->Context.functions();
    for (const SourcePair& pair : pairs) {
        EXPECT_TRUE(pair.Vertex->starts_with("#version 330 core\n")) << pair.Name;
        std::string error = "stale";
        const uint32_t program = BuildShaderProgram(*pair.Vertex, *pair.Fragment, error);
        EXPECT_NE(program, 0u) << pair.Name << ": " << error;
        EXPECT_EQ(error, "") << pair.Name;
        EXPECT_TRUE(gl->glIsProgram(program)) << pair.Name;
        gl->glDeleteProgram(program);
    }
}

TEST_F(UCAD3DCappingGL, FailuresNameTheStageAndCarryTheLog)
{
    struct Case {
        const char* Name;
        std::string_view Vertex;
        std::string_view Fragment;
        const char* Prefix;
    };
    const Case cases[] = {
        {"BrokenVertex", "#version 330 core\nvoid main() { gl_Position = nonsense; }\n", Lines3DFragmentShader,
         "VS compile error:\n"},
        {"BrokenFragment", Lines3DVertexShader, "#version 330 core\nout vec4 c; void main() { c = ; }\n",
         "FS compile error:\n"},
        // The stages disagree on the type of the colour they pass.
        {"MismatchedVarying", Lines3DVertexShader,
         "#version 330 core\nin vec3 vColor; out vec4 c; void main() { c = vec4(vColor, 1.0); }\n", "Link error:\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(BuildShaderProgram(c.Vertex, c.Fragment, error), 0u) << c.Name;
        ASSERT_TRUE(error.starts_with(c.Prefix)) << c.Name << ": " << error;
        EXPECT_GT(error.size(), std::string_view(c.Prefix).size()) << c.Name << ": the driver's log is missing";
    }
}

TEST_F(UCAD3DCappingGL, CompiledStageHasNoLog)
{
    std::string log = "stale";
    const uint32_t shader = CompileShaderStage(sskFragment, Lines3DFragmentShader, log);
    EXPECT_NE(shader, 0u);
    EXPECT_EQ(log, "");
    QOpenGLFunctions* gl = Current->Context.functions();
    EXPECT_TRUE(gl->glIsShader(shader));
    gl->glDeleteShader(shader);
}

} // namespace
} // namespace ordax
