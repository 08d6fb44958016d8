#pragma once
// The skills of a run: one button per equipped usable card, built when the run scene
// starts, and the two effects the buttons fire: the shock bomb (a rocket from every
// launch point) and the satellite.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class DataManager;
class InGameSkillUI;

class SkillManager : public engine::Component {
public:
    inline static engine::Ref<SkillManager> Instance;

    // Where the satellite is made: the tower's foot.
    static constexpr glm::vec3 kSatelliteStart{-1.0f, 0.0f, -1.0f};

    // Set in the scene.
    engine::Template _inGameSkillUITemplate;  // carries an InGameSkillUI
    engine::Ref<engine::Object> _inGameSkillUIParent;
    float _buttonGap = 14.0f;  // between the buttons of the row
    std::vector<engine::Ref<engine::Object>> _rocketSpawnTransform;
    engine::Template _rocketTemplate;          // carries a Rocket
    engine::Template _circularKillerTemplate;  // carries CircularSkill and CircularMotion
    // The game's cards, by which the equipped ids are found.
    SkillCards _skillCards;

    // The effect of a card's action; empty for an action without one.
    std::function<void()> GetSkillAction(SkillCardName name);
    void AddRoket();
    void AddCircularKiller();

    const std::vector<SkillCardRef>& ActiveSkills() const { return _activeSkills; }
    const std::vector<engine::Ref<InGameSkillUI>>& SkillButtons() const { return _buttons; }

    // Enemies the effects of a card destroyed in this run.
    void CountDestroyed(SkillCardName name) { ++_destroyed[static_cast<std::size_t>(name)]; }
    int Destroyed(SkillCardName name) const { return _destroyed[static_cast<std::size_t>(name)]; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<DataManager> _dataManager;
    std::vector<SkillCardRef> _activeSkills;
    std::vector<engine::Ref<InGameSkillUI>> _buttons;
    std::array<int, 2> _destroyed{};
    bool _isDuplicate = false;
};

}  // namespace quadrant
