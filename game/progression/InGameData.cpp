/*
 * Runs the numbers of one game: it copies the permanent levels at start, derives each family's
 * value from them, and then changes health, mana, experience and coins as the run goes on. OnStart
 * must find the data first, then call SetLevel, then Setup, since each step reads what the one
 * before it stored. Purchases go through BuyLevel, which recomputes a single family and announces
 * the change. Coins stay in the run until AddCoinToData pays them into the permanent record.
 */
#include "game/progression/InGameData.h"

#include "engine/core/Engine.h"
#include "engine/text/Rounding.h"
#include "game/arena/TowerSpawner.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/StaticInstance.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/screens/HealthBar.h"
#include "game/screens/UIController.h"

namespace quadrant {

// Constructor and destructor are defined here because the header only forward-declares GameData,
// and the unique_ptr to it needs the complete type to delete it.
InGameData::InGameData() = default;
InGameData::~InGameData() = default;

void InGameData::OnCreate() {
    // OnStart tests this flag, so an object that fails to claim the instance adds no subscriptions
    // and loads no levels.
    _isDuplicate = !ClaimInstance(Instance, *this);
}

// Every subscription here is owned by this object, so the static notifications and
// the game manager's revive event reach only the current run's statistics.
void InGameData::OnStart() {
    if (_isDuplicate)
        return;
    // When the object is not found, _dataManager stays empty: Data() then serves default values
    // and AddCoinToData pays nothing.
    if (engine::Object* o = GetEngine().Find("DataManager")) {
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    }
    SetLevel();
    // A newly spawned tower gets the current values through this event; Setup itself raises none.
    TowerSpawner::OnPlayerSpawned.Subscribe(*this, [this](TowerSpawner&) { OnDataChanged(*this); });
    if (GameManager::Instance) {
        GameManager::Instance->OnReviveTower.Subscribe(
            *this, [this](bool isSuper, int waveIndex) { ReviveSetup(isSuper, waveIndex); });
    }
    AttachLoseCheck();
    OnLevelUp.Subscribe(*this,
                        [](InGameData&) { SoundManager::PlaySound(SoundManager::Sound::LevelUp); });
    Setup(false);
}

// The game manager outlives the run, so the check is attached with this run's
// statistics as its owner: once per run, and gone with the run.
void InGameData::AttachLoseCheck() {
    OnDamageTower.Subscribe(*this, [] {
        // The game manager is looked up at each hit, not captured, so a hit without one is simply
        // ignored here.
        if (GameManager::Instance)
            GameManager::Instance->GameOverControl();
    });
}

// The screen's counters pop when experience or coins come in.
void InGameData::PlayCounter(bool experience) const {
    UIController* screen = UIController::Instance.Get();
    if (!screen)
        return;
    const engine::Ref<engine::TextAnimation>& animation =
        experience ? screen->ExpTextAnimation : screen->CoinTextAnimation;
    if (animation)
        animation->Play();
}

const GameData& InGameData::Data() const {
    if (_dataManager)
        return _dataManager->GameData();
    // The fallback record is built on first use and kept, so the returned reference stays valid
    // for later calls. The cast is needed because this method is const.
    if (!_defaultData)
        const_cast<InGameData*>(this)->_defaultData = std::make_unique<GameData>();
    return *_defaultData;
}

// BuyLevel picks a row by family index, so the rows must stay in that order. Only health and mana
// have a bar whose maximum follows their value; the others hold null.
const std::array<InGameData::Upgrade, kUpgradeFamilyCount> InGameData::kUpgrades = {{
    {UpgradeFamily::Damage, nullptr},
    {UpgradeFamily::AttackSpeed, nullptr},
    {UpgradeFamily::AttackDistance, nullptr},
    {UpgradeFamily::HerkulMultiplier, nullptr},
    {UpgradeFamily::CriticalChance, nullptr},
    {UpgradeFamily::CriticalMultiplier, nullptr},
    {UpgradeFamily::Health, &InGameData::_healthBar},
    {UpgradeFamily::HealthRegeneration, nullptr},
    {UpgradeFamily::Mana, &InGameData::_manaBar},
    {UpgradeFamily::ManaRegeneration, nullptr},
    {UpgradeFamily::ExperiencePerEnemy, nullptr},
    {UpgradeFamily::ExperiencePerWave, nullptr},
    {UpgradeFamily::CoinPerEnemy, nullptr},
    {UpgradeFamily::CoinPerWave, nullptr},
}};

// Before the first setup the two multipliers read as 1, so the attack period and the
// colour bonus mean something from the start.
std::array<InGameData::Family, kUpgradeFamilyCount> InGameData::InitialFamilies() {
    std::array<Family, kUpgradeFamilyCount> families{};
    // The attack period divides by this value, so a zero would give no usable period; with 1 it is
    // 0.3 seconds.
    families[FamilyIndex(UpgradeFamily::AttackSpeed)].value = 1.0f;
    families[FamilyIndex(UpgradeFamily::HerkulMultiplier)].value = 1.0f;
    return families;
}

// Overwrites the total levels, so it belongs before the run's first purchase. Growth factors are
// copied here, while base values are read from Data() at each update.
void InGameData::SetLevel() {
    const GameData& d = Data();
    for (const Upgrade& upgrade : kUpgrades) {
        Family& f = Of(upgrade.family);
        f.level = d.Level(upgrade.family);
        f.increaseMultiplier = d.IncreaseMultiplier(upgrade.family);
    }
    _levelUpRequiredMultiplier = d.LevelUpRequiredMultiplier;
}

// Linear growth: damage with base 2, factor 4 and level 3 gives 3 x 4 + 2 = 14. Level 0 gives the
// base alone.
float InGameData::GetInceaseValue(float value, float multiplier, int level) {
    const float product = static_cast<float>(level) * multiplier;
    return product + value;
}

void InGameData::UpdateValue(UpgradeFamily family) {
    Family& f = Of(family);
    f.value = GetInceaseValue(Data().Base(family), f.increaseMultiplier, f.level);
}

// Values are recomputed before health and mana are filled, because both depend on the new
// maximums. With health level 3 the maximum is 100 + 3 x 10 = 130, so a run starts at 130 and a
// revive with isRevive true at 65; mana is full either way. Levels bought in the run are kept.
void InGameData::Setup(bool isRevive) {
    for (const Upgrade& upgrade : kUpgrades)
        UpdateValue(upgrade.family);
    const float targetHealth = GetTargetHealth();
    _health = isRevive ? targetHealth * 0.5f : targetHealth;
    _mana = GetTargetMana();
    if (_healthBar)
        _healthBar->SetMaxValue(targetHealth);
    if (_manaBar)
        _manaBar->SetMaxValue(GetTargetMana());
    MoveBar(_healthBar, _health);
    MoveBar(_manaBar, _mana);
}

void InGameData::MoveBar(const engine::Ref<HealthBar>& bar, float value) const {
    if (bar)
        bar->SetValue(value, true);
}

int InGameData::GetLevelUpRequiredAmount(int level) const {
    return UpgradePrice(level, _levelUpRequiredMultiplier);
}

bool InGameData::TryLevelUpRequired(int level) {
    const int price = GetLevelUpRequiredAmount(level);
    // Experience equal to the price is enough and leaves 0; a refused purchase changes nothing.
    if (_exp < price)
        return false;
    _exp -= price;
    return true;
}

void InGameData::Announce() {
    OnDataChanged(*this);
    OnLevelUp(*this);
}

// A bigger maximum health or mana does not raise the current one.
void InGameData::BuyLevel(UpgradeFamily family) {
    Family& f = Of(family);
    // The level cap is tested first, so no experience is taken at the top. The price follows this
    // run's purchases, not the total level: a family with five permanent levels still starts at
    // the price of level 0.
    if (f.level >= kMaxUpgradeLevel || !TryLevelUpRequired(f.increaseLevel))
        return;
    ++f.level;
    ++f.increaseLevel;
    UpdateValue(family);
    const Upgrade& upgrade = kUpgrades[static_cast<std::size_t>(FamilyIndex(family))];
    // Two checks: the family may have no bar, and a bar may not be set in the scene.
    if (upgrade.maxOf && this->*upgrade.maxOf)
        (this->*upgrade.maxOf)->SetMaxValue(f.value);
    Announce();
}

void InGameData::OnUpdate() {
    const float dt = GetEngine().GetTime().DeltaTime();
    RegenerateHealth(dt);
    RegenerateMana(dt);
}

// One point per interval of 2 - regeneration game seconds; a point added just below
// the maximum may carry the value above it, and nothing clips it.
void InGameData::RegenerateHealth(float dt) {
    // At zero the timer no longer runs, so regeneration cannot bring a fallen tower back; a revive
    // refills health through Setup. This also lifts a negative value left by a large hit to 0.
    if (_health <= 0.0f) {
        _health = 0.0f;
        MoveBar(_healthBar, 0.0f);
        return;
    }
    if (_health >= GetTargetHealth())
        return;
    _healthRegenerationTimer += dt;
    // Regeneration level 10 gives 1 + 10 x 0.05 = 1.5, hence a point every 0.5 seconds. The timer
    // restarts from 0 and drops any excess, so one update adds at most one point.
    if (_healthRegenerationTimer >= 2.0f - GetHealthRegeneration()) {
        _healthRegenerationTimer = 0.0f;
        _health += 1.0f;
        MoveBar(_healthBar, _health);
    }
}

// Unlike health, mana at or below zero keeps refilling.
void InGameData::RegenerateMana(float dt) {
    if (_mana >= GetTargetMana())
        return;
    _manaRegenerationTimer += dt;
    if (_manaRegenerationTimer >= 2.0f - GetManaRegeneration()) {
        _manaRegenerationTimer = 0.0f;
        _mana += 1.0f;
        MoveBar(_manaBar, _mana);
    }
}

void InGameData::DamageTower(float attackAmount) {
    _health -= attackAmount;
    // Raised after the subtraction, so a listener that reads the health sees this hit already
    // counted.
    OnDamageTower();
    MoveBar(_healthBar, _health);
}

void InGameData::UseMana(float manaAmount) {
    _mana -= manaAmount;
    MoveBar(_manaBar, _mana);
}

// Incomes hold at the int range's top instead of wrapping.
void InGameData::AddExpPerEnemy() {
    // The fractional value is rounded at each payment and the remainder is not carried over: level
    // 10 gives 1.2 and pays 1, level 30 gives 1.6 and pays 2.
    _exp = SaturatingAdd(_exp, engine::RoundHalfEven(GetExperiencePerEnemy()));
    _enemiesKilled = SaturatingAdd(_enemiesKilled, 1);
    PlayCounter(true);
}
void InGameData::AddCoinPerEnemy() {
    _coin = SaturatingAdd(_coin, engine::RoundHalfEven(GetCoinPerEnemy()));
    PlayCounter(false);
}
// Wave incomes, here and for coins, do not play the screen's counter, unlike the per-enemy ones.
void InGameData::AddExpPerWave() {
    _exp = SaturatingAdd(_exp, engine::RoundHalfEven(GetExperiencePerWave()));
}
void InGameData::AddCoinPerWave() {
    _coin = SaturatingAdd(_coin, engine::RoundHalfEven(GetCoinPerWave()));
}

// The run's coins are not cleared, so each call pays them again. Seven coins at 1.5 make 10.5 and
// pay 10. The bounds match those the save reader applies to Coin.
void InGameData::AddCoinToData(float multiplier) {
    if (!_dataManager)
        return;
    int& coins = _dataManager->GameData().Coin;
    const int payout = engine::TruncateToInt(static_cast<float>(_coin) * multiplier);
    coins = AddWithin(coins, payout, 0, kMaxCoin);
}

int InGameData::GetReviveExpValue(bool isSuper, int waveIndex) const {
    // Draws anew on each call, so two calls may differ. A draw of 9 at wave 5 gives 45, or 90 for
    // a super revive; wave 0 gives nothing.
    return waveIndex * (isSuper ? 2 : 1) * GetEngine().GetRandom().Range(9, 11);
}

void InGameData::ReviveSetup(bool isSuperRevive, int waveIndex) {
    // The flag is inverted: a super revive takes the full-health path, an ordinary one the
    // half-health path.
    Setup(!isSuperRevive);
    _exp = SaturatingAdd(_exp, GetReviveExpValue(isSuperRevive, waveIndex));
    PlayCounter(true);
}

}  // namespace quadrant
