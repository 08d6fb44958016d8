#pragma once
// The four enemy kinds: three ordinary ones and the boss that comes every few waves.
namespace quadrant {

enum class EnemyType { Basic = 0, Slowly = 1, Speedy = 2, BOS = 3 };

inline constexpr const char* EnemyTypeName(EnemyType t) {
    switch (t) {
        case EnemyType::Basic:
            return "Basic";
        case EnemyType::Slowly:
            return "Slowly";
        case EnemyType::Speedy:
            return "Speedy";
        case EnemyType::BOS:
            return "BOS";
    }
    return "";
}

}  // namespace quadrant
