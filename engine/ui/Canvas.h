#pragma once
// The root of a user-interface tree. Its rectangle is the whole screen, measured in
// canvas units: the reference resolution is scaled by the largest factor that still
// fits it on the screen, so a layout made for a portrait phone shows whole on any
// screen, and the extra room of a wider or taller screen goes to the anchored edges.
// Canvases draw in sort order (higher on top; ties in creation order). A canvas
// nested under another one draws on its own and ignores its parents' layout.
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetState.h"

namespace engine {

class Canvas : public Component {
public:
    explicit Canvas(int sortOrder = 0) : sortOrder(sortOrder) {}

    glm::vec2 referenceResolution{720.0f, 1280.0f};
    int sortOrder = 0;

    // Pixels per canvas unit.
    float Scale() const;
    // The whole screen, in canvas units.
    UiRect Rect() const;
    // The state its top-level widgets are laid out in.
    WidgetState RootState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    std::uint64_t order_ = 0;  // set by the system when first registered
};

}  // namespace engine
