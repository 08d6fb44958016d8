/*
 * Checks the game scene's assets and tuning data in a running arena: the registry's lifetime
 * across a scene change, the coin's timed fall and collection, the balance lists with each kind's
 * stopping distance, and the camera's framing. Start() has to come first in a test, because there
 * is no engine before it. Time passes through Run, which rounds seconds to whole frames of 1/60 s,
 * so timed checks sit a little before and after the moment they test.
 */
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/arena/Coin.h"
#include "game/arena/Column.h"
#include "game/arena/GameAssets.h"
#include "game/arena/GameBalanceSO.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

TEST_F(ArenaRun, TheRegistryIsOnePerSceneAndFreshAfterASceneChange) {
    Start();
    GameAssets* first = GameAssets::i();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameAssets::i(), first);
    // A raw pointer cannot tell that its object is gone, so the Ref is taken while the registry is
    // alive; first and kinds must not be used past the scene load.
    const engine::Ref<GameAssets> old(first);
    const EnemySO_Refs& kinds = first->enemyTypeSO_Refs;
    for (const auto& kind : {kinds.Basic, kinds.Slowly, kinds.Speedy, kinds.BOS}) {
        ASSERT_TRUE(kind);
        EXPECT_TRUE(kind->EnemyTemplate);
        EXPECT_GT(kind->MoveSpeed, 0.0f) << EnemyTypeName(kind->EnemyType);
        EXPECT_GT(kind->AttackDistance, 0.0f);
    }
    EXPECT_EQ(first->soundAudioClipArray.size(), 12u);

    E().Scenes().LoadNow(E().Scenes().BuildIndexOf("MainMenu"));
    EXPECT_FALSE(old) << "the registry went with its scene";
    GameAssets* fresh = GameAssets::i();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GameAssets::i(), fresh);
}

TEST_F(ArenaRun, ACoinFallsInSevenTenthsAndIsGoneFourTenthsAfterItIsGathered) {
    Start();
    engine::Object& o =
        E().Instantiate(GameAssets::i()->CoinTemplate, {3.0f, 4.0f, -2.0f}, glm::quat(1, 0, 0, 0));
    Coin& coin = *o.GetComponent<Coin>();
    coin.FallToGround();
    // 21 frames, half the fall; the 24 frames after it make 45, or 0.75 s, just past the landing
    // at 0.7 s.
    Run(0.35f);
    EXPECT_GT(o.GetTransform().Position().y, 0.0f);
    Run(0.4f);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));

    const engine::Ref<engine::Object> ref(o);
    coin.ToCollect();
    // After 18 frames the coin must still exist; 9 more make 0.45 s, past its end at 0.4 s.
    Run(0.3f);
    EXPECT_TRUE(ref);
    Run(0.15f);
    EXPECT_FALSE(ref);
}

// The figures a designer tunes must keep the arena playable: lists for twenty waves,
// enemies that stop where the turrets' base reach finds them, an easy first wave.
TEST_F(ArenaRun, TheBalanceDataCoverTwentyWavesAndKeepEveryKindWithinReach) {
    Start();
    const GameBalanceSO& b = Spawner()._gameBalance;
    for (const auto* list : {&b.BasicHealth, &b.BasicDamage, &b.SlowyHealth, &b.SlowlyDamage,
                             &b.SpeedyHealth, &b.SpeedyDamage}) {
        EXPECT_GE(list->size(), 20u);
    }
    const float reach = Data().GetAttackDistance();
    const glm::vec3 turret = Turret(Direction::RightFront).GetTransform().Position();
    const glm::vec3 tower = TheTower().GetTransform().Position();
    for (EnemyType kind :
         {EnemyType::Basic, EnemyType::Slowly, EnemyType::Speedy, EnemyType::BOS}) {
        const float stop = Spawner().KindOf(kind)->AttackDistance;
        // Where the enemy stops on the turret's own diagonal, at flying height.
        const float across = std::sqrt(stop * stop - (4.0f - tower.y) * (4.0f - tower.y));
        const glm::vec3 at = OnSide(Direction::RightFront, across);
        EXPECT_LE(glm::distance(turret, at), reach) << EnemyTypeName(kind);
        EXPECT_GT(stop, 4.0f - tower.y) << "an enemy must be able to come within its own reach";
    }
    // Wave 1 Basic: at most three level-0 hits each.
    EXPECT_LE(b.BasicHealth[0], 3.0f * Data().GetDamage());
}

TEST_F(ArenaRun, TheCameraShowsTheWholeArenaInPortrait) {
    Start();
    const engine::Camera* camera = engine::Camera::Main(E());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetObject().Name(), "Main Camera");
    std::vector<glm::vec3> marks;
    for (const auto* list :
         {&Spawner().RightFrount_EnemySpawnPointList, &Spawner().RightRear_EnemySpawnPointList,
          &Spawner().LeftRear_EnemySpawnPointList, &Spawner().LeftFrount_EnemySpawnPointList}) {
        for (const auto& p : *list)
            marks.push_back(p->GetTransform().Position());
    }
    for (const auto* list : {&Spawner().RightFrountColumnList, &Spawner().RightRearColumnList,
                             &Spawner().LeftRearColumnList, &Spawner().LeftFrountColumnList}) {
        ASSERT_EQ(list->size(), 2u);
        for (const auto& c : *list)
            marks.push_back(c->GetTransform().Position());
    }
    // The bounds leave 30 pixels free on each side of the 720 wide screen. Depth is checked too,
    // since a point behind the camera can also project inside them.
    for (const glm::vec3& p : marks) {
        const glm::vec3 s = camera->WorldToScreenPoint(p, {720.0f, 1280.0f});
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GE(s.x, 30.0f) << p.x << " " << p.z;
        EXPECT_LE(s.x, 690.0f) << p.x << " " << p.z;
        EXPECT_GE(s.y, 250.0f) << "below the bars";
        EXPECT_LE(s.y, 1230.0f);
    }
}
