/*
 * Resolves the colours a mesh is drawn with and packs them with its world matrix into a MeshDraw.
 * Overrides are looked up first, then the material, then a built-in default, and ToDraw uses the
 * same GetColor that callers see.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

const Material& DefaultMaterial() {
    // Built once on first use and shared by renderers without a material; const, so none of them
    // can alter it.
    static const Material m("Default");
    return m;
}

}  // namespace

Material& MeshRenderer::MaterialInstance() {
    // A material assigned since the last call is shared again: copy that one.
    if (!material || instance_.lock() != material) {
        material = std::make_shared<Material>(material ? *material : DefaultMaterial());
        // The weak reference does not keep a replaced copy alive. Once expired it locks to null,
        // which never equals a non-null material.
        instance_ = material;
    }
    return *material;
}

bool MeshRenderer::SetColor(std::string_view property, const glm::vec4& color) {
    return overrides_.SetColor(property, color);
}

glm::vec4 MeshRenderer::GetColor(std::string_view property) const {
    const auto p = ColorPropertyFromName(property);
    return p ? GetColor(*p) : glm::vec4(0.0f);
}

glm::vec4 MeshRenderer::GetColor(ColorProperty property) const {
    const Material& m = material ? *material : DefaultMaterial();
    return overrides_.GetColor(property, m.GetColor(property));
}

MeshDraw MeshRenderer::ToDraw() const {
    MeshDraw d;
    d.mesh = mesh;
    d.model = GetTransform().LocalToWorldMatrix();
    d.baseColor = GetColor(ColorProperty::BaseColor);
    d.emission = glm::vec3(GetColor(ColorProperty::EmissionColor));
    // Without a material the mesh is lit, so the pointer is tested before it is read.
    d.unlit = material && material->unlit;
    return d;
}

void MeshRenderer::OnEnable() {
    RenderSystem::Install(GetEngine()).Add(*this);
}

void MeshRenderer::OnDisable() {
    if (auto* rs = RenderSystem::Find(GetEngine()))
        rs->Remove(*this);
}

}  // namespace engine
