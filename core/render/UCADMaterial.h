#pragma once

// The drawing's named render materials: colours and surface parameters in
// the classic diffuse, specular and ambient form, physically based metallic
// and roughness values and three texture-map files. The 3D renderer does not
// read them; the drawing files and the DXF exchange keep them.

#include "core/render/UGraphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ordax {

class TCADMaterial {
public:
    std::string Name;             // unique in its list, letter case ignored
    TColor Diffuse = 0xFFFFFF;
    TColor Specular = 0xFFFFFF;
    TColor Ambient = 0x808080;
    float Shininess = 32.0f;      // specular exponent
    float Transparency = 0.0f;    // 0 opaque
    std::string DiffuseMap;       // texture files
    std::string NormalMap;
    std::string RoughnessMap;
    float Metallic = 0.0f;
    float Roughness = 0.5f;

    // Takes every field of the source.
    void Assign(const TCADMaterial& source) { *this = source; }
};

// The drawing's materials in order; it owns them.
class TCADMaterialList {
public:
    static constexpr const char* DefaultMaterialName = "Default";

    TCADMaterialList() = default;
    TCADMaterialList(const TCADMaterialList&) = delete;
    TCADMaterialList& operator=(const TCADMaterialList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside the list.
    TCADMaterial* Get(int32_t index) const;
    TCADMaterial* operator[](int32_t index) const { return Get(index); }
    // Appends without checking the name; returns the material's position,
    // or -1 for no material.
    int32_t Add(std::unique_ptr<TCADMaterial> material);
    // Frees the material; ignored outside the list.
    void Delete(int32_t index);
    void Clear() { FItems.clear(); }
    // The first material of that name, ASCII letters compared without case;
    // null when none.
    TCADMaterial* FindByName(const std::string& name) const;
    // Appends a new material named "Default" unless one of that name exists.
    void EnsureDefault();

private:
    std::vector<std::unique_ptr<TCADMaterial>> FItems;
};

} // namespace ordax
