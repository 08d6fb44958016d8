#include "game/arena/EnemyStates.h"
