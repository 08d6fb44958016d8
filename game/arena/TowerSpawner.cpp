/*
 * Builds a tower with its turrets once at the start and again on each revive. OnCreate claims the
 * single instance, and OnStart subscribes to revives and builds. CreateTower places the tower,
 * deals the colours, fills the mounts through CreatePlayer and finally raises OnPlayerSpawned, so
 * listeners find the turret list filled.
 */
#include "game/arena/TowerSpawner.h"

#include <array>
#include <utility>

#include "game/arena/ColorGlyph.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerController.h"
#include "game/core/GameManager.h"
#include "game/core/StaticInstance.h"

namespace quadrant {

void TowerSpawner::OnCreate() {
    // Remembered for OnStart, so a second spawner neither listens for revives nor builds another
    // tower.
    _isDuplicate = !ClaimInstance(Instance, *this);
}

void TowerSpawner::OnStart() {
    if (_isDuplicate)
        return;
    if (GameManager::Instance) {
        GameManager::Instance->OnReviveTower.Subscribe(*this, [this](bool isSuper, int waveIndex) {
            ReviveTower_Event_Func(isSuper, waveIndex);
        });
    }
    CreateTower();
}

void TowerSpawner::CreateTower() {
    if (!TowerTemplate)
        return;
    engine::Object& towerObject = GetEngine().Instantiate(TowerTemplate);
    // Placed before the turrets, whose positions are taken from the mounts' world positions.
    towerObject.GetTransform().SetPosition(_towerSpawnPosition);
    Tower* tower = towerObject.GetComponent<Tower>();
    if (!tower)
        return;
    // The type is qualified because the member function TowerController() hides its name inside
    // this class.
    _towerController = engine::Ref<quadrant::TowerController>(
        towerObject.GetComponent<quadrant::TowerController>());
    SetPlayerColorDirection();
    const auto& mounts = tower->PlayerSpawmTransformList;
    // The index is the Direction, so an empty mount is skipped without shifting the others.
    for (std::size_t i = 0; i < mounts.size() && i < 4; ++i) {
        if (mounts[i])
            CreatePlayer(*mounts[i], *tower, static_cast<Direction>(i));
    }
    OnPlayerSpawned(*this);
}

// Each position swaps with any of the four (not only the ones not yet visited), so
// some orders come up more often than others.
void TowerSpawner::SetPlayerColorDirection() {
    // Swapping keeps this a permutation, so each colour is dealt exactly once. The four draws have
    // 256 outcomes, which cannot spread evenly over 24 orders.
    std::array<int, 4> order{0, 1, 2, 3};
    engine::Random& random = GetEngine().GetRandom();
    for (int i = 0; i < 4; ++i)
        std::swap(order[i], order[random.Range(0, 4)]);
    for (int k = 0; k < 4; ++k)
        _playerColorDirection[static_cast<Direction>(k)] = static_cast<ColorType>(order[k]);
}

void TowerSpawner::CreatePlayer(engine::Object& spawnPoint, Tower& tower, Direction direction) {
    if (!PlayerTemplate)
        return;
    const ColorType color = _playerColorDirection[direction];
    Player& player = Player::Create_Player(PlayerTemplate, tower, direction, color);
    engine::Transform& t = player.GetTransform();
    t.SetParent(&spawnPoint.GetTransform(), true);
    t.SetPosition(spawnPoint.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    t.SetRotation(spawnPoint.GetTransform().Rotation());
    // Needs the values from Create_Player and must precede the turret's OnStart, which uses the
    // refs stored here.
    player.Setup();
    // The mount's glyph names the turret's colour by shape.
    if (auto* glyph = spawnPoint.GetComponentInChildren<ColorGlyph>(true))
        glyph->SetColorType(color);
    if (auto material = GetPlayerMaterialToColor(color)) {
        for (const auto& mesh : player.PlayerMeshRenderers) {
            if (mesh)
                mesh->material = material;
        }
    }
    _players.emplace_back(player);
}

// Null for a colour beyond the list; the turret then keeps its template's materials.
std::shared_ptr<engine::Material> TowerSpawner::GetPlayerMaterialToColor(ColorType color) const {
    const auto index = static_cast<std::size_t>(color);
    return index < _playerMaterialList.size() ? _playerMaterialList[index] : nullptr;
}

void TowerSpawner::AllPlayerCheckUpPlayerDirectionExellent() {
    for (const engine::Ref<Player>& p : _players) {
        if (p)
            p->OnCheckUpPlayerDirectionExellent();
    }
}

void TowerSpawner::ReviveTower_Event_Func(bool /*isSuperRevive*/, int /*waveIndex*/) {
    // CreatePlayer only appends, so without this the old turrets' refs would stay ahead of the new
    // ones.
    _players.clear();
    CreateTower();
}

}  // namespace quadrant
