/*
 * Runs the enemy spawner inside the full arena and checks which enemies come, where, when and with
 * what figures. Some tests let the waves play and compare the active enemies from frame to frame;
 * others freeze the waves and create enemies directly to sample their places. A jump to another
 * wave is only requested by the clear or revive call and takes effect in the next step, so a step
 * must come before the new wave is read. Random outcomes are held to bounds, sums and many
 * repeats.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "game/arena/Coin.h"
#include "game/core/Helpers.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

namespace {

// Enemies that were not active in the previous frame, by kind.
class SpawnWatch {
public:
    // Compares the active enemies with those of the previous call and then remembers the new set:
    // after {A, B}, a call that finds {B, C} returns C. The first call returns everyone active. It
    // has to be called each frame, because an enemy that leaves and returns between two calls goes
    // unnoticed.
    std::vector<Enemy*> NewSince(EnemySpawner& spawner) {
        std::vector<Enemy*> fresh;
        std::set<Enemy*> now;
        for (Enemy* e : spawner.ActiveEnemies()) {
            now.insert(e);
            if (!seen_.count(e))
                fresh.push_back(e);
        }
        // The set is replaced, not added to, so a pooled enemy that was away for one call counts
        // as new when it comes back.
        seen_ = std::move(now);
        return fresh;
    }

private:
    std::set<Enemy*> seen_;
};

// Drops the height, so places are compared on the floor plane only.
glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

}  // namespace

TEST_F(ArenaRun, TheFirstFrameStartsWaveOneWithBasicEnemiesOnAllFourSides) {
    Start();
    EXPECT_EQ(Spawner().WaveIndex(), 1);
    EXPECT_EQ(Spawner().ColorChangeIndex(), 0);
    EXPECT_EQ(Data().Exp(), 0) << "no bonus for wave 0";
    EXPECT_EQ(Data().Coin(), 0);
    const auto& sides = Spawner().EnemyColorDirection();
    std::set<ColorType> colours;
    for (const auto& [side, colour] : sides)
        colours.insert(colour);
    // With four sides in the map, four distinct colours mean that no two sides share one.
    EXPECT_EQ(colours.size(), 4u);

    std::map<Direction, int> perSide;
    for (Enemy* e : Enemies()) {
        EXPECT_EQ(e->GetEnemyType()->EnemyType, EnemyType::Basic);
        EXPECT_EQ(e->GetColorType(), sides.at(e->GetSpawnDirection()))
            << "Basic enemies wear their side's colour";
        EXPECT_EQ(e->GetObject().Name(),
                  std::string(ColorTypeName(e->GetColorType())) + "=> Enemy");
        ++perSide[e->GetSpawnDirection()];
    }
    // Comparing the whole map also catches a side that sent nobody, since its key would be
    // missing.
    EXPECT_EQ(perSide, (std::map<Direction, int>{{Direction::RightFront, 1},
                                                 {Direction::RightRear, 1},
                                                 {Direction::LeftRear, 1},
                                                 {Direction::LeftFront, 1}}));
    // The columns glow in their side's colour.
    const auto* column = E().Find("ColumnLeftRear0")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(column->GetColor("_EmissionColor"),
              Helpers::GetColorTypeToColorRGB(sides.at(Direction::LeftRear)));
}

TEST_F(ArenaRun, SlowlyAndSpeedyComeOnlyInTheDrawnColourPeriod) {
    permanent = [](GameData& d) { d.HealthLevel = 2000; };  // a tower that outlives the wave
    Start();
    // The period is drawn at random, so it is read from the spawner instead of being written down
    // here.
    const int period = Spawner().DenemeZar();
    SpawnWatch watch;
    // The result is thrown away on purpose: this call only records the enemies already standing,
    // so the loop sees later arrivals alone.
    watch.NewSince(Spawner());
    std::set<Direction> sides;
    for (int frame = 0; frame < 3500; ++frame) {
        Step();
        for (Enemy* e : watch.NewSince(Spawner())) {
            const EnemyType kind = e->GetEnemyType()->EnemyType;
            if (kind != EnemyType::Slowly && kind != EnemyType::Speedy)
                continue;
            EXPECT_EQ(Spawner().ColorChangeIndex(), period)
                << "at " << Spawner().WaveTimerUI() << " s";
            sides.insert(e->GetSpawnDirection());
        }
    }
    EXPECT_EQ(sides.size(), 4u) << "they come from every side in their period";
}

TEST_F(ArenaRun, SideCountsAddUpToFourTimesTheWaveCount) {
    Start();
    struct Case {
        int c;
        float d;
        int spread;
    };
    // The spread is how far a side may stray from c, with the upper end left out: c = 10 with
    // spread 4 gives 6 to 13.
    for (const Case k :
         {Case{2, 1.188f, 1}, Case{10, 1.0f, 4}, Case{3, 10.0f, 0}, Case{0, 1.0f, 0}}) {
        for (int i = 0; i < 100; ++i) {
            const auto counts = Spawner().GetRandomCount(k.c, k.d);
            int sum = 0;
            for (int s = 0; s < 3; ++s) {
                const int n = counts.at(static_cast<Direction>(s));
                ASSERT_GE(n, k.c - k.spread);
                // With no spread the count is c itself; the general bound would wrongly ask for c
                // - 1 at most.
                ASSERT_LE(n, k.spread == 0 ? k.c : k.c + k.spread - 1);
                sum += n;
            }
            // The last side takes what is left of 4c. For c = 10, three sides of 13 leave 1 and
            // three of 6 leave 22, so in these cases it cannot fall below 0 and the sum is exact.
            ASSERT_EQ(sum + counts.at(Direction::LeftFront), 4 * k.c)
                << "c " << k.c << " d " << k.d;
        }
    }
    // Far past any playable wave the count saturates instead of overflowing the sums.
    const auto huge = Spawner().GetRandomCount(std::numeric_limits<int>::max(), 1e9f);
    // All four sides are capped alike, the last one included, so the rule of 4c does not apply
    // here.
    for (const auto& [side, n] : huge)
        EXPECT_EQ(n, EnemySpawner::kMaxWaveCount);
    // A spread so wide the first three overshoot 4c: the last side is raised to 0.
    bool overshoot = false;
    for (int i = 0; i < 200; ++i) {
        const auto counts = Spawner().GetRandomCount(20, 0.25f);
        for (const auto& [side, n] : counts)
            ASSERT_GE(n, 0);
        // A zero here means the first three sides took all 80 (4 * 20) or more. Not every draw
        // does that, so one among the 200 is enough.
        overshoot |= counts.at(Direction::LeftFront) == 0;
    }
    EXPECT_TRUE(overshoot);
}

// Where an enemy appeared relative to a spawn point: across the point (along its right
// axis) and off that line.
struct Offset {
    float across;
    float off;
};
// Projects the flat offset onto the point's right axis and measures what remains. With right = (1,
// 0, 0), an enemy at (0.6, 0, 0.8) from the point has across 0.6 and off 0.8. The sign of across
// tells the side.
Offset OffsetFrom(const engine::Object& point, const glm::vec3& at) {
    const engine::Transform& t = point.GetTransform();
    const glm::vec3 d(at.x - t.Position().x, 0.0f, at.z - t.Position().z);
    const float across = glm::dot(d, t.Right());
    return {across, glm::length(d - t.Right() * across)};
}

// The index of the point whose band (the point and up to the spread to either side)
// holds `at`, or -1.
int BandOf(const EnemySpawner& spawner, const std::vector<engine::Ref<engine::Object>>& points,
           const glm::vec3& at) {
    for (std::size_t p = 0; p < points.size(); ++p) {
        const Offset o = OffsetFrom(*points[p], at);
        // The small tolerances only absorb rounding. The first point that fits is returned, so
        // bands must not overlap if the index is to be unambiguous.
        if (o.off < 1e-3f && std::abs(o.across) <= spawner._spawnSpread + 1e-4f)
            return static_cast<int>(p);
    }
    return -1;
}

TEST_F(ArenaRun, TheLastSpawnPointOfASideIsNeverUsed) {
    Start();
    FreezeWaves();
    const auto basic = StillKind(EnemyType::Basic);
    const auto& points = Spawner().RightRear_EnemySpawnPointList;
    ASSERT_EQ(points.size(), 4u);
    std::set<int> used;
    // Many draws are needed, because the final comparison wants each of the three usable points to
    // have come up at least once.
    for (int i = 0; i < 120; ++i) {
        Enemy* e = Spawner().CreateEnemy(basic, Direction::RightRear, 10.0f, 1.0f);
        const int band = BandOf(Spawner(), points, e->GetTransform().Position());
        EXPECT_NE(band, -1) << "enemy " << i << " is outside every point's band";
        // A miss puts -1 into the set as well, so the comparison at the end fails along with the
        // check above.
        used.insert(band);
        EXPECT_FLOAT_EQ(e->GetTransform().Position().y, 4.0f);
        Spawner().ReturnToPool(*e, 0.0f);
    }
    EXPECT_EQ(used, (std::set<int>{0, 1, 2}));

    // A list of two always uses its first point.
    auto& two = Spawner().LeftRear_EnemySpawnPointList;
    // `two` refers to the spawner's own list, so cutting it changes where CreateEnemy may place.
    // With the last point left out, only index 0 remains.
    two.resize(2);
    for (int i = 0; i < 20; ++i) {
        Enemy* e = Spawner().CreateEnemy(basic, Direction::LeftRear, 10.0f, 1.0f);
        EXPECT_EQ(BandOf(Spawner(), two, e->GetTransform().Position()), 0);
        Spawner().ReturnToPool(*e, 0.0f);
    }
}

// Enemies of one point come at different places across it, each next one well away from
// the one before, and a run's seed gives the same places every time.
TEST_F(ArenaRun, EnemiesOfOneSpawnPointAreSpreadAcrossItTheSameWayEachRun) {
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        // Ends the arena that stands and builds a new one, so both runs begin from the same state.
        // Everything taken from the spawner is fetched again inside the loop, since the old one is
        // gone.
        TearDown();
        Start();
        FreezeWaves();
        ASSERT_GT(Spawner()._spawnSpread, 0.5f) << "the scene spreads its spawns";
        auto& points = Spawner().RightFrount_EnemySpawnPointList;
        points.resize(2);  // so every enemy comes at point 0
        const auto basic = StillKind(EnemyType::Basic);
        std::vector<float> across;
        for (int i = 0; i < 24; ++i) {
            Enemy* e = Spawner().CreateEnemy(basic, Direction::RightFront, 10.0f, 1.0f);
            const Offset o = OffsetFrom(*points[0], e->GetTransform().Position());
            EXPECT_LT(o.off, 1e-3f) << "on the line across the point";
            EXPECT_LE(std::abs(o.across), Spawner()._spawnSpread + 1e-4f);
            across.push_back(o.across);
        }
        runs.push_back(across);
    }
    const std::vector<float>& across = runs[0];
    // This is the full width, twice the reach to one side. With a reach of 1 it is 2: neighbours
    // in time must be over 0.4 apart and the outermost two over 1.8.
    const float spread = 2.0f * Spawner()._spawnSpread;
    for (std::size_t i = 0; i < across.size(); ++i) {
        // Compares each pair once, 276 pairs for 24 enemies, so a place used again much later is
        // found too.
        for (std::size_t j = i + 1; j < across.size(); ++j)
            EXPECT_GT(std::abs(across[i] - across[j]), 0.01f) << i << " and " << j << " overlap";
        if (i > 0) {
            EXPECT_GT(std::abs(across[i] - across[i - 1]), 0.2f * spread) << "after " << i - 1;
        }
    }
    const auto [lowest, highest] = std::minmax_element(across.begin(), across.end());
    EXPECT_GT(*highest - *lowest, 0.9f * spread) << "the band is used end to end";
    // Exact float equality is meant: the same seed and the same calls must give the same places in
    // the same order.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ArenaRun, WaveFiveBringsTheBossAtRightFrontPointTwoAndItBlocksThatSide) {
    // Keeps the tower alive under the boss's attacks for the long watch below.
    permanent = [](GameData& d) { d.HealthLevel = 2000; };
    Start();
    Spawner().AllEnemyClear(false, 5);  // the revive path: wave 5 starts on the next frame
    SpawnWatch watch;
    Step();
    ASSERT_EQ(Spawner().WaveIndex(), 5);
    EXPECT_TRUE(Spawner().IsBOSSpawned);
    EXPECT_EQ(CountLog("BOS Spawned!"), 1);
    Enemy* boss = nullptr;
    // The clear emptied the field and this is the watcher's first call, so it returns the whole
    // opening group of wave 5.
    for (Enemy* e : watch.NewSince(Spawner())) {
        if (e->IsBOS()) {
            boss = e;
        } else {
            EXPECT_NE(e->GetSpawnDirection(), Direction::RightFront)
                << "only the boss comes from RightFront";
        }
    }
    ASSERT_NE(boss, nullptr);
    const glm::vec2 point2 =
        Ground(Spawner().RightFrount_EnemySpawnPointList[2]->GetTransform().Position());
    // Index 2 is fixed for the boss, and it stands on the point itself with no shift across it.
    EXPECT_LT(glm::distance(Ground(boss->GetTransform().Position()), point2), 1e-4f);
    // Its figures are the ones stored at the start of the previous wave computed (wave 1).
    EXPECT_FLOAT_EQ(boss->GetHealth(), 50.0f);
    EXPECT_FLOAT_EQ(boss->GetAttackAmount(), 8.0f);

    // With a million health the turrets cannot finish it within the 900 frames, so an enemy from
    // RightFront in that time would mean the block failed.
    boss->Setup(1e6f, 8.0f);  // keep it alive while watching its side
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        for (Enemy* e : watch.NewSince(Spawner()))
            EXPECT_NE(e->GetSpawnDirection(), Direction::RightFront);
    }
    // More than the health set above, so this one blow kills and the side can open again.
    boss->Damage(2e6f);
    bool rightFrontAgain = false;
    // Ends at the first enemy from RightFront. The watcher has been fed all along, so only
    // arrivals after the boss's death count.
    for (int frame = 0; frame < 900 && !rightFrontAgain; ++frame) {
        Step();
        for (Enemy* e : watch.NewSince(Spawner()))
            rightFrontAgain |= e->GetSpawnDirection() == Direction::RightFront;
    }
    EXPECT_FALSE(Spawner().IsBOSSpawned);
    EXPECT_TRUE(rightFrontAgain);
}

TEST_F(ArenaRun, WhileTheTowerHasNoHealthTheWaveClockAndSpawningStandStill) {
    Start();
    Run(3.0f);
    Data().DamageTower(1000.0f);
    Step();
    EXPECT_EQ(Data().GetHealth(), 0.0f);
    // Read after the step that carried out the loss, so the values compared are those of the
    // halted state. The clock is compared exactly: even one frame's advance would fail.
    const float clock = Spawner().WaveTimerUI();
    const std::size_t enemies = Enemies().size();
    // Longer than the first colour period, so a clock still running would also have moved the
    // colour index.
    Run(20.0f);
    EXPECT_EQ(Spawner().WaveTimerUI(), clock);
    EXPECT_EQ(Spawner().ColorChangeIndex(), 0);
    EXPECT_EQ(Enemies().size(), enemies);
    EXPECT_FALSE(Tower::Instance) << "the loss destroyed the tower with its turrets";
    EXPECT_EQ(Data().GetHealth(), 0.0f) << "held at 0";
}

TEST_F(ArenaRun, ARevivePutsTheRunBackToTheStartOfItsWave) {
    permanent = [](GameData& d) { d.HealthLevel = 2; };
    Start();
    // Until the first wave has enemies on the field (the turrets clear them quickly).
    for (int frame = 0; frame < 60 * 60 && Enemies().empty(); ++frame)
        Step();
    ASSERT_FALSE(Enemies().empty());
    const auto oldTower = Tower::Instance;
    Data().DamageTower(1000.0f);  // the loss destroys the tower
    Run(1.0f);
    // Noted after the loss has settled, so what earlier kills paid is not mixed into the sums
    // below.
    const int exp = Data().Exp();
    const int coins = Data().Coin();

    GameManager::Instance->OnReviveTower(false, 7);
    // Checked before any step: clearing the field and refilling health and mana happen within the
    // call, while the new tower and the wave are looked for a frame later.
    EXPECT_TRUE(Enemies().empty()) << "every enemy back in its pool";
    EXPECT_FLOAT_EQ(Data().GetHealth(), 60.0f);
    EXPECT_FLOAT_EQ(Data().GetMana(), Data().GetTargetMana());
    // The gift can take one of two values, so it is measured and later subtracted. From 100
    // experience, 163 after the call and 165 after the step give a gift of 63 and a wave bonus of
    // 2.
    const int revive = Data().Exp() - exp;
    EXPECT_TRUE(revive == 63 || revive == 70) << revive;
    Step();
    ASSERT_TRUE(Tower::Instance);
    EXPECT_NE(Tower::Instance.Get(), oldTower.Get());
    EXPECT_EQ(ListSize(TheTower(), Direction::RightFront), 0u);
    ASSERT_EQ(Towers().GetPlayers().size(), 4u);
    std::set<ColorType> dealt;
    for (const auto& p : Towers().GetPlayers())
        dealt.insert(p->GetColorType());
    EXPECT_EQ(dealt.size(), 4u) << "the new tower has its own full deal";
    EXPECT_EQ(Controller().GetDir(), TowerController::Dir::Down);
    EXPECT_EQ(Spawner().WaveIndex(), 7);
    EXPECT_EQ(Spawner().ColorChangeIndex(), 0);
    EXPECT_EQ(Data().Exp() - exp - revive, 2) << "the wave bonus is paid again";
    EXPECT_EQ(Data().Coin() - coins, 2);
    EXPECT_EQ(Enemies().size(), 4u) << "the wave's first Basic enemies";
}

TEST_F(ArenaRun, WavesPastTwentyUseTheFixedFiguresAndTheScreenTexts) {
    Start();
    struct Case {
        int wave;
        std::array<float, 2> basic, slowly, speedy, boss;
        const char* health;
        const char* damage;
    };
    // A reference to the spawner's own data, so the edits below reach the figures it hands out.
    GameBalanceSO& b = Spawner()._gameBalance;
    // Index 1 belongs to wave 2. The two values try the texts: 12.5 keeps its fraction, and a
    // damage of 0 gives an empty text.
    b.BasicHealth[1] = 12.5f;
    b.BasicDamage[1] = 0.0f;
    // Up to wave 20 the figures are the data's own; past it, the fixed ones.
    const std::array<float, 2> slowly2{b.SlowyHealth[1], b.SlowlyDamage[1]};
    const std::array<float, 2> speedy2{b.SpeedyHealth[1], b.SpeedyDamage[1]};
    // Wave 21 is the first past the limit and must ignore the data; wave 2 afterwards shows that
    // the fixed figures do not stick.
    for (const Case c : {Case{21, {100, 22}, {74, 22}, {60, 26}, {1050, 168}, "100", "22"},
                         Case{2, {12.5f, 0}, slowly2, speedy2, {100, 16}, "12.5", ""}}) {
        Spawner().AllEnemyClear(false, c.wave);
        Step();
        ASSERT_EQ(Spawner().WaveIndex(), c.wave);
        EXPECT_EQ(Spawner().HealthAndDamageOf(EnemyType::Basic), c.basic);
        EXPECT_EQ(Spawner().HealthAndDamageOf(EnemyType::Slowly), c.slowly);
        EXPECT_EQ(Spawner().HealthAndDamageOf(EnemyType::Speedy), c.speedy);
        EXPECT_EQ(Spawner().HealthAndDamageOf(EnemyType::BOS), c.boss);
        EXPECT_EQ(Spawner().WaveHealthText(), c.health);
        EXPECT_EQ(Spawner().WaveDamageText(), c.damage);
    }
}

TEST_F(ArenaRun, DroppedCoinsAreGatheredAtTheNextColourPeriod) {
    Start();
    // Reads the period when called and steps until it differs, so it stops in the first frame of
    // the next one, whatever the time already spent.
    const auto stepToNextPeriod = [this] {
        const int period = Spawner().ColorChangeIndex();
        while (Spawner().ColorChangeIndex() == period)
            Step();
    };
    Run(14.0f);
    // A copy, because the spawner's own list may change while these coins are followed. A
    // reference held here turns false once its coin is gone.
    const std::vector<engine::Ref<Coin>> dropped = Spawner().AllCoinsList;
    ASSERT_FALSE(dropped.empty()) << "paying kills in the first period";
    // Stops in the frame that sends the coins off, so they can still be seen in flight.
    stepToNextPeriod();
    for (const auto& coin : dropped)
        EXPECT_TRUE(coin) << "sent off, still flying";
    Run(0.45f);  // the flight to the tower takes 0.4 s
    for (const auto& coin : dropped)
        EXPECT_FALSE(coin) << "gone on arrival";
    // Entries are cleared out when coins are gathered, so the list is looked at right after the
    // second gathering.
    stepToNextPeriod();
    // The next gathering drops the entries of coins that are gone.
    for (const auto& coin : Spawner().AllCoinsList)
        EXPECT_TRUE(coin);
}
