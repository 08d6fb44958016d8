/*
 * Builds the figures of the four enemy kinds from two layers, the built-in table and the data file
 * laid over it. ReadEnemyTypes drives both: for each kind it takes Defaults, then lets ReadFigures
 * replace single figures from the member named after the kind.
 */
#include "game/arena/EnemyTypeSO.h"

namespace quadrant {

EnemyTypeSO EnemyTypeSO::Defaults(quadrant::EnemyType type) {
    struct Figures {
        float moveSpeed, attackSpeed, attackDistance;
        int densityCount;
    };
    // Rows are picked by the numeric value of EnemyType, so their order must follow the enum: BOS
    // is 3 and takes the fourth row.
    constexpr Figures kBuiltIn[] = {
        {2.0f, 2.0f, 6.0f, 8},   // Basic
        {1.2f, 3.0f, 5.0f, 4},   // Slowly
        {3.5f, 2.0f, 6.5f, 4},   // Speedy
        {0.8f, 12.0f, 4.0f, 4},  // BOS
    };
    const Figures& f = kBuiltIn[static_cast<int>(type)];
    EnemyTypeSO kind;
    kind.EnemyType = type;
    kind.MoveSpeed = f.moveSpeed;
    kind.AttackSpeed = f.attackSpeed;
    kind.AttackDistance = f.attackDistance;
    kind.DensityCount = f.densityCount;
    return kind;
}

void EnemyTypeSO::ReadFigures(engine::DataReader& reader) {
    reader.Number("MoveSpeed", MoveSpeed, kMinMoveSpeed, kMaxMoveSpeed);
    reader.Number("AttackSpeed", AttackSpeed, kMinAttackSpeed, kMaxAttackSpeed);
    reader.Number("AttackDistance", AttackDistance, kMinAttackDistance, kMaxAttackDistance);
    reader.Whole("DensityCount", DensityCount, 0, kMaxDensityCount);
}

std::array<EnemyTypeSO, 4> ReadEnemyTypes(const nlohmann::json* file, engine::DataReport& report) {
    std::array<EnemyTypeSO, 4> kinds;
    engine::DataReader root(file, "", report);
    for (const EnemyType type :
         {EnemyType::Basic, EnemyType::Slowly, EnemyType::Speedy, EnemyType::BOS}) {
        EnemyTypeSO& kind = kinds[static_cast<std::size_t>(type)];
        // Must precede ReadFigures, which leaves a figure it rejects as it stands; otherwise a
        // missing MoveSpeed would stay 0.
        kind = EnemyTypeSO::Defaults(type);
        engine::DataReader figures = root.Member(EnemyTypeName(type));
        kind.ReadFigures(figures);
    }
    return kinds;
}

}  // namespace quadrant
