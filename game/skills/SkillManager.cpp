/*
 * Turns the equipped ids into a row of buttons for the run and spawns the effects they fire.
 * OnStart resolves the ids to cards, then gives each usable card a button carrying the callable
 * from GetSkillAction, which leads back to AddRoket or AddCircularKiller. OnCreate settles which
 * manager is the registered one, and a duplicate builds nothing.
 */
#include "game/skills/SkillManager.h"

#include "engine/ui/UiAnchor.h"
#include "engine/ui/Widget.h"
#include "game/core/StaticInstance.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/skills/CircularMotion.h"
#include "game/skills/InGameSkillUI.h"
#include "game/skills/Rocket.h"

namespace quadrant {

void SkillManager::OnCreate() {
    _isDuplicate = !ClaimInstance(Instance, *this);
}

void SkillManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the registered manager.
    if (Instance.Get() == this)
        Instance.Reset();
}

void SkillManager::OnStart() {
    if (_isDuplicate)
        return;
    if (engine::Object* o = GetEngine().Find("DataManager"))
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    if (!_dataManager)
        return;
    // Ids without a card in this build are skipped; every other card keeps its place.
    for (const std::string& id : _dataManager->GameData().ActiveSkills) {
        if (SkillCardRef card = _skillCards.Find(id))
            _activeSkills.push_back(std::move(card));
    }
    // The cards are resolved before this check, so ActiveSkills() reports them even when no
    // buttons can be built.
    if (!_inGameSkillUIParent || !_inGameSkillUITemplate)
        return;
    for (const SkillCardRef& card : _activeSkills) {
        if (!card->IsActiveCard)
            continue;
        InGameSkillUI& button =
            InGameSkillUI::CreateSkillUI(_inGameSkillUITemplate, *_inGameSkillUIParent, card,
                                         GetSkillAction(card->SkillCardName));
        // In a row from the container's left edge, in list order.
        if (auto* widget = button.GetObject().GetComponent<engine::Widget>()) {
            // The number of buttons made so far gives the position, so cards that are not usable
            // leave no gap: with a width of 100 and a gap of 14, the third button starts at 2 *
            // 114 = 228.
            const float x =
                static_cast<float>(_buttons.size()) * (widget->sizeDelta.x + _buttonGap);
            widget->Place(engine::UiAnchor::TopLeft, {x, 0.0f}, widget->sizeDelta);
        }
        _buttons.emplace_back(button);
    }
}

std::function<void()> SkillManager::GetSkillAction(SkillCardName name) {
    engine::Ref<SkillManager> self(this);
    switch (name) {
        case SkillCardName::ShockBomb:
            return [self] {
                if (self)
                    self->AddRoket();
            };
        case SkillCardName::Satellite:
            return [self] {
                if (self)
                    self->AddCircularKiller();
            };
    }
    // An action without a case yields an empty function, which has to be tested before it is
    // called, as calling an empty std::function throws.
    return {};
}

void SkillManager::AddRoket() {
    if (!_rocketTemplate)
        return;
    engine::Engine& e = GetEngine();
    for (const auto& point : _rocketSpawnTransform) {
        if (!point)
            continue;
        // The quaternion takes w first, so this is the identity: a rocket takes its launch point's
        // position but not its rotation.
        engine::Object& o = e.Instantiate(_rocketTemplate, point->GetTransform().Position(),
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* rocket = o.GetComponent<Rocket>())
            rocket->Move();
    }
}

void SkillManager::AddCircularKiller() {
    if (!_circularKillerTemplate)
        return;
    engine::Object& o = GetEngine().Instantiate(_circularKillerTemplate, kSatelliteStart,
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* motion = o.GetComponent<CircularMotion>())
        motion->MoveToTargetPosition();
}

}  // namespace quadrant
