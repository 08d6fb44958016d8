#pragma once
// The start of game analytics, run once by the game manager when it is first active:
// where the platform requires app-tracking authorization, the service asks for it and
// every answer starts it; elsewhere it starts at once.
#include "game/services/GameAnalyticsSdk.h"

namespace quadrant {

void StartGameAnalytics(GameAnalyticsSdk& analytics);

}  // namespace quadrant
