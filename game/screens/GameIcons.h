#pragma once
// The game's icons, drawn by number in UI images and inline in texts ("<sprite=N>").
// Experience and Coin come first because the reward captions refer to them by number.
// Coloured icons (experience, coin, heart, mana, bolt, crown, the four colour glyphs)
// carry their own colours; the others are white so a UI colour can tint them.
#include "engine/core/Engine.h"
#include "game/arena/ColorType.h"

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
    Ring,  // a tap's mark
    // The colours' glyphs, as the arena shows them: each shape in a light tint of its
    // colour over a dark rim.
    GlyphCircle,    // Green
    GlyphTriangle,  // Magenta
    GlyphSquare,    // Red
    GlyphDiamond,   // Blue
};

inline constexpr int kGameIconCount = static_cast<int>(GameIcon::GlyphDiamond) + 1;

// The glyph icon of a colour.
GameIcon GlyphIcon(ColorType color);

// The icon's number as engine::Image::icon and "<sprite=N>" expect it.
constexpr int IconIndex(GameIcon icon) {
    return static_cast<int>(icon);
}

// Registers a painter for every icon above in the engine's icon set.
void RegisterGameIcons(engine::Engine& e);

}  // namespace quadrant
