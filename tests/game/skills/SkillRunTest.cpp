// Skills in a run, in the real game scene: the buttons of the equipped cards, mana and
// the rest after a use, the shock bomb's rockets, explosions, areas and sounds, the
// satellite's phases, bosses left alone, and the rewards of enemies a skill destroys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../arena/ArenaTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/core/GameSpeedManager.h"
#include "game/scenes/SkillTemplates.h"
#include "game/skills/CircularMotion.h"
#include "game/skills/CircularSkill.h"
#include "game/skills/InGameSkillUI.h"
#include "game/skills/Rocket.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SphereAreaEnemyDestroy.h"

namespace arenatest {
namespace {

using namespace quadrant;

class SkillRun : public ArenaRun {
protected:
    // A run with these cards equipped and the sounds going to a null device.
    void StartWith(std::vector<std::string> cards, int slots = 2) {
        permanent = [cards, slots](GameData& d) {
            d.ActiveSkillCount = slots;
            d.ActiveSkills = cards;
        };
        Start();
        auto owned = std::make_unique<engine::NullAudioDevice>();
        device = owned.get();
        engine::AudioSystem::Install(E(), std::move(owned));
        FreezeWaves();
    }
    SkillManager& Skills() { return *SkillManager::Instance; }
    InGameSkillUI& Button(const std::string& id) {
        engine::Object* o = E().Find(id + "SkillButton");
        EXPECT_NE(o, nullptr) << id;
        return *o->GetComponent<InGameSkillUI>();
    }
    int Count(const char* name) {
        int n = 0;
        E().ForEachObject([&](engine::Object& o) { n += o.Name() == name ? 1 : 0; });
        return n;
    }
    int Played(const char* clip) const {
        int n = 0;
        for (const auto& play : device->Plays())
            n += play.clip == clip ? 1 : 0;
        return n;
    }
    // The mana the run holds right now, set for a test.
    void SetMana(float mana) { Data().UseMana(Data().GetMana() - mana); }

    engine::NullAudioDevice* device = nullptr;
};

TEST_F(SkillRun, EveryEquippedUsableCardGetsAButtonInListOrder) {
    // More cards than slots: the extra ones still get buttons; unknown ids get none.
    StartWith({"Satellite", "NoSuchCard", "ShockBomb"}, 1);
    ASSERT_EQ(Skills().SkillButtons().size(), 2u);
    EXPECT_EQ(Skills().SkillButtons()[0]->GetCardSO()->Id, "Satellite");
    EXPECT_EQ(Skills().SkillButtons()[1]->GetCardSO()->Id, "ShockBomb");
    EXPECT_LT(CentreOf("SatelliteSkillButton").x, CentreOf("ShockBombSkillButton").x);
}

TEST_F(SkillRun, NoCardsNoButtonsAndNothingChanges) {
    StartWith({});
    EXPECT_TRUE(Skills().SkillButtons().empty());
    EXPECT_EQ(E().Find("SkillBar")->GetTransform().ChildCount(), 0);
}

TEST_F(SkillRun, ManaExactlyAtTheCostFiresAndLeavesNone) {
    StartWith({"ShockBomb"});
    struct Case {
        float mana;
        bool fires;
        float left;
    };
    const Case cases[] = {{39.5f, false, 39.5f}, {40.0f, true, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mana);
        SetMana(c.mana);
        const int rockets = Count("Rocket");
        Button("ShockBomb").UseSkill();
        EXPECT_FLOAT_EQ(Data().GetMana(), c.left);
        EXPECT_EQ(Button("ShockBomb").IsCooldown(), c.fires);
        EXPECT_EQ(Count("Rocket") - rockets, c.fires ? 4 : 0);
    }
}

TEST_F(SkillRun, TheRestLastsTenSecondsOfGameTimeAtAnySpeed) {
    struct Case {
        float timeScale;
        float realStep;
    };
    // At double speed the rest is five real seconds.
    const Case cases[] = {{1.0f, 0.25f}, {2.0f, 0.125f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        StartWith({"ShockBomb"});
        E().GetTime().SetTimeScale(c.timeScale);
        InGameSkillUI& button = Button("ShockBomb");
        EXPECT_FLOAT_EQ(button._cooldownImage->fillAmount, 0.0f);
        button.UseSkill();
        ASSERT_TRUE(button.IsCooldown());
        const double used = E().GetTime().GameTime();
        // Frames of a quarter game second: 39 of them end at 9.75 s of rest.
        for (int i = 0; i < 39; ++i)
            E().Step(c.realStep);
        EXPECT_TRUE(button.IsCooldown());
        EXPECT_FALSE(button.GetButton()->IsInteractable());
        EXPECT_NEAR(button._cooldownImage->fillAmount, 0.95f, 1e-4f);
        Data().UseMana(-100.0f);
        button.UseSkill();  // refused while resting
        E().Step(c.realStep);
        EXPECT_DOUBLE_EQ(E().GetTime().GameTime() - used, 10.0);
        EXPECT_FALSE(button.IsCooldown());
        EXPECT_TRUE(button.GetButton()->IsInteractable());
        EXPECT_TRUE(button.GetButton()->IsShaking());
        EXPECT_FLOAT_EQ(button.CooldownTimer(), 0.0f);
    }
}

TEST_F(SkillRun, EachLaunchPointFiresARocketThatBurstsAtHeightSevenIntoAnArea) {
    StartWith({"ShockBomb"});
    // Three launch points instead of the scene's four.
    Skills()._rocketSpawnTransform.resize(3);
    Skills().AddRoket();
    Step();
    EXPECT_EQ(Count("Rocket"), 3);
    Run(1.0f);
    EXPECT_EQ(Count("ShockBombArea"), 0);
    Run(1.05f);
    EXPECT_EQ(Count("ShockBombExplosion"), 3);
    EXPECT_EQ(Count("ShockBombArea"), 3);
    E().ForEachObject([](engine::Object& o) {
        if (o.Name() == "ShockBombArea") {
            EXPECT_FLOAT_EQ(o.GetTransform().Position().y, Rocket::kBurstHeight);
        }
        if (o.Name() == "ShockBombExplosion") {
            EXPECT_FLOAT_EQ(o.GetTransform().Position().y,
                            Rocket::kBurstHeight + Rocket::kExplosionRaise);
        }
    });
    Step(2);
    EXPECT_EQ(Played("ShockBomb"), 3);
    Run(0.2f);
    EXPECT_EQ(Count("Rocket"), 0);  // gone 0.1 s after the burst
    Run(skills::kAreaSeconds);
    EXPECT_EQ(Count("ShockBombArea"), 0);  // the areas remove themselves
}

TEST_F(SkillRun, AreasDestroyOrdinaryEnemiesThatEnterAndLeaveBossesAlone) {
    StartWith({"ShockBomb"});
    Skills()._rocketSpawnTransform.resize(1);  // the RightFront side's point
    const glm::vec3 under = OnSide(Direction::RightFront, skills::kLaunchDistance);
    Enemy& boss = Place(StillKind(EnemyType::BOS), Direction::RightFront, under, 500.0f);
    Skills().AddRoket();
    Run(2.2f);
    ASSERT_EQ(Count("ShockBombArea"), 1);
    const int killsBefore = Data().EnemiesKilled();
    const int expBefore = Data().Exp();
    // An ordinary enemy that flies in after the burst (on its way to the tower, so its
    // machine can take it to its death).
    Enemy& late =
        Place(EnemyType::Basic, Direction::RightFront, OnSide(Direction::RightFront, 20.0f), 50.0f);
    Step();
    late.GetTransform().SetPosition(under + glm::vec3(0.5f, 0.0f, 0.0f));
    Run(0.5f);
    EXPECT_EQ(Data().EnemiesKilled(), killsBefore + 1);
    EXPECT_GT(Data().Exp(), expBefore);  // it paid its experience like any kill
    // The turrets may have hit the boss; the area has not destroyed it.
    EXPECT_GT(boss.GetHealth(), 400.0f);
    EXPECT_TRUE(boss.GetObject().ActiveSelf());
}

TEST_F(SkillRun, TheSatelliteRisesApproachesOrbitsAndBreaksUpAtFifteenSeconds) {
    StartWith({"Satellite"});
    Skills().AddCircularKiller();
    Step();
    engine::Object* sat = E().Find("Satellite");
    ASSERT_NE(sat, nullptr);
    auto& motion = *sat->GetComponent<CircularMotion>();
    auto& life = *sat->GetComponent<CircularSkill>();
    Step();
    EXPECT_EQ(Played("Satallite"), 1);
    Run(2.1f);  // risen
    EXPECT_NEAR(sat->GetTransform().Position().y, skills::kOrbitHeight, 1e-3f);
    EXPECT_FALSE(motion.IsCircularMovement());
    Run(2.1f);  // at the approach point: the orbit begins
    EXPECT_TRUE(motion.IsCircularMovement());
    Run(3.0f);
    const glm::vec3 p = sat->GetTransform().Position();
    EXPECT_NEAR(p.x * p.x / (skills::kOrbitHalfX * skills::kOrbitHalfX) +
                    p.z * p.z / (skills::kOrbitHalfZ * skills::kOrbitHalfZ),
                1.0f, 1e-3f);
    Run(14.9f - 7.3f);
    EXPECT_FALSE(life.IsBrokenUp());
    Run(0.2f);
    EXPECT_TRUE(life.IsBrokenUp());
    EXPECT_FALSE(sat->FindChild("SatelliteBody")->ActiveSelf());
    const glm::vec3 stopped = sat->GetTransform().Position();
    Run(0.5f);
    EXPECT_EQ(sat->GetTransform().Position(), stopped);
    EXPECT_NE(E().Find("Satellite"), nullptr);
    Run(0.6f);  // 16 s after it was made
    EXPECT_EQ(E().Find("Satellite"), nullptr);
}

TEST_F(SkillRun, TwoSatellitesTenSecondsApartLiveTheirOwnLives) {
    StartWith({"Satellite"});
    Skills().AddCircularKiller();
    Run(10.0f);
    Skills().AddCircularKiller();
    Step();
    std::vector<engine::Object*> sats;
    E().ForEachObject([&](engine::Object& o) {
        if (o.Name() == "Satellite")
            sats.push_back(&o);
    });
    ASSERT_EQ(sats.size(), 2u);
    auto& first = *sats[0]->GetComponent<CircularMotion>();
    auto& second = *sats[1]->GetComponent<CircularMotion>();
    EXPECT_TRUE(first.IsCircularMovement());
    EXPECT_FALSE(second.IsCircularMovement());
    Run(4.5f);
    EXPECT_TRUE(second.IsCircularMovement());
    EXPECT_GT(first.Angle(), second.Angle() + 5.0f);  // about six seconds ahead
    Run(1.0f);                                        // 15.5 s after the first
    EXPECT_TRUE(sats[0]->GetComponent<CircularSkill>()->IsBrokenUp());
    EXPECT_FALSE(sats[1]->GetComponent<CircularSkill>()->IsBrokenUp());
    Run(1.0f);
    int left = 0;
    E().ForEachObject([&](engine::Object& o) { left += o.Name() == "Satellite" ? 1 : 0; });
    EXPECT_EQ(left, 1);
}

TEST_F(SkillRun, TheSatelliteDestroysWhatItTouchesButNeverABoss) {
    StartWith({"Satellite"});
    Skills().AddCircularKiller();
    Run(4.3f);  // on its orbit
    engine::Object* sat = E().Find("Satellite");
    ASSERT_NE(sat, nullptr);
    const glm::vec3 at = sat->GetTransform().Position();
    Enemy& basic = Place(EnemyType::Basic, Direction::RightRear, at, 50.0f);
    Enemy& boss = Place(StillKind(EnemyType::BOS), Direction::RightRear, at, 500.0f);
    const int kills = Data().EnemiesKilled();
    Run(0.3f);
    EXPECT_EQ(Data().EnemiesKilled(), kills + 1);
    EXPECT_LE(basic.GetHealth(), 0.0f);
    EXPECT_GT(boss.GetHealth(), 400.0f);
}

}  // namespace
}  // namespace arenatest
