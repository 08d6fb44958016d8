#pragma once
// The shared part of clickable controls (buttons and toggles): an image that takes
// presses, looks pressed while a press that began on it is held over it, and looks
// greyed and dimmed (for it and its children) while not interactable, when it raises
// nothing at all.
#include <glm/glm.hpp>

#include "engine/ui/Image.h"

namespace engine {

class Selectable : public Image {
public:
    Selectable() { raycastTarget = true; }
    explicit Selectable(glm::vec4 color) : Image(color) { raycastTarget = true; }

    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }
    // A press that began on it while interactable is still down.
    bool IsHeld() const { return held_; }

    glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.55f};

    bool HandlesPointer() const override { return true; }

protected:
    glm::vec4 StateTint() const override;
    bool StateGrey() const override { return !interactable_; }

    void OnPointerDown(const PointerData& data) override;
    void OnPointerDrag(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnDisable() override;

    // What the control does: a press began on it; it was clicked.
    virtual void OnPressBegan(const PointerData& /*data*/) {}
    virtual void OnClicked(const PointerData& /*data*/) {}

private:
    bool interactable_ = true;
    bool held_ = false;
    bool over_ = false;
};

}  // namespace engine
