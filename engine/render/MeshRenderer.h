#pragma once
// Draws one built-in mesh at its object's transform with a material. Colour overrides
// ("_BaseColor", "_EmissionColor") change this renderer only, never the shared material.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind mesh, std::shared_ptr<Material> material = nullptr)
        : mesh(mesh), material(std::move(material)) {}

    MeshKind mesh = MeshKind::Cube;
    std::shared_ptr<Material> material;  // shared; none draws lit white
    bool visible = true;                 // false: kept but not drawn

    // A copy of the material that belongs to this renderer alone, made on the first
    // call; later changes to it touch no other renderer.
    Material& MaterialInstance();

    // Overrides for this renderer only. False for an unknown property name.
    bool SetColor(std::string_view property, const glm::vec4& color);
    // The colour drawn: the override, else the material's, else the default
    // (white base, black emission). Transparent black for an unknown name.
    glm::vec4 GetColor(std::string_view property) const;
    glm::vec4 GetColor(ColorProperty property) const;
    bool HasOverride(std::string_view property) const { return overrides_.HasColor(property); }
    void ClearOverrides() { overrides_.Clear(); }
    // Replaces every override with the block's (an empty block clears them).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return overrides_; }

    MeshDraw ToDraw() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SlotList<MeshRenderer>;
    MaterialPropertyBlock overrides_;
    std::weak_ptr<Material> instance_;  // the copy MaterialInstance made
    int renderSlot_ = -1;
};

}  // namespace engine
