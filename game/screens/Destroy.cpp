/*
 * Schedules the removal of its own object when it starts.
 */
#include "game/screens/Destroy.h"

namespace quadrant {

void Destroy::OnStart() {
    GetEngine().Destroy(GetObject(), timer);
}

}  // namespace quadrant
