#pragma once
// The game's icons, drawn by number in UI images and inline in texts ("<sprite=N>").
// Experience and Coin come first because the reward captions refer to them by number.
// Coloured icons (experience, coin, heart, mana, bolt, crown) carry their own colours;
// the others are white so a UI colour can tint them.
#include "engine/core/Engine.h"

namespace quadrant {

enum class GameIcon : int {
    Experience = 0,  // cyan-violet star
    Coin = 1,        // gold coin
    Heart,
    Mana,  // blue drop
    Bolt,
    Play,
    Pause,
    Plus,
    Minus,
    Lock,
    Gear,
    Speaker,
    SpeakerOff,
    Note,
    NoteOff,
    Cross,
    Check,
    ArrowUp,
    Shield,
    Target,
    Clock,
    Crown,
    Skull,
    Sword,
};

inline constexpr int kGameIconCount = static_cast<int>(GameIcon::Sword) + 1;

// The icon's number as engine::Image::icon and "<sprite=N>" expect it.
constexpr int IconIndex(GameIcon icon) {
    return static_cast<int>(icon);
}

// Registers a painter for every icon above in the engine's icon set.
void RegisterGameIcons(engine::Engine& e);

}  // namespace quadrant
