#include "engine/ui/Button.h"

#include "engine/ui/UiTweens.h"

namespace engine {

void Button::Shake(float strength) {
    // A shake started during another one shakes about the same rest place.
    if (!shake_.IsActive())
        restX_ = offset.x;
    shake_.Kill();
    shake_ = ShakeWidget(*this, 6.0f * strength, 0.4f, restX_);
}

}  // namespace engine
