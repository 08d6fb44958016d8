#include "game/screens/Billboard.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"

namespace quadrant {
namespace {

// cos(half of two degrees): two rotations closer than that count as the same. A label
// a metre wide that far off square moves its edges by under two centimetres, a third of
// a pixel on a phone; a walking enemy, which tips its nose down a little more toward
// the tower every frame, is then faced afresh only every dozen frames or so.
constexpr float kSameTurn = 0.99984770f;

// Looking at (own position + camera forward) is the rotation whose forward is the
// camera's forward, wherever the object stands.
glm::quat FacingOf(const engine::Object& camera) {
    return engine::Transform::LookRotation(camera.GetTransform().Forward());
}

}  // namespace

// The live billboards of an engine, turned in one pass after the frame's late updates.
// Between passes it remembers the change counter, so "did this chain change during the
// frame" is a walk up the chain comparing numbers.
class BillboardSet final : public engine::Service {
public:
    static BillboardSet& Install(engine::Engine& e) {
        if (auto* set = e.GetService<BillboardSet>())
            return *set;
        auto& set = e.AddService(std::make_unique<BillboardSet>());
        engine::Engine* engine = &e;
        e.AddPhaseHook(engine::FramePhase::AfterLateUpdate, [engine] {
            if (auto* s = engine->GetService<BillboardSet>())
                s->FaceAll();
        });
        return set;
    }
    static BillboardSet* Find(engine::Engine& e) { return e.GetService<BillboardSet>(); }

    void Add(Billboard& b) {
        if (b._slot >= 0)
            return;
        b._slot = static_cast<int>(items_.size());
        items_.push_back(&b);
    }
    void Remove(Billboard& b) {
        if (b._slot < 0)
            return;
        Billboard* last = items_.back();
        items_[static_cast<std::size_t>(b._slot)] = last;
        last->_slot = b._slot;
        items_.pop_back();
        b._slot = -1;
    }

    void FaceAll() {
        // One look at the camera for all (they share it but for odd scenes).
        const engine::Object* camera = nullptr;
        glm::quat facing(1, 0, 0, 0);
        bool turned = false;
        for (Billboard* b : items_) {
            const engine::Object* c = b->cam.Get();
            if (!c)
                continue;
            if (c != camera) {
                camera = c;
                facing = FacingOf(*c);
                turned = c->GetTransform().ChangedSince(seen_);
            }
            if (!b->_faced || turned || b->GetTransform().ChangedSince(seen_))
                b->Face(facing, turned);
        }
        seen_ = engine::Transform::ChangeCounter();
    }

private:
    std::vector<Billboard*> items_;
    std::uint64_t seen_ = 0;
};

void Billboard::OnCreate() {
    cam = engine::Ref<engine::Object>(GetEngine().Find(engine::Camera::kMainCameraName));
    if (cam)
        Face(FacingOf(*cam), true);
}

void Billboard::OnEnable() {
    BillboardSet::Install(GetEngine()).Add(*this);
}

void Billboard::OnDisable() {
    if (auto* set = BillboardSet::Find(GetEngine()))
        set->Remove(*this);
    _faced = false;  // the camera may turn while it is away
}

// The world facing becomes this object's local rotation through its parent's world
// rotation. A parent that only moved, or turned by less than two degrees since the
// facing was set, leaves the local rotation as it is.
void Billboard::Face(const glm::quat& facing, bool cameraTurned) {
    engine::Transform& self = GetTransform();
    const engine::Transform* parent = self.Parent();
    const glm::quat parentRotation = parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    if (!_faced || cameraTurned || std::abs(glm::dot(parentRotation, _parentSeen)) < kSameTurn) {
        self.SetLocalRotation(glm::conjugate(parentRotation) * facing);
        _parentSeen = parentRotation;
    }
    _faced = true;
}

}  // namespace quadrant
