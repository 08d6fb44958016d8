/*
 * Drives the waves. Every kColorPeriod seconds the four sides are dealt new colours, and each
 * fourth such change opens a new wave: rewards are paid, a boss may appear, and the counts, health
 * and damage of each kind are worked out. Between changes, per-side timers turn those counts into
 * spawn intervals and take enemies from one pool per kind. A tower revive returns the pooled
 * enemies, winds the wave number back by one and runs the same setup as the start.
 */
#include "game/arena/EnemySpawner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Rounding.h"
#include "game/arena/Coin.h"
#include "game/arena/Column.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/GameAssets.h"
#include "game/arena/TowerSpawner.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/StaticInstance.h"
#include "game/progression/InGameData.h"
#include "game/screens/UIController.h"

namespace quadrant {
namespace {

constexpr int kWavesInLists = 20;
// No timer reaches infinity, so an interval of this value keeps a side from spawning.
constexpr float kNever = std::numeric_limits<float>::infinity();

// The balance lists cover waves 1 to 20; a short list reads 0 rather than past its end.
float At(const std::vector<float>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(index)]
               : 0.0f;
}

}  // namespace

void EnemySpawner::OnCreate() {
    _isDuplicate = !ClaimInstance(Instance, *this);
}

// A duplicate stops before SetUp, so it neither listens for revives nor gets the run data that
// OnUpdate needs to do anything.
void EnemySpawner::OnStart() {
    if (_isDuplicate)
        return;
    if (GameManager::Instance) {
        GameManager::Instance->OnReviveTower.Subscribe(
            *this, [this](bool isSuper, int waveIndex) { AllEnemyClear(isSuper, waveIndex); });
    }
    SetUp();
}

void EnemySpawner::SetUp() {
    GameAssets* assets = GameAssets::i();
    _gameAssets = engine::Ref<GameAssets>(assets);
    _data = InGameData::Instance;
    _towerSpawner = TowerSpawner::Instance;
    // With the index at -1 and the colour timer already full, the next update steps the index to 0
    // and opens a wave at once instead of waiting a whole period.
    _colorChangeIndex = -1;
    _timer = kColorPeriod;
    _waveTimerUI = 0.0f;
    IsBOSSpawned = false;
    _allEnemiesList.clear();
    // Coins must be sent flying before the list is emptied, or they would stay on the ground with
    // nothing left to gather them.
    CollectCoin();
    AllCoinsList.clear();
    if (assets) {
        const EnemySO_Refs& refs = assets->enemyTypeSO_Refs;
        // CountsOf and HealthAndDamageOf index this array by the EnemyType value, so the order
        // here has to match that enum.
        _enemyTypeSOArray = {refs.Basic, refs.Slowly, refs.Speedy, refs.BOS};
    }
    // Zero intervals let each side spawn on the first call for a kind; its real interval is set
    // right after that spawn.
    _timers1 = _spawnTimes1 = _timers2 = _spawnTimes2 = _timers3 = _spawnTimes3 = Timers{};
    _spawnsPerSide = {};
}

// Frozen while the tower is down: no clock, no colours, no spawns.
void EnemySpawner::OnUpdate() {
    if (!_data || _data->GetHealth() <= 0.0f)
        return;
    const float dt = GetEngine().GetTime().DeltaTime();
    _timer += dt;
    _waveTimerUI += dt;
    if (_timer >= kColorPeriod) {
        _timer = 0.0f;
        // The order matters: colours are dealt first, so the columns, the turret check and the
        // enemies spawned later in this same frame go by the new sides.
        ChangeTowerColorDirection();
        CalculateWaveIndex();
        CollectCoin();
        RecolorColumns();
        if (_towerSpawner)
            _towerSpawner->AllPlayerCheckUpPlayerDirectionExellent();
    }
    SpawnEnemyByType(_enemyTypeSOArray[0], _timers1, _spawnTimes1);
    // Slowly and Speedy enemies come during a single colour period of each wave. Their timers
    // advance inside SpawnEnemyByType, so they stand still in the other three.
    if (_colorChangeIndex == denemeZar) {
        SpawnEnemyByType(_enemyTypeSOArray[1], _timers2, _spawnTimes2);
        SpawnEnemyByType(_enemyTypeSOArray[2], _timers3, _spawnTimes3);
    }
}

// Each position swaps with any of the four, so the four sides always differ.
void EnemySpawner::ChangeTowerColorDirection() {
    std::array<int, 4> order{0, 1, 2, 3};
    engine::Random& random = GetEngine().GetRandom();
    for (int i = 0; i < 4; ++i)
        std::swap(order[i], order[random.Range(0, 4)]);
    for (int i = 0; i < 4; ++i)
        _colorDirection[static_cast<Direction>(i)] = static_cast<ColorType>(order[i]);
}

void EnemySpawner::CalculateWaveIndex() {
    ++_colorChangeIndex;
    // A wave lasts four colour changes: indices 1, 2 and 3 return here, and 4 wraps to 0 and goes
    // on.
    if (_colorChangeIndex % 4 != 0)
        return;
    _waveTimerUI = 0.0f;
    const int finished = _waveIndex++;
    _colorChangeIndex = 0;
    // Before the first wave the finished number is 0, and nothing is paid.
    if (finished != 0 && _data) {
        _data->AddExpPerWave();
        _data->AddCoinPerWave();
    }
    // The upper end is excluded, so this gives 1 or 2: the second or third colour period of the
    // wave, never the first or last.
    denemeZar = GetEngine().GetRandom().Range(1, 3);
    const auto& boss = _enemyTypeSOArray[3];
    // With a setting of 5 the boss comes in waves 5, 10, 15 and so on. Zero or less turns bosses
    // off and keeps the remainder from dividing by zero.
    if (_kacDalgadaBirBosGelir > 0 && _waveIndex % _kacDalgadaBirBosGelir == 0 && boss) {
        const std::array<float, 2> values = HealthAndDamageOf(EnemyType::BOS);
        CreateEnemy(boss, Direction::RightFront, values[0], values[1]);
        // Set after CreateEnemy, which turns down any RightFront spawn while the flag is up, the
        // boss included.
        IsBOSSpawned = true;
        SoundManager::PlaySound(SoundManager::Sound::BosIncome);
        GetEngine().GetLog().Info("BOS Spawned!");
    }
    for (const auto& kind : _enemyTypeSOArray) {
        if (kind)
            SetEnemyPropertiesPerWave(kind, _waveIndex);
    }
    if (_enemyTypeSOArray[2])
        DebugStr(*_enemyTypeSOArray[2]);
}

void EnemySpawner::SetEnemyPropertiesPerWave(const std::shared_ptr<const EnemyTypeSO>& kind,
                                             int wave) {
    const float d = GetWaveEnemyDensityOfType(*kind, wave);
    // The average count per side: a DensityCount of 20 and a density of 1.5 give 5 * 1.5 = 7.5,
    // rounded to the even 8. A density of 0.5 gives 2.5, which rounds to 2.
    const int c = engine::RoundHalfEven(d * static_cast<float>(kind->DensityCount / 4));
    _enemyTypeOfDirectionCount[kind.get()] = GetRandomCount(c, d);
    const std::array<float, 2> values = GetWaveEnemyValuesOfType(*kind, wave);
    _enemyTypeOfHealthAndDamageValue[kind.get()] = values;
    if (kind->EnemyType == EnemyType::Basic) {
        SetWaveValueText(engine::FormatPattern(values[0], "#.#"),
                         engine::FormatPattern(values[1], "#.#"));
    }
}

float EnemySpawner::GetWaveEnemyDensityOfType(const EnemyTypeSO& kind, int wave) const {
    const float w = static_cast<float>(wave);
    switch (kind.EnemyType) {
        case EnemyType::Basic:
            // Density compounds by wave: a base of 1.1 and a multiplier of 2 give 2.2 in wave 1
            // and 2.42 in wave 2.
            return std::pow(_gameBalance.BasicDensityValue, w) *
                   _gameBalance.BasicDensityMultiplier;
        case EnemyType::Slowly:
            return std::pow(_gameBalance.SlowlyDensityValue, w) *
                   _gameBalance.SlowlyDensityMultiplier;
        case EnemyType::Speedy:
            return std::pow(_gameBalance.SpeedyDensityValue, w) *
                   _gameBalance.SpeedyDensityMultiplier;
        case EnemyType::BOS:
            return 1.0f;
    }
    return 1.0f;
}

std::array<float, 2> EnemySpawner::GetWaveEnemyValuesOfType(const EnemyTypeSO& kind,
                                                            int wave) const {
    const GameBalanceSO& b = _gameBalance;
    const bool listed = wave <= kWavesInLists;
    // Waves count from 1 and lists from 0, so wave 20 reads entry 19. From wave 21 on the fixed
    // figures apply.
    const int i = wave - 1;
    switch (kind.EnemyType) {
        case EnemyType::Basic:
            return listed ? std::array{At(b.BasicHealth, i), At(b.BasicDamage, i)}
                          : std::array{100.0f, 22.0f};
        case EnemyType::Slowly:
            return listed ? std::array{At(b.SlowyHealth, i), At(b.SlowlyDamage, i)}
                          : std::array{74.0f, 22.0f};
        case EnemyType::Speedy:
            return listed ? std::array{At(b.SpeedyHealth, i), At(b.SpeedyDamage, i)}
                          : std::array{60.0f, 26.0f};
        case EnemyType::BOS:
            // The boss follows no list and grows in a straight line: wave 10 gives 500 health and
            // 80 damage.
            return {50.0f * static_cast<float>(wave), 8.0f * static_cast<float>(wave)};
    }
    return {0.0f, 0.0f};
}

// A drawn total above 4c would leave the last side below zero; it is raised to zero,
// which the spawn channel treats as "none of this kind from that side". The wave count
// grows exponentially with the wave; far past any playable wave it is held at
// kMaxWaveCount, so the sums below stay within int.
EnemySpawner::SideCounts EnemySpawner::GetRandomCount(int c, float d) {
    c = std::clamp(c, 0, kMaxWaveCount);
    // The spread around the average narrows as density rises: c = 10 gives r = 4 at density 1 and
    // r = 2 at density 2.
    const int r = d > 0.0f ? engine::RoundHalfEven(static_cast<float>(c) / 2.5f / d) : 0;
    engine::Random& random = GetEngine().GetRandom();
    SideCounts counts;
    int drawn = 0;
    for (int i = 0; i < 3; ++i) {
        // With c = 10 and r = 4 each draw lies from 6 to 13. A spread of 0 would leave an empty
        // range, so the average is used as it is.
        const int count = r == 0 ? c : random.Range(c - r, c + r);
        counts[static_cast<Direction>(i)] = std::max(0, count);
        drawn += count;
    }
    // The last side takes what is left of four averages: draws of 7, 9 and 12 out of 40 leave it
    // 12.
    counts[Direction::LeftFront] = std::max(0, 4 * c - drawn);
    return counts;
}

void EnemySpawner::SpawnEnemyByType(const std::shared_ptr<const EnemyTypeSO>& kind, Timers& timers,
                                    Timers& intervals) {
    if (!kind)
        return;
    const float dt = GetEngine().GetTime().DeltaTime();
    const std::array<float, 2> values = HealthAndDamageOf(kind->EnemyType);
    const SideCounts counts = CountsOf(kind->EnemyType);
    for (int i = 0; i < 4; ++i) {
        timers[i] += dt;
        if (timers[i] < intervals[i])
            continue;
        const auto side = static_cast<Direction>(i);
        CreateEnemy(kind, side, values[0], values[1]);
        // The timer restarts even when CreateEnemy returned nothing, so a spawn blocked by the
        // boss is dropped, not saved up.
        timers[i] = 0.0f;
        const auto it = counts.find(side);
        const int count = it == counts.end() ? 0 : it->second;
        // The count is spread evenly over a colour period: 5 enemies means one every fifth of it.
        // It is read after a spawn, so a new wave's count takes hold from the side's next spawn.
        intervals[i] = count > 0 ? kColorPeriod / static_cast<float>(count) : kNever;
    }
}

Enemy* EnemySpawner::CreateEnemy(const std::shared_ptr<const EnemyTypeSO>& kind, Direction side,
                                 float health, float damage) {
    if (!kind)
        return nullptr;
    // While the boss is out it has the RightFront side to itself.
    if (side == Direction::RightFront && IsBOSSpawned)
        return nullptr;
    engine::Random& random = GetEngine().GetRandom();
    const bool boss = kind->EnemyType == EnemyType::BOS;
    const auto& points = SpawnPointsOf(boss ? Direction::RightFront : side);
    if (points.empty())
        return nullptr;
    // The pick runs over all but the last point of the list.
    const std::size_t index =
        boss ? std::min<std::size_t>(2, points.size() - 1)
             : static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size()) - 1));
    const engine::Ref<engine::Object>& point = points[index];
    if (!point)
        return nullptr;
    engine::ObjectPool* pool = PoolOf(*kind);
    if (!pool)
        return nullptr;
    glm::vec3 at = point->GetTransform().Position();
    // NextSpread lies between -1 and 1, so the shift along the point's right axis is at most
    // _spawnSpread either way. The boss stays on its point.
    if (!boss && _spawnSpread > 0.0f)
        at += point->GetTransform().Right() * (_spawnSpread * NextSpread(side));
    const float yaw = random.Range(0.0f, 360.0f);
    engine::Object& o =
        pool->Get({at.x, kSpawnHeight, at.z}, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
    Enemy* enemy = o.GetComponent<Enemy>();
    if (!enemy)
        return nullptr;
    // Basic enemies take the colour their side has right now; the other kinds keep the one from
    // their template.
    if (kind->EnemyType == EnemyType::Basic) {
        const auto it = _colorDirection.find(side);
        EnemySetColor(*enemy, it == _colorDirection.end() ? enemy->_myColor : it->second);
    }
    enemy->SetEnemyTypeSO(kind);
    enemy->SetSpawnDirection(side);
    enemy->Setup(health, damage);
    _allEnemiesList.emplace_back(*enemy);
    return enemy;
}

// The golden-ratio sequence: each next place falls into the largest gap the earlier
// ones left, so enemies that follow each other from one side land well apart, and the
// places take no draws from the run's random numbers.
float EnemySpawner::NextSpread(Direction side) {
    int& count = _spawnsPerSide[static_cast<std::size_t>(side) % _spawnsPerSide.size()];
    // Counts 0, 1 and 2 give places 0.5, 0.118 and 0.736, which the return line stretches to 0,
    // -0.764 and 0.472.
    const double place = std::fmod(0.5 + 0.6180339887498949 * static_cast<double>(count), 1.0);
    // Starts over at the largest int, since adding one more would overflow.
    count = count == std::numeric_limits<int>::max() ? 0 : count + 1;
    return static_cast<float>(2.0 * place - 1.0);
}

void EnemySpawner::EnemySetColor(Enemy& enemy, ColorType color) {
    engine::MaterialPropertyBlock block;
    glm::vec4 rgb = Helpers::GetColorTypeToColorRGB(color);
    rgb.w = 1.0f;
    block.SetColor("_BaseColor", rgb);
    enemy.SetEnemyColor(color);
    for (const auto& r : enemy.MeshRenderers) {
        if (r)
            r->SetPropertyBlock(block);
    }
}

void EnemySpawner::CollectCoin() {
    // Walks backwards so that erasing an entry does not shift those still to be visited. A
    // collected coin keeps its entry until it is destroyed, and a later pass removes the empty
    // reference.
    for (std::size_t i = AllCoinsList.size(); i-- > 0;) {
        if (AllCoinsList[i]) {
            AllCoinsList[i]->ToCollect();
        } else {
            AllCoinsList.erase(AllCoinsList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void EnemySpawner::RecolorColumns() {
    const std::pair<Direction, const std::vector<engine::Ref<Column>>*> sides[] = {
        {Direction::RightFront, &RightFrountColumnList},
        {Direction::RightRear, &RightRearColumnList},
        {Direction::LeftRear, &LeftRearColumnList},
        {Direction::LeftFront, &LeftFrountColumnList},
    };
    for (const auto& [side, columns] : sides) {
        const ColorType color = _colorDirection[side];
        for (const auto& column : *columns) {
            if (column)
                column->SetColor(color);
        }
    }
}

void EnemySpawner::AllEnemyClear(bool /*isSuperRevive*/, int waveIndex) {
    for (auto& [type, pool] : _pools)
        pool->ReturnAll();
    // One less than the wave asked for, because the next update adds one: reviving at wave 5
    // stores 4, and wave 5 then opens.
    _waveIndex = waveIndex - 1;
    SetUp();
}

void EnemySpawner::DebugStr(const EnemyTypeSO& kind) {
    keyValues = CountsOf(kind.EnemyType);
    for (int i = 0; i < 4; ++i) {
        const auto side = static_cast<Direction>(i);
        // Indexing the map adds a missing side with a count of 0, so each side gets a line.
        const int count = keyValues[side];
        debugStr[static_cast<std::size_t>(i)] =
            std::string(DirectionName(side)) + "=> " + std::to_string(count);
        total += count;
    }
}

void EnemySpawner::SetWaveValueText(std::string health, std::string damage) {
    _waveHealthText = std::move(health);
    _waveDamageText = std::move(damage);
    // The texts are kept here as well, so they are up to date even when no screen exists to show
    // them.
    if (UIController::Instance)
        UIController::Instance->SetWaveValueText({_waveHealthText, _waveDamageText});
}

EnemySpawner::SideCounts EnemySpawner::CountsOf(EnemyType type) const {
    const auto& kind = _enemyTypeSOArray[static_cast<std::size_t>(type)];
    const auto it = _enemyTypeOfDirectionCount.find(kind.get());
    // Before a kind's first wave figures exist this is an empty map, which SpawnEnemyByType reads
    // as a count of 0 for each side.
    return it == _enemyTypeOfDirectionCount.end() ? SideCounts{} : it->second;
}

std::array<float, 2> EnemySpawner::HealthAndDamageOf(EnemyType type) const {
    const auto& kind = _enemyTypeSOArray[static_cast<std::size_t>(type)];
    const auto it = _enemyTypeOfHealthAndDamageValue.find(kind.get());
    return it == _enemyTypeOfHealthAndDamageValue.end() ? std::array<float, 2>{0.0f, 0.0f}
                                                        : it->second;
}

const std::vector<engine::Ref<engine::Object>>& EnemySpawner::SpawnPointsOf(Direction side) const {
    switch (side) {
        case Direction::RightFront:
            return RightFrount_EnemySpawnPointList;
        case Direction::RightRear:
            return RightRear_EnemySpawnPointList;
        case Direction::LeftRear:
            return LeftRear_EnemySpawnPointList;
        case Direction::LeftFront:
            return LeftFrount_EnemySpawnPointList;
    }
    return RightFrount_EnemySpawnPointList;
}

engine::ObjectPool* EnemySpawner::PoolOf(const EnemyTypeSO& kind) {
    auto& pool = _pools[kind.EnemyType];
    // The pool is made the first time a kind is asked for. Without a template the result stays
    // null, and CreateEnemy gives up.
    if (!pool && kind.EnemyTemplate)
        pool = std::make_unique<engine::ObjectPool>(GetEngine(), kind.EnemyTemplate);
    return pool.get();
}

void EnemySpawner::ReturnToPool(Enemy& enemy, float delay) {
    const EnemyTypeSO* kind = enemy.GetEnemyType();
    if (!kind)
        return;
    // The enemy's current type picks the pool, so it must still be the type it was spawned with.
    const auto it = _pools.find(kind->EnemyType);
    if (it != _pools.end() && it->second)
        it->second->Return(enemy.GetObject(), delay);
}

// Returns its own list, so a caller can kill or return enemies while walking it without disturbing
// the loop.
std::vector<Enemy*> EnemySpawner::ActiveEnemies() const {
    std::vector<Enemy*> out;
    for (const auto& [type, pool] : _pools) {
        for (engine::Object* o : pool->Active()) {
            if (Enemy* e = o->GetComponent<Enemy>())
                out.push_back(e);
        }
    }
    return out;
}

}  // namespace quadrant
