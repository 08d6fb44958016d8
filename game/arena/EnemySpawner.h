#pragma once
// The wave clock of a run. Time is cut into colour periods of 15 seconds, four to a
// wave. At every period boundary the side colours are reshuffled and shown on the light
// columns, and the turrets re-check their colour bonus; at every wave boundary the wave
// number rises, the finished wave pays its bonus, a boss may come, and the number,
// health and damage of each kind are recomputed from the balance asset. Basic enemies
// come from all four sides throughout; Slowly and Speedy only during one colour period
// of each wave. It also gathers dropped coins and clears the arena on a revive.
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "game/arena/ColorType.h"
#include "game/arena/Direction.h"
#include "game/arena/EnemyType.h"
#include "game/arena/GameBalanceSO.h"

namespace quadrant {

class Coin;
class Column;
class Enemy;
class EnemyTypeSO;
class GameAssets;
class InGameData;
class TowerSpawner;

class EnemySpawner : public engine::Component {
public:
    static constexpr float kColorPeriod = 15.0f;
    static constexpr float kSpawnHeight = 4.0f;
    using SideCounts = std::map<Direction, int>;

    inline static engine::Ref<EnemySpawner> Instance;

    // Set in the scene.
    GameBalanceSO _gameBalance;
    std::vector<engine::Ref<engine::Object>> RightFrount_EnemySpawnPointList;
    std::vector<engine::Ref<engine::Object>> RightRear_EnemySpawnPointList;
    std::vector<engine::Ref<engine::Object>> LeftFrount_EnemySpawnPointList;
    std::vector<engine::Ref<engine::Object>> LeftRear_EnemySpawnPointList;
    std::vector<engine::Ref<Column>> RightFrountColumnList;
    std::vector<engine::Ref<Column>> RightRearColumnList;
    std::vector<engine::Ref<Column>> LeftFrountColumnList;
    std::vector<engine::Ref<Column>> LeftRearColumnList;
    int _kacDalgadaBirBosGelir = 5;  // a boss every this many waves
    // Enemies appear up to this far to either side of their spawn point (along the
    // point's right axis), so those of one point do not walk on top of each other; the
    // boss comes at its point itself.
    float _spawnSpread = 0.0f;

    bool IsBOSSpawned = false;
    std::vector<engine::Ref<Coin>> AllCoinsList;
    // Diagnostic record of the side counts.
    std::array<std::string, 4> debugStr;
    int total = 0;
    SideCounts keyValues;

    const std::map<Direction, ColorType>& EnemyColorDirection() const { return _colorDirection; }
    int WaveIndex() const { return _waveIndex; }
    float WaveTimerUI() const { return _waveTimerUI; }
    int DenemeZar() const { return denemeZar; }
    int ColorChangeIndex() const { return _colorChangeIndex; }
    // The texts last handed to the in-run screen: Basic health and damage, "#.#".
    const std::string& WaveHealthText() const { return _waveHealthText; }
    const std::string& WaveDamageText() const { return _waveDamageText; }
    const std::shared_ptr<const EnemyTypeSO>& KindOf(EnemyType type) const {
        return _enemyTypeSOArray[static_cast<std::size_t>(type)];
    }
    // This wave's counts per side, and health (0) and damage (1), of a kind.
    SideCounts CountsOf(EnemyType type) const;
    std::array<float, 2> HealthAndDamageOf(EnemyType type) const;

    // The revive: every enemy back to its pool, the wave set back by one, set up again.
    void AllEnemyClear(bool isSuperRevive, int waveIndex);
    void DebugStr(const EnemyTypeSO& kind);

    // One enemy of `kind` on `side`; refused (null) on RightFront while a boss lives.
    Enemy* CreateEnemy(const std::shared_ptr<const EnemyTypeSO>& kind, Direction side, float health,
                       float damage);
    // Counts for the four sides from the wave count c (at most kMaxWaveCount) and
    // density d: three drawn within the spread, the last side the rest of 4c (never
    // below 0).
    SideCounts GetRandomCount(int c, float d);
    static constexpr int kMaxWaveCount = 1'000'000;
    // Back to the pool of its kind, after `delay` game seconds.
    void ReturnToPool(Enemy& enemy, float delay);
    // Live enemies taken from the pools and not yet returned.
    std::vector<Enemy*> ActiveEnemies() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    using Timers = std::array<float, 4>;

    void SetUp();
    void ChangeTowerColorDirection();
    void CalculateWaveIndex();
    void CollectCoin();
    void RecolorColumns();
    void SetEnemyPropertiesPerWave(const std::shared_ptr<const EnemyTypeSO>& kind, int wave);
    float GetWaveEnemyDensityOfType(const EnemyTypeSO& kind, int wave) const;
    std::array<float, 2> GetWaveEnemyValuesOfType(const EnemyTypeSO& kind, int wave) const;
    void SpawnEnemyByType(const std::shared_ptr<const EnemyTypeSO>& kind, Timers& timers,
                          Timers& intervals);
    void EnemySetColor(Enemy& enemy, ColorType color);
    // Keeps the wave's value texts and hands them to the in-run screen.
    void SetWaveValueText(std::string health, std::string damage);
    const std::vector<engine::Ref<engine::Object>>& SpawnPointsOf(Direction side) const;
    // Where the next enemy of `side` appears across its point, in -1..1.
    float NextSpread(Direction side);
    engine::ObjectPool* PoolOf(const EnemyTypeSO& kind);

    std::vector<engine::Ref<Enemy>> _allEnemiesList;
    std::map<Direction, ColorType> _colorDirection;
    std::array<std::shared_ptr<const EnemyTypeSO>, 4> _enemyTypeSOArray;
    std::map<const EnemyTypeSO*, SideCounts> _enemyTypeOfDirectionCount;
    std::map<const EnemyTypeSO*, std::array<float, 2>> _enemyTypeOfHealthAndDamageValue;
    engine::Ref<GameAssets> _gameAssets;
    engine::Ref<InGameData> _data;
    engine::Ref<TowerSpawner> _towerSpawner;
    int _waveIndex = 0;
    int _colorChangeIndex = -1;
    Timers _timers1{}, _spawnTimes1{}, _timers2{}, _spawnTimes2{}, _timers3{}, _spawnTimes3{};
    float _timer = 0.0f;
    float _waveTimerUI = 0.0f;
    int denemeZar = 1;
    std::array<int, 4> _spawnsPerSide{};
    std::map<EnemyType, std::unique_ptr<engine::ObjectPool>> _pools;
    std::string _waveHealthText;
    std::string _waveDamageText;
    bool _isDuplicate = false;
};

}  // namespace quadrant
