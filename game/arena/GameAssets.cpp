/*
 * Turns the arena's data files into figures and keeps the one current asset registry. Both loaders
 * share ReadDataFile, which parses through a callback and gathers the problems in one report. The
 * registry is found through i(), which instantiates the resource when none is live.
 */
#include "game/arena/GameAssets.h"

#include "engine/core/Resources.h"

namespace quadrant {
namespace {

// Runs `read` over the file's JSON (null without resources or when the file has none)
// and logs what it found.
template <class Read>
auto ReadDataFile(engine::Engine& e, const char* relativePath, Read read) {
    engine::DataReport report(relativePath);
    engine::Resources* resources = engine::Resources::Of(e);
    const engine::DataFile* file = resources ? &resources->File(relativePath) : nullptr;
    // The reader still runs after this, with null, and so returns the built-in figures.
    if (file && !file->json)
        report.Add("", file->error + "; using the built-in figures");
    auto result = read(file && file->json ? &*file->json : nullptr, report);
    if (resources)
        resources->Report(report);
    return result;
}

}  // namespace

std::array<EnemyTypeSO, 4> LoadEnemyTypes(engine::Engine& e) {
    return ReadDataFile(e, EnemyTypeSO::kDataFile, ReadEnemyTypes);
}

GameBalanceSO LoadGameBalance(engine::Engine& e) {
    return ReadDataFile(e, GameBalanceSO::kDataFile, GameBalanceSO::FromJson);
}

GameAssets* GameAssets::i() {
    // A registry already marked for destruction counts as gone, even while the reference still
    // resolves.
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
    // OnCreate sets _i too; this fills it only if it is still empty after Instantiate.
    if (!_i)
        _i = engine::Ref<GameAssets>(o.GetComponent<GameAssets>());
    return _i.Get();
}

void GameAssets::OnCreate() {
    _i = engine::Ref<GameAssets>(this);
}

}  // namespace quadrant
