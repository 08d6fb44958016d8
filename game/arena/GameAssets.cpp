/*
 * Hands out one shared registry, instantiating the resource again once the previous instance is
 * gone or marked for destruction.
 */
#include "game/arena/GameAssets.h"

#include "engine/core/Resources.h"

namespace quadrant {

GameAssets* GameAssets::i() {
    if (_i && !_i->GetObject().IsDestroyRequested())
        return _i.Get();
    engine::Engine& e = engine::Engine::Current();
    engine::Resources* resources = engine::Resources::Of(e);
    const engine::Template* t = resources ? resources->FindTemplate(kResourceName) : nullptr;
    if (!t) {
        e.GetLog().Error(std::string("Resource ") + kResourceName + " not found!");
        return nullptr;
    }
    engine::Object& o = e.Instantiate(*t);
    if (!_i)
        _i = engine::Ref<GameAssets>(o.GetComponent<GameAssets>());
    return _i.Get();
}

// Replaces the previous reference unconditionally, so a registry still awaiting destruction gives
// way to the new one.
void GameAssets::OnCreate() {
    _i = engine::Ref<GameAssets>(this);
}

}  // namespace quadrant
