/*
 * Shows one look by number and hides the rest, building the list afresh on each call so that child
 * objects added or removed since are taken into account.
 */
#include "engine/ui/Switch.h"

#include "engine/core/Object.h"

namespace engine {

void Switch::SetState(int state) {
    state_ = state;
    const auto looks = Looks();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i])
            looks[i]->SetActive(static_cast<int>(i) == state);
    }
}

void Switch::AddLook(Object& look) {
    looks_.emplace_back(look);
}

std::vector<Object*> Switch::Looks() const {
    std::vector<Object*> out;
    if (!looks_.empty()) {
        // A destroyed look keeps its number, so the others keep theirs.
        for (const auto& l : looks_)
            out.push_back(l.Get());
        return out;
    }
    for (Transform* child : GetObject().GetTransform().Children()) {
        // Unlike added looks, children close the gap: with the second of three being destroyed,
        // the third becomes look 1.
        if (!child->GetObject().IsDestroyRequested())
            out.push_back(&child->GetObject());
    }
    return out;
}

}  // namespace engine
