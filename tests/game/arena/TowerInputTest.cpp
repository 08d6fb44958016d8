#include <set>

#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

namespace {

// The tower's facing as a yaw in degrees, from its forward axis (0 = Down).
float TowerYaw() {
    const glm::vec3 f = Tower::Instance->GetTransform().Forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    return yaw < -0.5f ? yaw + 360.0f : yaw;
}

Direction After(Direction mount, int turns) {
    return static_cast<Direction>((static_cast<int>(mount) + turns) % 4);
}

}  // namespace

TEST_F(ArenaRun, TapTurnsTheTowerOncePerHalfSecondAndNeverDuringATurn) {
    Start();
    FreezeWaves();
    Tap();
    EXPECT_EQ(TowerTurns(), 1);
    EXPECT_TRUE(InputSystem::Instance->Tap());
    // The very next frame, before the turn's tween has played: a mouse click, since the
    // finger of the first tap is only now being lifted.
    Step(1, {{engine::PointerAction::Down, engine::kMousePointerId, kField, true},
             {engine::PointerAction::Up, engine::kMousePointerId, kField, true}});
    EXPECT_EQ(TowerTurns(), 1);
    EXPECT_TRUE(InputSystem::Instance->Tap()) << "a refused tap is still a tap";
    Step();
    EXPECT_FALSE(InputSystem::Instance->Tap()) << "Tap lasts one frame";
    Step(8);
    Tap();  // 0.2 s after the first
    EXPECT_EQ(TowerTurns(), 1);
    Step(23);
    Tap();  // 0.6 s after the first
    EXPECT_EQ(TowerTurns(), 2);
    Run(0.6f);
    EXPECT_NEAR(TowerYaw(), 180.0f, 0.01f);
}

TEST_F(ArenaRun, APressCountsOnlyAsItBeginsAndNotOverAControlOrWithoutATower) {
    Start();
    FreezeWaves();
    // A finger held for several frames turns once, in the frame it touched.
    Step(1, {{engine::PointerAction::Down, 1, kField, false}});
    EXPECT_TRUE(InputSystem::Instance->Tap());
    Step(40);
    EXPECT_FALSE(InputSystem::Instance->Tap());
    Step(1, {{engine::PointerAction::Up, 1, kField, false}});
    EXPECT_EQ(TowerTurns(), 1);

    // Begins over the menu button, slides onto the field, lifts there: no turn, no click.
    Step(1, {{engine::PointerAction::Down, 2, CentreOf("MainMenuButton"), false}});
    EXPECT_TRUE(InputSystem::Instance->Tap());
    Step(1, {{engine::PointerAction::Move, 2, kField, false}});
    Step(1, {{engine::PointerAction::Up, 2, kField, false}});
    Step(5);
    EXPECT_EQ(TowerTurns(), 1);
    EXPECT_EQ(E().Scenes().ActiveScene().name, "GameScene");

    // No tower between a loss and a revive: no turn is raised.
    int turns = 0;
    InputSystem::Instance->OnTurnRight.Subscribe([&turns](InputSystem&) { ++turns; });
    TheTower().DestroySelf();
    Step();
    EXPECT_FALSE(Tower::Instance);
    Tap();
    EXPECT_TRUE(InputSystem::Instance->Tap());
    EXPECT_EQ(turns, 0);
}

TEST_F(ArenaRun, TurretsFollowEveryTurnAndTheColourBonusFlipsAtOnce) {
    Start();
    FreezeWaves();  // keeps the side colours still
    const auto sides = Spawner().EnemyColorDirection();
    std::set<ColorType> dealt;
    for (int m = 0; m < 4; ++m) {
        const Player& p = Turret(static_cast<Direction>(m));
        dealt.insert(p.GetColorType());
        EXPECT_EQ(Towers().PlayerColorDirection().at(p.GetPlayerStartDirection()),
                  p.GetColorType());
    }
    EXPECT_EQ(dealt.size(), 4u) << "each colour on exactly one mount";

    const float plain = Data().GetDamage();
    const float bonus = plain * Data().GetHerkulMultiplier();
    int bonusesOverAFullCircle = 0;
    for (int turn = 1; turn <= 5; ++turn) {
        Tap();
        for (int m = 0; m < 4; ++m) {
            const Player& p = Turret(static_cast<Direction>(m));
            const Direction faced = After(p.GetPlayerStartDirection(), turn);
            ASSERT_EQ(p.GetDirection(), faced) << "mount " << m << " after " << turn << " turns";
            const bool matches = sides.at(faced) == p.GetColorType();
            EXPECT_EQ(p.IsHerkul(), matches);
            EXPECT_FLOAT_EQ(p.GetDamage(), matches ? bonus : plain)
                << "mount " << m << " turn " << turn;
            if (turn <= 4 && matches)
                ++bonusesOverAFullCircle;
        }
        Run(0.6f);
    }
    // Every turret meets its own colour exactly once in four turns.
    EXPECT_EQ(bonusesOverAFullCircle, 4);
    EXPECT_EQ(Controller().GetDir(), TowerController::Dir::Left);
    EXPECT_NEAR(TowerYaw(), 90.0f, 0.01f);
}

TEST_F(ArenaRun, DetectorVolumesKeepEachMountsListInOrderOfArrival) {
    Start();
    FreezeWaves();
    const auto still = StillKind(EnemyType::Basic);
    Enemy& a = Place(still, Direction::RightFront, OnSide(Direction::RightFront, 5.0f));
    Step();
    Enemy& b = Place(still, Direction::RightFront, OnSide(Direction::RightFront, 7.0f, 1.0f));
    Step();
    ASSERT_EQ(ListSize(TheTower(), Direction::RightFront), 2u);
    EXPECT_EQ(TheTower().GetEnemyList(Direction::RightFront)->front().Get(), &a);
    EXPECT_EQ(ListSize(TheTower(), Direction::RightRear), 0u);

    TheTower().AddEnemyToList(Direction::RightFront, a);
    EXPECT_EQ(ListSize(TheTower(), Direction::RightFront), 2u)
        << "an enemy stands at most once in a list";

    // Walking over into the next side's volume moves it to that mount's list.
    b.GetTransform().SetPosition(OnSide(Direction::RightRear, 7.0f));
    Step();
    EXPECT_FALSE(Lists(TheTower(), Direction::RightFront, b));
    EXPECT_TRUE(Lists(TheTower(), Direction::RightRear, b));

    // A turn carries the volumes round: RightFront's enemies now face the LeftFront mount.
    Tap();
    Run(0.6f);
    EXPECT_TRUE(Lists(TheTower(), Direction::LeftFront, a));
    EXPECT_FALSE(Lists(TheTower(), Direction::RightFront, a));

    // Removing from every list skips mounts that never had one.
    TheTower().RemoveEnemyToList(a);
    TheTower().RemoveEnemyToList(Direction::LeftRear, b);
    EXPECT_FALSE(Lists(TheTower(), Direction::LeftFront, a));
}

// A killed enemy lingers a moment before its pool takes it back; a volume passing over
// it then (the tower turning under it) must not list it again, or the mount would keep
// a switched-off enemy at the head of its list and its turret would aim at nothing.
TEST_F(ArenaRun, AnEnemyAlreadyDeadIsNotListedByAVolumeItComesInto) {
    Start();
    FreezeWaves();
    // Beyond its attack distance, so it walks, and a walking enemy can die.
    Enemy& dead =
        Place(EnemyType::Basic, Direction::RightFront, OnSide(Direction::RightFront, 7.0f));
    Step();
    ASSERT_TRUE(Lists(TheTower(), Direction::RightFront, dead));
    dead.DestroySelf();
    Step(2);
    ASSERT_EQ(dead.GetEnemyState(), EnemyState::Dead);
    EXPECT_FALSE(Lists(TheTower(), Direction::RightFront, dead));

    dead.GetTransform().SetPosition(OnSide(Direction::RightRear, 5.0f));
    Step();
    EXPECT_FALSE(Lists(TheTower(), Direction::RightRear, dead));
    Run(0.2f);  // back in its pool
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(ListSize(TheTower(), static_cast<Direction>(m)), 0u) << "mount " << m;
}

TEST_F(ArenaRun, ALevelUpRefreshesTheTurretsAndItsEffectTurnsWithTheTower) {
    Start();
    FreezeWaves();
    Tap();
    Step(5);  // the quarter turn is under way
    for (int i = 0; i < 40; ++i)
        Data().AddExpPerEnemy();
    Data().IncreaseDamage_Button();
    ASSERT_FLOAT_EQ(Data().GetDamage(), 6.0f);
    for (int m = 0; m < 4; ++m) {
        const Player& p = Turret(static_cast<Direction>(m));
        EXPECT_FLOAT_EQ(p.GetDamage(), p.IsHerkul() ? 6.0f * Data().GetHerkulMultiplier() : 6.0f);
    }
    engine::Object* fx = E().Find("LevelUpEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Parent(), &TheTower().GetObject());
    EXPECT_EQ(fx->GetTransform().LocalPosition(), glm::vec3(0.0f, 3.4f, 0.0f));
}
