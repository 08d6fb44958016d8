#pragma once
// The built-in icons every renderer can draw: in a UI rect (UiRectDraw::icon) or inline
// in text ("<sprite=N>" draws icon N). Experience and Coin come first because the
// reward captions refer to them by number.
namespace engine {

enum class Icon : int {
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

inline constexpr int kIconCount = static_cast<int>(Icon::Sword) + 1;

// The icon's number as UiRectDraw::icon and "<sprite=N>" expect it.
constexpr int IconIndex(Icon icon) {
    return static_cast<int>(icon);
}

}  // namespace engine
