// Trigger notices for moving spheres, checked frame by frame against the overlap of the
// colliders' world shapes: spheres creeping up on a trigger and through it, and a crowd
// many to a trigger among triggers that move, come and go, with spheres carried,
// resized and replaced.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::kStep;
using physics_test::QuietOptions;
using physics_test::RandomShapes;

// Who is inside whom by the notices: (object told, other object). A notice that does not
// fit what came before (an enter for a pair inside, an exit for one outside) is an error.
struct Ledger {
    std::set<std::pair<const Object*, const Object*>> inside;
    std::vector<std::string> errors;
    int notices = 0;

    void Forget(const Object& o) {
        std::erase_if(inside, [&](const auto& p) { return p.first == &o || p.second == &o; });
    }
};

class Tally : public Component {
public:
    explicit Tally(Ledger& ledger) : ledger_(ledger) {}

protected:
    void OnTriggerEnter(Object& other) override {
        ++ledger_.notices;
        if (!ledger_.inside.insert({&GetObject(), &other}).second) {
            ledger_.errors.push_back(GetObject().Name() + " entered twice by " + other.Name());
        }
    }
    void OnTriggerExit(Object& other) override {
        ++ledger_.notices;
        if (ledger_.inside.erase({&GetObject(), &other}) == 0) {
            ledger_.errors.push_back(GetObject().Name() + " left by " + other.Name() +
                                     " without an enter");
        }
    }

private:
    Ledger& ledger_;
};

// Does the world count these two as touching? The same tests the pair pass makes: the
// bounds, then the exact shapes, the trigger's first.
bool Touching(const Collider& trigger, const Collider& other) {
    const Shape a = trigger.WorldShape();
    const Shape b = other.WorldShape();
    return Overlaps(Bounds(a), Bounds(b)) && Overlaps(a, b);
}

class TriggerCrowd : public ::testing::Test {
public:
    // Each object has one collider and a Tally.
    template <class C, class... A>
    C& Make(const std::string& name, const glm::vec3& at, Object* parent, A&&... args) {
        Object& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<Tally>(ledger);
        C& c = o.AddComponent<C>(std::forward<A>(args)...);
        colliders.push_back(&c);
        return c;
    }

    void Destroy(Collider& c) {
        ledger.Forget(c.GetObject());
        std::erase(colliders, &c);
        engine.Destroy(c.GetObject());
    }

    // Every (told, other) pair the notices should have left inside.
    std::set<std::pair<const Object*, const Object*>> Expected() const {
        std::set<std::pair<const Object*, const Object*>> out;
        for (const Collider* t : colliders) {
            for (const Collider* o : colliders) {
                if (t == o || !t->isTrigger || (o->isTrigger && o < t) || !Touching(*t, *o)) {
                    continue;
                }
                out.insert({&t->GetObject(), &o->GetObject()});
                out.insert({&o->GetObject(), &t->GetObject()});
            }
        }
        return out;
    }

    // One frame; false (with a failure) when the notices disagree with the shapes.
    bool FrameAgrees(int frame) {
        engine.Step(kStep);
        EXPECT_EQ(ledger.errors, std::vector<std::string>{}) << "frame " << frame;
        const auto expected = Expected();
        EXPECT_EQ(ledger.inside.size(), expected.size()) << "frame " << frame;
        EXPECT_TRUE(ledger.inside == expected) << "frame " << frame;
        return ledger.errors.empty() && ledger.inside == expected;
    }

    Engine engine{QuietOptions()};
    PhysicsWorld& world = PhysicsWorld::Install(engine);
    Ledger ledger;
    std::vector<Collider*> colliders;
};

struct CreepCase {
    std::string name;
    std::function<Collider&(TriggerCrowd&)> trigger;
    glm::vec3 start;
    glm::vec3 step;  // per frame
    float radius;
    int frames;
};

class CreepingSphere : public TriggerCrowd {
protected:
    template <class C, class... A>
    static Collider& Trigger(TriggerCrowd& t, const glm::vec3& at, const glm::vec3& degrees,
                             A&&... args) {
        C& c = t.Make<C>("trigger", at, nullptr, std::forward<A>(args)...);
        c.isTrigger = true;
        c.GetTransform().SetLocalEulerAngles(degrees);
        return c;
    }
};

// A sphere moving a little every frame is told on exactly the frame its shape starts or
// stops touching the trigger's, however close to the surface it creeps.
TEST_F(CreepingSphere, IsToldOnTheFrameItStartsAndStopsTouching) {
    const CreepCase cases[] = {
        {"through a box, face on",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<BoxCollider>(t, {0, 0, 0}, glm::vec3(0), glm::vec3(2.0f));
         },
         {3, 0, 0},
         {-0.003f, 0, 0},
         0.5f,
         2000},
        {"grazing the edge of a turned box",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<BoxCollider>(t, {0, 0, 0}, {0, 30, 0}, glm::vec3(2, 1, 2));
         },
         {-4, 0, 1.6f},
         {0.004f, 0, 0},
         0.3f,
         2000},
        {"almost tangent to a sphere",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<SphereCollider>(t, {0, 0, 0}, glm::vec3(0), 1.0f);
         },
         {-3, 0, 1.4995f},
         {0.003f, 0, 0},
         0.5f,
         2000},
        {"along a slanted capsule",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<CapsuleCollider>(t, {0, 0, 0}, {0, 0, 40}, 0.5f, 4.0f, 1);
         },
         {-3, -2, 0.6f},
         {0.002f, 0.0015f, 0},
         0.25f,
         3000},
        {"out of a box in steps a hair long",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<BoxCollider>(t, {10, 0, 0}, glm::vec3(0), glm::vec3(2.0f));
         },
         {11.49f, 0, 0},
         {1e-4f, 0, 0},
         0.5f,
         300},
        {"far from the origin",
         [](TriggerCrowd& t) -> Collider& {
             return Trigger<BoxCollider>(t, {900, 0, -700}, {0, 20, 0}, glm::vec3(3.0f));
         },
         {896, 0, -700},
         {0.004f, 0, 0.0005f},
         0.5f,
         2000},
    };
    for (const CreepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& trigger = c.trigger(*this);
        SphereCollider& ball = Make<SphereCollider>("ball", c.start, nullptr, c.radius);
        int changes = 0;
        bool was = false;
        for (int frame = 0; frame < c.frames; ++frame) {
            Transform& t = ball.GetTransform();
            t.SetPosition(t.Position() + c.step);
            if (!FrameAgrees(frame)) {
                break;
            }
            const bool now = Touching(trigger, ball);
            changes += now != was;
            was = now;
        }
        EXPECT_EQ(changes, 2) << "the case should enter once and leave once";
        Destroy(ball);
        Destroy(trigger);
        engine.Step(kStep);
    }
}

struct CrowdCase {
    std::string name;
    int triggers;  // a few are tested one by one, more go through their grid
    unsigned seed;
};
void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdAmongTriggers : public TriggerCrowd, public ::testing::WithParamInterface<CrowdCase> {
protected:
    void AddTrigger() {
        const glm::vec3 at = random.Point(7.0f) * glm::vec3(1, 0.2f, 1);
        Collider* c = nullptr;
        switch (random.Int(0, 3)) {
            case 0:
                c = &Make<SphereCollider>("ball-zone", at, nullptr, random.Uniform(1.0f, 2.5f));
                break;
            case 1:
                c = &Make<CapsuleCollider>("rod-zone", at, nullptr, random.Uniform(0.5f, 1.2f),
                                           random.Uniform(2.0f, 6.0f), random.Int(0, 2));
                break;
            default:
                c = &Make<BoxCollider>("box-zone", at, nullptr, random.Extents(1.5f, 5.0f));
                break;
        }
        c->isTrigger = true;
        c->GetTransform().SetLocalEulerAngles(random.Point(180.0f));
        triggers.push_back(c);
    }

    void AddBall(Object* carrier) {
        const glm::vec3 at = random.Point(carrier ? 2.0f : 10.0f) * glm::vec3(1, 0.2f, 1);
        balls.push_back(&Make<SphereCollider>("ball", at, carrier, random.Uniform(0.2f, 0.9f)));
    }

    // Small steps mostly, so that spheres spend many frames close to trigger surfaces.
    void MoveBall(SphereCollider& ball) {
        Transform& t = ball.GetTransform();
        switch (random.Int(0, 19)) {
            case 0:
                break;  // stands still
            case 1:
                t.SetLocalPosition(random.Point(10.0f) * glm::vec3(1, 0.2f, 1));
                break;
            case 2:
                ball.radius = random.Uniform(0.2f, 0.9f);
                break;
            default:
                t.SetLocalPosition(t.LocalPosition() + random.Point(0.05f));
                break;
        }
    }

    RandomShapes random{GetParam().seed};
    std::vector<Collider*> triggers;
    std::vector<SphereCollider*> balls;
};

TEST_P(CrowdAmongTriggers, NoticesMatchTheShapesEveryFrame) {
    for (int i = 0; i < GetParam().triggers; ++i) {
        AddTrigger();
    }
    Object& carrierA = engine.CreateObject("carrier-a");
    Object& carrierB = engine.CreateObject("carrier-b");
    carrierB.GetTransform().SetLocalPosition({3, 0, -3});
    for (int i = 0; i < 50; ++i) {
        AddBall(nullptr);
    }
    for (int i = 0; i < 10; ++i) {
        AddBall(i % 2 ? &carrierA : &carrierB);
    }

    std::size_t mostInOne = 0;
    int changes = 0;
    auto last = Expected();
    for (int frame = 0; frame < 400; ++frame) {
        for (SphereCollider* ball : balls) {
            MoveBall(*ball);
        }
        // The carriers drift, and now and then turn or grow, taking their balls along.
        Transform& a = carrierA.GetTransform();
        a.SetLocalPosition(a.LocalPosition() + glm::vec3(0.01f, 0, 0.004f));
        if (frame % 25 == 0) {
            carrierB.GetTransform().SetLocalEulerAngles({0, float(frame), 0});
            a.SetLocalScale(glm::vec3(random.Uniform(0.7f, 1.4f)));
        }
        if (frame >= 150 && frame < 190) {
            // A spell of turning every frame, as a tower turns its detectors.
            triggers.front()->GetTransform().Rotate({0, 3, 0});
        }
        if (frame % 20 == 10) {
            Transform& t =
                triggers[std::size_t(random.Int(0, int(triggers.size()) - 1))]->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + random.Point(0.5f));
            t.SetLocalEulerAngles(random.Point(180.0f));
        }
        if (frame % 60 == 30) {
            // A trigger and a ball are replaced; the new ones register after everything.
            const std::size_t gone = std::size_t(random.Int(0, int(triggers.size()) - 1));
            Destroy(*triggers[gone]);
            triggers.erase(triggers.begin() + std::ptrdiff_t(gone));
            AddTrigger();
            const std::size_t ball = std::size_t(random.Int(0, 49));
            Destroy(*balls[ball]);
            balls.erase(balls.begin() + std::ptrdiff_t(ball));
            AddBall(nullptr);
        }
        if (!FrameAgrees(frame)) {
            return;
        }
        const auto now = Expected();
        std::vector<std::pair<const Object*, const Object*>> changed;
        std::set_symmetric_difference(now.begin(), now.end(), last.begin(), last.end(),
                                      std::back_inserter(changed));
        changes += int(changed.size());
        last = now;
        std::map<const Object*, std::size_t> perTrigger;
        for (const auto& [told, other] : now) {
            mostInOne = std::max(mostInOne, ++perTrigger[told]);
        }
    }
    // The run must have been a real test: many pairs starting and ending, and triggers
    // holding more than a handful at once.
    EXPECT_GT(changes, 400);
    EXPECT_GT(mostInOne, 6u);
}

INSTANTIATE_TEST_SUITE_P(Triggers, CrowdAmongTriggers,
                         ::testing::Values(CrowdCase{"FewTestedOneByOne", 6, 5u},
                                           CrowdCase{"ManyThroughTheirGrid", 14, 6u}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
