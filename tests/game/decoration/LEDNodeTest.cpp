// Chains of running lights in a bare engine at a fixed step: which node glows in which
// frame, and the emission colour each node's material gets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/decoration/LEDNode.h"

using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;
const glm::vec4 kColor{0.2f, 0.4f, 0.8f, 1.0f};

class ChainTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<LEDNode*> nodes;

    // A new engine with `count` nodes sharing one material, the first with a point light.
    void Build(int count, bool slowProgress) {
        nodes.clear();
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 1, .logToConsole = false});
        engine::Engine& e = *engine_;
        auto shared = std::make_shared<engine::Material>("Led", kColor);
        engine::Ref<LEDNode> prev;
        for (int i = 0; i < count; ++i) {
            engine::Object& o = e.CreateObject("Led" + std::to_string(i));
            o.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cube, shared);
            if (i == 0)  // dark until the node first lights
                o.AddComponent<engine::Light>(engine::LightKind::Point).SetEnabled(false);
            auto& n = o.AddComponent<LEDNode>();
            n.isFirstNode = i == 0;
            n.isPointLightEn = i == 0;
            n.slowProgress = slowProgress;
            n.prevNode = prev;
            prev = engine::Ref<LEDNode>(n);
            nodes.push_back(&n);
        }
    }
    // The nodes lit in their INCR phase this frame. (A node that has just left INCR keeps
    // its glow for the frame in which it turns to DECR, as the next node lights.)
    std::vector<int> Lit() const {
        std::vector<int> lit;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i]->lightState == LEDNode::LightState::INCR &&
                nodes[i]->intensity == nodes[i]->maxIntensity)
                lit.push_back(static_cast<int>(i));
        }
        return lit;
    }
};

// One node is in its lit phase at a time, in chain order, and the chain starts over
// after the first node's pause (0.7 s of game time, counted from the frame it goes
// dark). With slowProgress false each node lights in the very frame its previous node
// leaves INCR. With slowProgress true a node waits for its previous node to go dark
// (two frames: DECR, then its own turn to INCR), except the second node: the first node
// signals as it starts a cycle, so the second follows it at once either way.
TEST_F(ChainTest, LightsRunAlongTheChainOneAtATime) {
    struct Case {
        bool slowProgress;
        int darkFramesBefore[4];  // before each node lights; the first node's own pause
    };
    // The first node's dark frames: the one it leaves INCR in, DECR, 42 frames counting
    // 14 at 20 a second (one more when the float sum falls just short), the turn to INCR.
    constexpr int kPause = 1 + 1 + 42 + 1;
    for (const Case c : {Case{false, {kPause, 0, 0, 0}}, Case{true, {kPause, 0, 2, 2}}}) {
        SCOPED_TRACE(c.slowProgress ? "slowProgress" : "fast progress");
        Build(4, c.slowProgress);
        std::vector<int> order;  // the node lit, each time another one lights
        std::vector<int> gaps;   // dark frames before each lighting (see the case)
        int lastLit[4] = {-1, -1, -1, -1};
        int anyLit = -1;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            engine_->Step(kStep);
            const std::vector<int> lit = Lit();
            ASSERT_LE(lit.size(), 1u) << "frame " << frame;
            if (lit.empty())
                continue;
            const int n = lit[0];
            if (order.empty() || order.back() != n) {
                order.push_back(n);
                gaps.push_back(frame - 1 - (n == 0 ? lastLit[0] : anyLit));
            }
            lastLit[n] = anyLit = frame;
        }
        ASSERT_GE(order.size(), 12u);
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_EQ(order[i], static_cast<int>(i % 4)) << i;
            EXPECT_NEAR(gaps[i], c.darkFramesBefore[order[i]], order[i] == 0 ? 1 : 0) << i;
        }
    }
}

// The next node enters INCR as soon as its previous node lights (fast progress), but
// stays dark until that node leaves INCR.
TEST_F(ChainTest, TheNextNodeWaitsInIncrWhileItsPreviousNodeIsLit) {
    Build(3, false);
    int waitingFrames = 0;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        engine_->Step(kStep);
        if (nodes[0]->lightState == LEDNode::LightState::INCR &&
            nodes[0]->intensity == nodes[0]->maxIntensity) {
            EXPECT_TRUE(nodes[0]->NextStart());
            EXPECT_EQ(nodes[1]->lightState, LEDNode::LightState::INCR);
            EXPECT_EQ(nodes[1]->intensity, nodes[1]->minIntensity);
            ++waitingFrames;
        }
    }
    EXPECT_GT(waitingFrames, 3);
}

// The emission of a node's own material is its colour times the gamma-space intensity,
// and the point light is on exactly while the node glows; the shared material is left
// alone.
TEST_F(ChainTest, EmissionAndPointLightFollowTheIntensity) {
    Build(2, false);
    nodes[0]->maxIntensity = 2.0f;
    engine::MeshRenderer& r = *nodes[0]->GetObject().GetComponent<engine::MeshRenderer>();
    const std::shared_ptr<engine::Material> shared = r.material;
    bool sawLit = false;
    bool sawDark = false;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        engine_->Step(kStep);
        const bool lit = nodes[0]->intensity == 2.0f;
        sawLit |= lit;
        sawDark |= !lit;
        const glm::vec4 expected = kColor * (lit ? LEDNode::LinearToGammaSpace(2.0f) : 0.0f);
        const glm::vec4 got = r.GetColor(engine::ColorProperty::EmissionColor);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], expected[k], 1e-6f) << "frame " << frame;
        EXPECT_EQ(nodes[0]->PointLight()->Enabled(), lit) << "frame " << frame;
    }
    EXPECT_TRUE(sawLit && sawDark);
    EXPECT_NE(r.material, shared);
    EXPECT_EQ(shared->emission, glm::vec4(0, 0, 0, 1));
}

TEST(LinearToGammaSpace, MatchesTheSrgbCurve) {
    struct Case {
        float linear;
        float gamma;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.002f, 0.02584f},
                         Case{0.5f, 0.735357f}, Case{2.0f, 1.353256f}}) {
        EXPECT_NEAR(LEDNode::LinearToGammaSpace(c.linear), c.gamma, 1e-5f) << c.linear;
    }
}

}  // namespace
