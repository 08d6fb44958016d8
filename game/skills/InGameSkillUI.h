#pragma once
// One skill button of the run: the card's artwork with a cooldown fill over it.
// Pressing it spends the card's mana and fires its effect; then the button rests for
// 10 seconds of game time (faster game speeds shorten the rest in real time) and shakes
// when it is ready again. Without enough mana, or while it rests, a press does nothing.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class InGameSkillUI : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::Image> _skillImage;
    engine::Ref<engine::Button> _button;
    SkillCardRef _cardSO;
    std::function<void()> _skillAction;  // may be empty
    engine::Ref<engine::Image> _cooldownImage;
    float _cooldownTime = 10.0f;

    // A button from `skillTemplate` under `parent` (placed relative to it) for `cardSO`,
    // running `action` when used. Named "<Id>SkillButton".
    static InGameSkillUI& CreateSkillUI(const engine::Template& skillTemplate,
                                        engine::Object& parent, const SkillCardRef& cardSO,
                                        std::function<void()> action);

    // The button's click.
    void UseSkill();

    bool IsCooldown() const { return _isCooldown; }
    float CooldownTimer() const { return _cooldownTimer; }
    // Ready, and the run has the mana for it.
    bool CanUse() const;
    const SkillCardRef& GetCardSO() const { return _cardSO; }
    engine::Button* GetButton() const { return _button.Get(); }

    // The shake of a button that is ready again.
    static constexpr float kReadyShake = 2.5f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float _cooldownTimer = 0.0f;
    bool _isCooldown = false;
};

}  // namespace quadrant
