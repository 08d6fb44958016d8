// The ships of the menu's background in a bare engine at a fixed step, and the real menu
// scene's speed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/decoration/MainRandomShipMovementController.h"
#include "tests/game/decoration/DecorationTestSupport.h"

using namespace quadrant;

namespace {

using decorationtest::kStep;

engine::Object& Marker(engine::Engine& e) {
    return e.CreateObject("TestShip");
}

// Two route ends on each side; every ship is followed from its first frame to its end.
class ShipTest : public ::testing::Test {
protected:
    engine::Engine e{engine::EngineOptions{.seed = 7, .logToConsole = false}};
    MainRandomShipMovementController* ships = nullptr;
    std::vector<glm::vec3> firstSet{{-50, 0, 10}, {-50, 5, 30}};
    std::vector<glm::vec3> secondSet{{50, 2, 20}, {50, -4, 40}};

    void SetUp() override {
        ships = &e.CreateObject("Ships").AddComponent<MainRandomShipMovementController>();
        ships->_enemiesTemplates = {Marker};
        for (int side = 0; side < 2; ++side) {
            for (const glm::vec3& p : side == 0 ? firstSet : secondSet) {
                engine::Object& end = e.CreateObject("End");
                end.GetTransform().SetPosition(p);
                (side == 0 ? ships->_firstPosition : ships->_secondPosition).emplace_back(end);
            }
        }
    }
    static int IndexOf(const std::vector<glm::vec3>& set, const glm::vec3& p) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            if (glm::length(set[i] - p) < 1e-3f)
                return static_cast<int>(i);
        }
        return -1;
    }
};

struct Flight {
    double born = 0.0;
    double gone = -1.0;
    glm::vec3 start{0.0f};
    glm::vec3 last{0.0f};
    glm::vec3 heading{0.0f};
};

// A ship every 2 s of game time, starting at a route end of one set with the scale 0.8,
// turned toward an end of the other set, where it arrives after 10 to 30 s and is
// removed. Both directions come up about equally often.
TEST_F(ShipTest, ShipsFlyBetweenTheTwoSetsAndAreRemovedOnArrival) {
    std::map<std::uint64_t, Flight> flights;  // by object id
    std::vector<std::uint64_t> order;
    const int frames = 60 * 400;
    for (int frame = 0; frame < frames; ++frame) {
        e.Step(kStep);
        const double now = e.GetTime().GameTime();
        std::set<std::uint64_t> live;
        for (engine::Object* s : ships->Ships()) {
            live.insert(s->Id());
            auto [it, fresh] = flights.try_emplace(s->Id());
            Flight& f = it->second;
            if (fresh) {
                f.born = now;
                f.start = s->GetTransform().Position();
                f.heading = s->GetTransform().Forward();
                EXPECT_EQ(s->GetTransform().LocalScale(), glm::vec3(0.8f));
                order.push_back(s->Id());
            }
            f.last = s->GetTransform().Position();
        }
        for (auto& [id, f] : flights) {
            if (f.gone < 0.0 && live.count(id) == 0)
                f.gone = now;
        }
    }
    ASSERT_GE(order.size(), 190u);
    int fromFirst = 0;
    int checked = 0;
    double previousBirth = -1.0;
    for (const std::uint64_t id : order) {
        const Flight& f = flights[id];
        if (previousBirth >= 0.0) {
            EXPECT_NEAR(f.born - previousBirth, 2.0, kStep * 1.5);
        }
        previousBirth = f.born;
        const int a = IndexOf(firstSet, f.start);
        const int b = IndexOf(secondSet, f.start);
        ASSERT_TRUE(a >= 0 || b >= 0) << "starts at no route end";
        fromFirst += a >= 0 ? 1 : 0;
        if (f.gone < 0.0)
            continue;  // still flying at the end
        const std::vector<glm::vec3>& other = a >= 0 ? secondSet : firstSet;
        const int end = IndexOf(other, f.last);
        EXPECT_GE(end, 0) << "ends short of the other set";
        if (end >= 0) {
            const glm::vec3 way = glm::normalize(other[static_cast<std::size_t>(end)] - f.start);
            EXPECT_GT(glm::dot(way, f.heading), 0.9999f);
        }
        EXPECT_GE(f.gone - f.born, 10.0 - kStep);
        EXPECT_LE(f.gone - f.born, 30.0 + 2.0 * kStep);
        ++checked;
    }
    EXPECT_GE(checked, 100);
    const int total = static_cast<int>(order.size());
    EXPECT_GT(fromFirst, total * 35 / 100);
    EXPECT_LT(fromFirst, total * 65 / 100);
}

// The ships draw from a generator of their own: the game's seeded one is untouched.
TEST_F(ShipTest, ShipsLeaveTheGamesGeneratorAlone) {
    for (int frame = 0; frame < 60 * 20; ++frame)
        e.Step(kStep);
    EXPECT_FALSE(ships->Ships().empty());
    engine::Random fresh(7);
    EXPECT_EQ(e.GetRandom().NextU32(), fresh.NextU32());
}

using MenuSpeedTest = decorationtest::MenuTest;

// The menu starts at normal speed, whatever speed the last scene left.
TEST_F(MenuSpeedTest, TheMenuStartsAtSpeedOne) {
    for (const float before : {0.0f, 0.1f, 1.0f, 1.5f, 2.0f}) {
        Open(before);
        EXPECT_FLOAT_EQ(E().GetTime().TimeScale(), 1.0f) << before;
    }
}

}  // namespace
