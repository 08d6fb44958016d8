/*
 * Fires the loader's pending action once, clearing its own flag beforehand.
 */
#include "game/core/LoaderCallback.h"

#include "game/core/Loader.h"

namespace quadrant {

void LoaderCallback::OnUpdate() {
    if (!isFirstUpdate)
        return;
    isFirstUpdate = false;
    Loader::LoaderCallback();
}

}  // namespace quadrant
