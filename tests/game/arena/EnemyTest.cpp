/*
 * Drives single enemies through idle, walking, attacking and dead, and checks what this does to
 * the tower, the run's data, the pool and the screen. Each test calls Start, then FreezeWaves so
 * that the spawner adds no enemies of its own, then Place. Frames must pass before a state is
 * read, since a change of state shows on a later Step, while damage acts on health at once.
 */
#include "engine/render/FloatingTextSystem.h"
#include "game/arena/Coin.h"
#include "game/screens/HealthBar.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

namespace {

// A pooled enemy is switched off, not destroyed, so references to it stay usable after its return.
bool IsActive(const Enemy& e) {
    return e.GetObject().ActiveInHierarchy();
}

}  // namespace

// Both conditions hold in one frame, so the order in which they are tested decides: Attack comes
// first, and Dead has to wait for the next Step.
TEST_F(ArenaRun, AMovingEnemyTestsAttackBeforeDeath) {
    Start();
    FreezeWaves();
    Enemy& enemy =
        Place(EnemyType::Basic, Direction::RightRear, OnSide(Direction::RightRear, 12.0f));
    Step(2);
    ASSERT_EQ(enemy.GetEnemyState(), EnemyState::MoveToPlayer);
    // Within attack distance and without health in the same frame.
    enemy.GetTransform().SetPosition(OnSide(Direction::RightRear, 4.0f));
    enemy.Damage(1000.0f);
    Step();
    EXPECT_EQ(enemy.GetEnemyState(), EnemyState::Attack);
    Step();
    EXPECT_EQ(enemy.GetEnemyState(), EnemyState::Dead);
}

TEST_F(ArenaRun, EnemiesWalkInAndShootTheTowerWithTheirDamage) {
    Start();
    FreezeWaves();
    Enemy& enemy = Place(EnemyType::Basic, Direction::LeftRear, OnSide(Direction::LeftRear, 12.0f),
                         1e6f, 3.0f);
    float seen = 0.0f;
    // Reads the health inside the damage event, at the moment of the hit: one shot of 3 from 100
    // leaves 97, and a second would leave 94.
    InGameData::OnDamageTower.Subscribe(enemy,
                                        [&seen] { seen = InGameData::Instance->GetHealth(); });
    int frames = 0;
    // The cap of 600 frames, 10 s, keeps a walk that never arrives from hanging the test; the
    // assertion after the loop then fails.
    while (enemy.GetEnemyState() != EnemyState::Attack && frames++ < 600)
        Step();
    ASSERT_EQ(enemy.GetEnemyState(), EnemyState::Attack);
    const glm::vec3 stop = enemy.GetTransform().Position();
    EXPECT_NEAR(glm::distance(stop, TheTower().GetTransform().Position()),
                enemy.GetAttackDistance(), 0.1f);
    EXPECT_FLOAT_EQ(stop.y, 4.0f);
    // One shot per attack interval; each lands after its tracer's flight.
    Run(enemy.GetEnemyType()->AttackSpeed + 0.5f);
    EXPECT_FLOAT_EQ(seen, 97.0f);
    EXPECT_EQ(enemy.GetTransform().Position(), stop) << "an attacking enemy stands still";
}

// An idle enemy starts walking when the tower is out of its range, so one put down within range
// neither walks nor attacks. StillKind relies on this with its attack distance of 1000.
TEST_F(ArenaRun, AnEnemySpawnedWithinItsAttackDistanceStaysIdle) {
    Start();
    FreezeWaves();
    Enemy& enemy =
        Place(EnemyType::Basic, Direction::RightFront, OnSide(Direction::RightFront, 4.0f));
    const glm::vec3 at = enemy.GetTransform().Position();
    Run(2.0f);
    EXPECT_EQ(enemy.GetEnemyState(), EnemyState::Idle);
    EXPECT_EQ(enemy.GetTransform().Position(), at);
}

TEST_F(ArenaRun, WhenTheTowerFallsEnemiesGoIdleAndAnIdleOneNeverDies) {
    Start();
    FreezeWaves();
    // The walker starts 12 out and the shooter 6.5 out, so after one second one is still under way
    // and the other in place: the tower's fall is tested from both states.
    Enemy& walker =
        Place(EnemyType::Basic, Direction::RightRear, OnSide(Direction::RightRear, 12.0f), 1e6f);
    Enemy& shooter =
        Place(EnemyType::Basic, Direction::LeftRear, OnSide(Direction::LeftRear, 6.5f), 1e6f);
    Run(1.0f);
    ASSERT_EQ(walker.GetEnemyState(), EnemyState::MoveToPlayer);
    ASSERT_EQ(shooter.GetEnemyState(), EnemyState::Attack);
    Data().DamageTower(1000.0f);
    Step();
    EXPECT_EQ(walker.GetEnemyState(), EnemyState::Idle);
    EXPECT_EQ(shooter.GetEnemyState(), EnemyState::Idle);
    const glm::vec3 at = walker.GetTransform().Position();
    shooter.Damage(2e6f);
    Run(1.0f);
    EXPECT_EQ(walker.GetTransform().Position(), at);
    EXPECT_EQ(shooter.GetEnemyState(), EnemyState::Idle) << "idle has no way to Dead";
    EXPECT_EQ(Data().Exp(), 0);
}

TEST_F(ArenaRun, ADeathPaysExperienceAndACoinOnlyWhenTheFacingTurretHasItsColour) {
    Start();
    FreezeWaves();
    const Player& facing = Turret(Direction::RightRear);  // no turn yet: mount = side
    // The next of four colours, wrapping from 3 to 0, so it can never equal the turret's own.
    const ColorType other =
        static_cast<ColorType>((static_cast<int>(facing.GetColorType()) + 1) % 4);
    struct Case {
        ColorType color;
        int coins;
        const char* caption;
    };
    int exp = 0;
    for (const Case c : {Case{facing.GetColorType(), 1, "<sprite=0> 1<sprite=1> 1"},
                         Case{other, 0, "<sprite=0>1"}}) {
        Enemy& enemy =
            Place(EnemyType::Basic, Direction::RightRear, OnSide(Direction::RightRear, 12.0f));
        enemy.SetEnemyColor(c.color);
        Step(2);  // moving, inside the RightRear volume
        ASSERT_TRUE(Lists(TheTower(), Direction::RightRear, enemy));
        ASSERT_EQ(enemy.GetTargetPlayer().Get(), &facing);
        // The run's totals carry over between the two cases, so coins and drops are compared with
        // these baselines, while experience is expected to reach 1 and then 2.
        const int coinsBefore = Data().Coin();
        const std::size_t dropped = Spawner().AllCoinsList.size();
        enemy.Damage(1000.0f);
        Step();
        ASSERT_EQ(enemy.GetEnemyState(), EnemyState::Dead);
        EXPECT_EQ(Data().Exp(), ++exp);
        EXPECT_EQ(Data().Coin() - coinsBefore, c.coins);
        EXPECT_EQ(Spawner().AllCoinsList.size() - dropped, static_cast<std::size_t>(c.coins));
        EXPECT_EQ(enemy.ExpAndCoinText, c.caption);
        EXPECT_FALSE(Lists(TheTower(), Direction::RightRear, enemy));
        // Back in its pool 0.1 s later.
        EXPECT_TRUE(IsActive(enemy));
        Run(0.1f);
        Step();
        EXPECT_FALSE(IsActive(enemy));
    }
}

TEST_F(ArenaRun, TheBossPaysLikeAnyEnemyAndFreesItsSideWhenItDies) {
    Start();
    FreezeWaves();
    Enemy& boss =
        Place(EnemyType::BOS, Direction::RightFront, OnSide(Direction::RightFront, 12.0f));
    // Set by hand, so that the death has a raised flag to clear.
    Spawner().IsBOSSpawned = true;
    Step(2);
    boss.Damage(1000.0f);
    Step();
    EXPECT_EQ(boss.GetEnemyState(), EnemyState::Dead);
    EXPECT_FALSE(Spawner().IsBOSSpawned);

    // Killed outright (a skill): the flag clears at once and the death effect is six
    // times its size; Dead follows on the next frame.
    Enemy& second =
        Place(EnemyType::BOS, Direction::RightFront, OnSide(Direction::RightFront, 12.0f));
    Spawner().IsBOSSpawned = true;
    Step(2);
    second.DestroySelf();
    EXPECT_FALSE(Spawner().IsBOSSpawned);
    engine::Object* fx = nullptr;
    E().ForEachObject([&fx](engine::Object& o) {
        if (o.Name() == "DeathEffect")
            fx = &o;
    });
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->GetTransform().LocalScale().x, 6.0f);
    Step();
    EXPECT_EQ(second.GetEnemyState(), EnemyState::Dead);
}

TEST_F(ArenaRun, TurretHitsShowTheBarUntilALethalOneAndEveryLethalHitCounts) {
    Start();
    FreezeWaves();
    // Held in idle, the enemy has no way to its dead state, so the lethal hits below do not send
    // it back to the pool.
    Enemy& enemy = Place(StillKind(EnemyType::Basic), Direction::LeftFront,
                         OnSide(Direction::LeftFront, 12.0f), 10.0f);
    Step();
    const engine::Object& bar = enemy._healthBar->GetObject();
    EXPECT_FALSE(bar.ActiveSelf()) << "hidden at start-up";
    // 10 less 4 leaves 6, which is not lethal; the later hit of 6 brings health to exactly 0, and
    // that counts as a kill.
    EXPECT_FALSE(enemy.IsDamageToDestroy(4.0f));
    EXPECT_TRUE(bar.ActiveSelf());
    Run(0.6f);
    EXPECT_FLOAT_EQ(enemy._healthBar->Value(), 6.0f);
    auto& texts = engine::FloatingTextSystem::Install(E());
    // No frame runs between this count and the last check, so the difference of 2 comes from the
    // two hits alone.
    const std::size_t shown = texts.Count();
    EXPECT_TRUE(enemy.IsDamageToDestroy(6.0f));
    EXPECT_FALSE(bar.ActiveSelf());
    EXPECT_FLOAT_EQ(enemy.GetHealth(), 0.0f);
    // Hit again before its dead state: another number, another kill reported.
    EXPECT_TRUE(enemy.IsDamageToDestroy(1.0f));
    EXPECT_EQ(texts.Count(), shown + 2);
}

TEST_F(ArenaRun, AShotCutShortByThePoolLeavesNoTracerAndNoDamage) {
    Start();
    FreezeWaves();
    Enemy& enemy =
        Place(EnemyType::Basic, Direction::LeftRear, OnSide(Direction::LeftRear, 6.5f), 1e6f, 5.0f);
    int frames = 0;
    while (!E().Find("EnemyTracer") && frames++ < 600)
        Step();
    ASSERT_NE(E().Find("EnemyTracer"), nullptr);
    const float health = Data().GetHealth();
    Spawner().ReturnToPool(enemy, 0.0f);
    Step();
    EXPECT_EQ(E().Find("EnemyTracer"), nullptr);
    Run(0.5f);
    // At least, not equal: a rise in health is allowed, but the 5 points of the cut shot must not
    // come off.
    EXPECT_GE(Data().GetHealth(), health);
}
