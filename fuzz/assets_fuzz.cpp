// The data-file loaders: any text (JSON or not) gives figures within their bounds, never
// an exception, and a report line for everything that was not taken as it stood.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/GameBalanceSO.h"

namespace {

using fuzzcheck::Check;

// NaN fails both comparisons, so it counts as out of bounds without a test of its own.
bool Within(float v, float low, float high) {
    return v >= low && v <= high;
}

// The length must be exactly one entry per wave, even when the input holds a shorter list, a
// longer one or none.
void CheckList(const std::vector<float>& list, float low, float high) {
    Check(list.size() == static_cast<std::size_t>(quadrant::GameBalanceSO::kWaves));
    for (const float v : list)
        Check(Within(v, low, high));
}

}  // namespace

// Feeds the same input to both loaders, each with its own report. A broken rule aborts inside
// Check, so reaching the end means that every check held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quadrant::EnemyTypeSO;
    using quadrant::GameBalanceSO;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The last argument turns parse exceptions off: malformed text gives a discarded value
    // instead. That becomes a null `file` below, so the loaders are also exercised without any
    // data.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const nlohmann::json* file = json.is_discarded() ? nullptr : &json;

    engine::DataReport enemyReport(EnemyTypeSO::kDataFile);
    for (const EnemyTypeSO& kind : quadrant::ReadEnemyTypes(file, enemyReport)) {
        Check(Within(kind.MoveSpeed, EnemyTypeSO::kMinMoveSpeed, EnemyTypeSO::kMaxMoveSpeed));
        Check(Within(kind.AttackSpeed, EnemyTypeSO::kMinAttackSpeed, EnemyTypeSO::kMaxAttackSpeed));
        Check(Within(kind.AttackDistance, EnemyTypeSO::kMinAttackDistance,
                     EnemyTypeSO::kMaxAttackDistance));
        Check(kind.DensityCount >= 0 && kind.DensityCount <= EnemyTypeSO::kMaxDensityCount);
    }
    // A problem must stay on one line, even when it quotes a key or text from the input that
    // contains a line break.
    for (const std::string& line : enemyReport.Problems())
        Check(line.find('\n') == std::string::npos);

    engine::DataReport balanceReport(GameBalanceSO::kDataFile);
    const GameBalanceSO b = GameBalanceSO::FromJson(file, balanceReport);
    for (const auto* list : {&b.BasicHealth, &b.SlowyHealth, &b.SpeedyHealth})
        CheckList(*list, GameBalanceSO::kMinHealth, GameBalanceSO::kMaxHealth);
    // Damage may be zero, unlike health, which has a named minimum of its own.
    for (const auto* list : {&b.BasicDamage, &b.SlowlyDamage, &b.SpeedyDamage})
        CheckList(*list, 0.0f, GameBalanceSO::kMaxDamage);
    for (const float v : {b.BasicDensityValue, b.SlowlyDensityValue, b.SpeedyDensityValue})
        Check(Within(v, GameBalanceSO::kMinDensityValue, GameBalanceSO::kMaxDensityValue));
    for (const float v :
         {b.BasicDensityMultiplier, b.SlowlyDensityMultiplier, b.SpeedyDensityMultiplier})
        Check(Within(v, 0.0f, GameBalanceSO::kMaxDensityMultiplier));
    return 0;
}
