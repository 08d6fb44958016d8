/*
 * Settles an enemy's death in one pass on entry; ticking does nothing. The enemy leaves the
 * tower's list, rewards are paid, the caption is prepared, and the spawner gets the enemy back
 * after kReturnDelay.
 */
#include "game/arena/Dead.h"

#include "engine/text/NumberFormat.h"
#include "game/arena/Coin.h"
#include "game/arena/Enemy.h"
#include "game/arena/EnemySpawner.h"
#include "game/arena/GameAssets.h"
#include "game/arena/Player.h"
#include "game/arena/Tower.h"
#include "game/progression/InGameData.h"

namespace quadrant {

void Dead::OnEnter() {
    enemy.SetEnemyState(EnemyState::Dead);
    const engine::Ref<Player> turret = enemy.GetTargetPlayer();
    if (Tower::Instance)
        Tower::Instance->RemoveEnemyToList(enemy);
    if (data)
        data->AddExpPerEnemy();
    // Experience is paid for every death, but the coin needs a target turret of the enemy's own
    // colour.
    const bool coinPaid = turret && turret->GetColorType() == enemy.GetColorType();
    if (coinPaid) {
        if (data)
            data->AddCoinPerEnemy();
        DropCoin();
    }
    const std::string exp = engine::FormatGeneral(data ? data->GetExperiencePerEnemy() : 0.0f);
    enemy.ExpAndCoinText = coinPaid ? "<sprite=0> " + exp + "<sprite=1> 1" : "<sprite=0>" + exp;
    // ExpAndCoinText must be filled in first, because this call copies it at once.
    enemy.ShowRewardCaption(kReturnDelay);
    if (enemy.IsBOS() && spawner)
        spawner->IsBOSSpawned = false;
    if (spawner)
        spawner->ReturnToPool(enemy, kReturnDelay);
}

void Dead::DropCoin() {
    GameAssets* assets = GameAssets::i();
    if (!assets || !assets->CoinTemplate)
        return;
    engine::Engine& e = enemy.GetEngine();
    engine::Object& o =
        e.Instantiate(assets->CoinTemplate, enemy.GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Coin* coin = o.GetComponent<Coin>();
    if (!coin)
        return;
    coin->FallToGround();
    // The spawner's list is how the dropped coin can be found again later.
    if (spawner)
        spawner->AllCoinsList.emplace_back(*coin);
}

}  // namespace quadrant
