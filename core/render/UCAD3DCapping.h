#pragma once

// What the 3D view needs for sectioning: the GLSL sources of its shader
// programs (every program that places geometry clips against up to four
// section planes) and the routine that compiles and links a program from a
// pair of them. The 3D renderer builds its programs with it.

#include "core/render/UCAD3DTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ordax {

enum TShaderStageKind : int32_t { sskVertex, sskFragment };

// Compiles one stage in the current OpenGL context. Returns the shader name
// and an empty log, or 0 with the driver's info log.
uint32_t CompileShaderStage(TShaderStageKind kind, std::string_view source, std::string& log);

// Compiles both stages and links them. Returns the program name and an empty
// error text, or 0 with "VS compile error:\n", "FS compile error:\n" or
// "Link error:\n" followed by the driver's log. No shader object outlives
// the call.
uint32_t BuildShaderProgram(std::string_view vertexSource, std::string_view fragmentSource,
                            std::string& error);

// The flat cap that closes a triangle mesh cut by the plane N . P + D = 0:
// the closed loops the plane cuts from the mesh, triangulated in the plane,
// every cap vertex with N as its normal. False with empty outputs when the
// plane misses the mesh or the cut forms no closed loop that triangulates.
bool BuildSectionCap(const TPoint3DArray& vertices, const TInteger3Array& triangles, const TPoint3D& normal,
                     double offset, TPoint3DArray& capVertices, TInteger3Array& capTriangles,
                     TPoint3DArray& capNormals);

// The eight source pairs of the 3D view, all "#version 330 core".
extern const std::string_view Lines3DVertexShader;
extern const std::string_view Lines3DFragmentShader;
extern const std::string_view MeshFlatVertexShader;
extern const std::string_view MeshFlatFragmentShader;
extern const std::string_view MeshGouraudVertexShader;
extern const std::string_view MeshGouraudFragmentShader;
extern const std::string_view MeshHiddenFillVertexShader;
extern const std::string_view MeshHiddenFillFragmentShader;
extern const std::string_view MeshTexturedVertexShader;
extern const std::string_view MeshTexturedFragmentShader;
extern const std::string_view OITAccumVertexShader;
extern const std::string_view OITAccumFragmentShader;
extern const std::string_view OITCompositeVertexShader;
extern const std::string_view OITCompositeFragmentShader;
extern const std::string_view PBRVertexShader;
extern const std::string_view PBRFragmentShader;

} // namespace ordax
