/*
 * Plays the turret on the RightFront mount through whole engine frames and checks whom it aims at,
 * when it fires and what a shot does on landing. The turret chooses from its mount's enemy list,
 * which fills as frames pass or is filled by hand where an enemy stands outside the volumes. Tests
 * that place enemies freeze the waves first, so nothing else comes into the list, and clear list
 * and pool between cases. Boundary distances are built to the exact float, because one rounding
 * step would change the outcome.
 */
#include <cmath>

#include "engine/render/Trail.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

namespace {

// A point whose straight-line distance from `from`, as the turret computes it, is
// exactly `distance`, along `dir`.
glm::vec3 AtExactDistance(glm::vec3 from, glm::vec3 dir, float distance) {
    // Rounding in the sum and in the distance can leave the measured value slightly off even for a
    // unit `dir`, so t is only a first guess.
    float t = distance;
    for (int i = 0; i < 64; ++i) {
        const glm::vec3 p = from + dir * t;
        const float d = glm::distance(from, p);
        if (d == distance)
            return p;
        // Moves t by a single representable float, towards the side that closes the gap; near 8
        // such a step is under a millionth. The loop allows 64 of them.
        t = d < distance ? std::nextafter(t, 1e9f) : std::nextafter(t, -1e9f);
    }
    // Marks the test as failed without stopping it; the caller still gets a point that is nearly
    // right.
    ADD_FAILURE() << "no point at exactly " << distance;
    return from + dir * distance;
}

// Counts by exact name and only what is active in the hierarchy, so an object resting in a pool is
// left out and "BossHitEffect" is not taken for "HitEffect".
int Count(engine::Engine& e, const char* name) {
    int n = 0;
    e.ForEachObject(
        [&](engine::Object& o) { n += o.Name() == name && o.ActiveInHierarchy() ? 1 : 0; });
    return n;
}

}  // namespace

TEST_F(ArenaRun, TheNearestEnemyIsTheTargetAndEqualDistancesGoToTheFirstArrival) {
    Start();
    FreezeWaves();
    const Player& turret = Turret(Direction::RightFront);
    const glm::vec3 t = turret.GetTransform().Position();
    const glm::vec3 ahead = OnSide(Direction::RightFront, 5.0f, 1.5f);
    const glm::vec3 other = OnSide(Direction::RightFront, 5.0f, -1.5f);
    const float d = glm::distance(t, ahead);
    // The points 1.5 to either side need not measure exactly alike, so the second is shifted along
    // its own direction until its distance equals d.
    const glm::vec3 twin = AtExactDistance(t, glm::normalize(other - t), d);
    const auto still = StillKind(EnemyType::Basic);

    // Both orders are played, so a win by position instead of by arrival would show up in one of
    // them.
    for (const bool twinFirst : {false, true}) {
        Enemy& first = Place(still, Direction::RightFront, twinFirst ? twin : ahead);
        // The frame between the two placements lets the first enemy be listed before the second
        // exists; that is what fixes the order of arrival.
        Step();
        Enemy& second = Place(still, Direction::RightFront, twinFirst ? ahead : twin);
        Step();
        ASSERT_EQ(ListSize(TheTower(), Direction::RightFront), 2u);
        EXPECT_EQ(turret.GetTargetEnemy().Get(), &first) << "twin first: " << twinFirst;
        // A nearer arrival takes over at once.
        Enemy& nearer = Place(still, Direction::RightFront, OnSide(Direction::RightFront, 4.0f));
        Step();
        EXPECT_EQ(turret.GetTargetEnemy().Get(), &nearer);
        for (Enemy* e : {&first, &second, &nearer}) {
            // Off the list before going back to the pool, so the next round starts with an empty
            // list and its size check of 2 holds.
            TheTower().RemoveEnemyToList(*e);
            Spawner().ReturnToPool(*e, 0.0f);
        }
        Step();
    }
}

TEST_F(ArenaRun, AnEnemyExactlyAtTheReachIsShotAndOneAHairBeyondIsNot) {
    Start();
    FreezeWaves();
    Player& turret = Turret(Direction::RightFront);
    const float reach = turret.GetAttackDistance();
    ASSERT_FLOAT_EQ(reach, 8.0f);
    const glm::vec3 t = turret.GetTransform().Position();
    const glm::vec3 sideways(1.0f, 0.0f, 0.0f);  // outside every volume: listed by hand
    const auto still = StillKind(EnemyType::Basic);

    struct Case {
        float extra;
        bool shot;
    };
    // At a distance of 8 the extra 1e-5 is about ten float steps: small, yet enough not to be lost
    // in rounding.
    for (const Case c : {Case{0.0f, true}, Case{1e-5f, false}}) {
        const glm::vec3 at = AtExactDistance(t, sideways, reach) + sideways * c.extra;
        // Checks the setup with a distance taken the same way, so a misplaced enemy is not
        // mistaken for a wrong decision by the turret.
        ASSERT_EQ(glm::distance(t, at) > reach, !c.shot);
        Enemy& enemy = Place(still, Direction::RightFront, at, 100.0f);
        TheTower().AddEnemyToList(Direction::RightFront, enemy);
        const float gathered = turret.GetTimer();  // kept from earlier shots
        Run(1.2f);
        EXPECT_EQ(enemy.GetHealth() < 100.0f, c.shot) << "extra " << c.extra;
        if (!c.shot) {
            EXPECT_EQ(turret.GetTimer(), gathered) << "no time is gathered beyond the reach";
            // The head still turns toward it.
            const glm::vec3 aim = turret._lazerTowerTransform->GetTransform().Forward();
            // The height is dropped and the rest normalised, so only the heading counts; 0.999
            // allows about 2.6 degrees.
            EXPECT_GT(glm::dot(glm::normalize(glm::vec3(aim.x, 0, aim.z)), sideways), 0.999f);
        }
        TheTower().RemoveEnemyToList(enemy);
        Spawner().ReturnToPool(enemy, 0.0f);
        Step();
    }
}

TEST_F(ArenaRun, TracerDamageGoesToTheNearestEnemyWhenItArrives) {
    Start();
    FreezeWaves();
    Player& turret = Turret(Direction::RightFront);
    const auto still = StillKind(EnemyType::Basic);
    struct Case {
        const char* what;
        bool swap;  // while the tracer flies, the hit enemy leaves and a nearer one comes
    };
    for (const Case c : {Case{"target stays", false}, Case{"target swapped in flight", true}}) {
        Enemy& hit =
            Place(still, Direction::RightFront, OnSide(Direction::RightFront, 6.0f), 100.0f);
        Step();
        // The wait is capped at 120 frames, and the assert after it tells a tracer that came from
        // a wait that ran out.
        int guard = 0;
        while (Count(E(), "TurretTracer") == 0 && guard++ < 120)
            Step();
        ASSERT_GT(Count(E(), "TurretTracer"), 0) << c.what;
        Enemy* other = nullptr;
        if (c.swap) {
            TheTower().RemoveEnemyToList(hit);
            other =
                &Place(still, Direction::RightFront, OnSide(Direction::RightFront, 4.5f), 100.0f);
            // Listed by hand at once, so the newcomer is in the list before the flying tracer
            // lands, whenever its volume would notice it.
            TheTower().AddEnemyToList(Direction::RightFront, *other);
        }
        // Hence exactly one hit falls in this window, and the health can be compared with a single
        // shot's damage.
        Run(0.2f);  // the tracer takes 0.1 s; the next shot comes 0.5 s after this one
        EXPECT_FLOAT_EQ(hit.GetHealth(), c.swap ? 100.0f : 100.0f - turret.GetDamage()) << c.what;
        if (other) {
            EXPECT_FLOAT_EQ(other->GetHealth(), 100.0f - turret.GetDamage()) << c.what;
        }
        for (Enemy* e : Enemies()) {
            TheTower().RemoveEnemyToList(*e);
            Spawner().ReturnToPool(*e, 0.0f);
        }
        // The next case takes the first tracer it sees for its own, so those of this case must be
        // gone by then.
        Run(0.6f);
    }
    // With nobody in front of the mount when it lands, a tracer deals nothing.
    Enemy& alone = Place(still, Direction::RightFront, OnSide(Direction::RightFront, 6.0f), 100.0f);
    Step();
    while (Count(E(), "TurretTracer") == 0)
        Step();
    // The enemy still stands where the shot was aimed; only its list entry is gone, and that alone
    // spares it.
    TheTower().RemoveEnemyToList(alone);
    Run(0.2f);
    EXPECT_FLOAT_EQ(alone.GetHealth(), 100.0f);
}

TEST_F(ArenaRun, AKillingTracerShowsTheHitEffectOfTheKindItHit) {
    Start();
    FreezeWaves();
    struct Case {
        EnemyType kind;
        float health;
        const char* effect;  // shown at the hit point, or none
    };
    for (const Case c :
         {Case{EnemyType::Basic, 100.0f, nullptr}, Case{EnemyType::Basic, 1.0f, "HitEffect"},
          Case{EnemyType::BOS, 1.0f, "BossHitEffect"}}) {
        Enemy& enemy = Place(StillKind(c.kind), Direction::RightFront,
                             OnSide(Direction::RightFront, 6.0f), c.health);
        Step();
        int frames = 0;
        // Waiting for the health to change stops in the very frame of the hit, while a new effect
        // is still there to be counted.
        while (enemy.GetHealth() == c.health && frames++ < 90)
            Step();
        // The null test comes first because a std::string must not be built from a null pointer. A
        // hit that is survived expects 0 of both effects.
        EXPECT_EQ(Count(E(), "HitEffect"),
                  c.effect && std::string(c.effect) == "HitEffect" ? 1 : 0);
        EXPECT_EQ(Count(E(), "BossHitEffect"),
                  c.effect && std::string(c.effect) == "BossHitEffect" ? 1 : 0);
        TheTower().RemoveEnemyToList(enemy);
        Spawner().ReturnToPool(enemy, 0.0f);
        Run(1.0f);  // the effects play out and remove themselves
    }
}

TEST_F(ArenaRun, CriticalHitsAddTheirPercentOfTheDamage) {
    Start();
    Player& turret = Turret(Direction::RightFront);
    struct Case {
        float chance;
        float multiplier;
        float expected;
    };
    // The multiplier is a percentage added on top, not a factor: 10 + 10 * 50 / 100 = 15, and 10 +
    // 10 * 1.5 / 100 = 10.15.
    for (const Case c :
         {Case{100.0f, 50.0f, 15.0f}, Case{100.0f, 1.5f, 10.15f}, Case{0.0f, 50.0f, 10.0f}}) {
        // A chance of 100 or 0 must hold on every roll, so one lucky result is not enough.
        for (int i = 0; i < 200; ++i) {
            ASSERT_FLOAT_EQ(turret.TryCriticalDamage(10.0f, c.chance, c.multiplier), c.expected)
                << "chance " << c.chance << " multiplier " << c.multiplier;
        }
    }
}

// Shots reuse their tracers and hit effects: after many kills there are as many of each
// as were ever in the air at once, and a reused tracer's trail starts at the muzzle with
// nothing left from its last flight.
TEST_F(ArenaRun, ShotsReuseTheirTracersAndEffectsWithFreshTrails) {
    Start();
    FreezeWaves();
    const auto still = StillKind(EnemyType::Basic);
    // Unlike Count, this includes inactive objects, so those waiting for reuse are seen too.
    const auto all = [this](const char* name) {
        int n = 0;
        E().ForEachObject([&](engine::Object& o) { n += o.Name() == name ? 1 : 0; });
        return n;
    };
    Player& turret = Turret(Direction::RightFront);
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Enemy& enemy =
            Place(still, Direction::RightFront, OnSide(Direction::RightFront, 6.0f), 1.0f);
        int frames = 0;
        engine::Object* tracer = nullptr;
        while (!(tracer = E().Find("TurretTracer")) && frames++ < 120)
            Step();
        ASSERT_NE(tracer, nullptr);
        const auto* trail = tracer->GetComponentInChildren<engine::Trail>();
        ASSERT_NE(trail, nullptr);
        // Taken this frame at the muzzle: at most the points of this flight.
        for (const engine::TrailPoint& p : trail->Points()) {
            EXPECT_LT(glm::distance(p.position, turret.GetTransform().Position()), 2.0f);
        }
        // The frame counter runs on from the wait for the tracer: if that took 30 frames, 210 are
        // left here.
        while (enemy.GetHealth() > 0.0f && frames++ < 240)
            Step();
        TheTower().RemoveEnemyToList(enemy);
        Spawner().ReturnToPool(enemy, 0.0f);
        Run(1.0f);  // trail and effect play out and go back
    }
    // Each enemy has 1 health and falls before the next is placed, so six kills never need a
    // second tracer or effect.
    EXPECT_EQ(all("TurretTracer"), 1);
    EXPECT_EQ(all("HitEffect"), 1);
    EXPECT_EQ(Count(E(), "TurretTracer"), 0) << "none left standing";
    EXPECT_EQ(Count(E(), "HitEffect"), 0);
}
