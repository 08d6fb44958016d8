#pragma once
// The skill page of the main menu: the row of skill slots with the slot counter, the
// collection of cards, and the rules of equipping and of buying a slot.
//
// The row holds one slot view per skill slot of the record, closed by the add-slot
// view while fewer than two slots exist (it opens the add-slot panel: 300 coins per
// slot owned) and by the locked-slot view after that. Equipping puts a card into the
// first free slot and appends it to the record's equipped list; unequipping takes it
// out again. Both, and a purchase, change GameData in memory only: they reach the save
// file with the next save. Every refusal (no free slot, too few coins, the limit
// reached) is silent.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Window.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {

class DataManager;
class EmptySkillSlotUI;
class GameData;
class SkillHandler;

class SkillEquipController : public engine::Component {
public:
    inline static engine::Ref<SkillEquipController> Instance;

    // The capacity the slot counter shows.
    static constexpr int MAX_SKİLL_CAPACİTY = 6;
    // Coins per slot already owned for the next one.
    static constexpr int kSlotPrice = 300;
    // Slots can be bought up to this many.
    static constexpr int kMaxBoughtSlots = 2;

    // Set in the scene.
    engine::Template _emptySlotTemplate;   // carries an EmptySkillSlotUI
    engine::Template _addSlotTemplate;     // carries an EmptySkillSlotUI with its button
    engine::Template _lockedSlotTemplate;  // the row's end once no slot can be bought
    engine::Ref<engine::Object> _emptySlotParentTransform;
    engine::Ref<engine::Text> _activeSkillShowUI;
    engine::Template _cardTemplate;  // carries a SkillHandler
    engine::Ref<engine::Object> _collectionSkillParentTransform;
    std::vector<SkillCardRef> _allSkillSO;
    engine::Ref<engine::Window> AddSlotPanelWindow;
    engine::Ref<engine::Text> AddSlotPanelReqText;
    engine::Ref<engine::Button> AddSlotButton;
    engine::Template _lockedCardTemplate;  // carries a UISkillHandlerLocked
    std::vector<SkillCardRef> _locedFakeSkillSO;
    // The info popup's template (a SkillInfoUI) and the container it opens in.
    engine::Template SkillInfoUITemplate;
    engine::Ref<engine::Object> SkillInfoUIParentTransform;
    // Where the row and the collection place their views, in canvas units.
    glm::vec2 _slotSize{150.0f, 190.0f};
    float _slotGap = 14.0f;
    glm::vec2 _cardSize{204.0f, 300.0f};
    glm::vec2 _cardGap{18.0f, 18.0f};
    int _collectionColumns = 3;

    const std::vector<engine::Ref<SkillHandler>>& SkillList() const { return _skillHandlers; }
    EmptySkillSlotUI* GetSlotAddedUI() const { return _addSlotUI.Get(); }
    const std::vector<engine::Ref<EmptySkillSlotUI>>& Slots() const { return _emptySlots; }

    // Appends the card's id to the equipped list unless it is there already.
    void AddSkillToActiveSkillList(const SkillCardRef& skillCard);
    // Removes the card's id from the equipped list if it is there.
    void RemoveSkillToActiveSkillList(const SkillCardRef& skillCard);
    // The first free slot; none when every slot holds a card or there is no slot.
    EmptySkillSlotUI* TryGetSkillSlot() const;
    SkillHandler* GetSkillHandler(const SkillCardRef& cardSO) const;
    EmptySkillSlotUI* GetEmptySkillSlotUI(const SkillCardRef& cardSO) const;
    // The price of the next slot in coins: 300 per slot owned.
    int GetReqAddSlotValue() const;
    // The add-slot panel's buy button.
    void AddEmptySlotButton_Func();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    GameData* Data() const;
    std::vector<std::string>* ActiveSkills() const;
    int SlotCount() const;
    void CreateSlot();
    // The add-slot view while slots can still be bought, else the locked-slot view.
    void CloseRow();
    void LayoutSlotRow() const;
    void LayoutCollection() const;

    engine::Ref<DataManager> _dataManager;
    std::vector<engine::Ref<EmptySkillSlotUI>> _emptySlots;
    std::vector<engine::Ref<SkillHandler>> _skillHandlers;
    engine::Ref<EmptySkillSlotUI> _addSlotUI;
    engine::Ref<engine::Object> _rowEnd;  // the add-slot or locked-slot view
    bool _isDuplicate = false;
};

}  // namespace quadrant
