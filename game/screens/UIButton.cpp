#include "game/screens/UIButton.h"
