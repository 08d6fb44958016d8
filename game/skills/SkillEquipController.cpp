/*
 * Runs the skill screen: a row of slots, the collection of cards, and the buying of further slots.
 * The saved GameData, reached through DataManager, holds the equipped ids, slot count and coins,
 * and the views are built from it in OnStart. Slots and card views find each other through the
 * lookups here, by the card they share. Slots must exist before saved cards are equipped, and the
 * layouts run once the views are in place.
 */
#include "game/skills/SkillEquipController.h"

#include <algorithm>

#include "engine/ui/UiAnchor.h"
#include "engine/ui/Widget.h"
#include "game/core/StaticInstance.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/skills/EmptySkillSlotUI.h"
#include "game/skills/SkillHandler.h"
#include "game/skills/UISkillHandlerLocked.h"

namespace quadrant {

void SkillEquipController::OnCreate() {
    // A second controller is only marked here; OnStart then leaves it without views or
    // subscriptions.
    _isDuplicate = !ClaimInstance(Instance, *this);
}

void SkillEquipController::OnDestroy() {
    // A duplicate going away must not clear the reference to the controller in charge.
    if (Instance.Get() == this)
        Instance.Reset();
}

GameData* SkillEquipController::Data() const {
    return _dataManager ? &_dataManager->GameData() : nullptr;
}

std::vector<std::string>* SkillEquipController::ActiveSkills() const {
    GameData* data = Data();
    return data ? &data->ActiveSkills : nullptr;
}

// Zero without a record, so the row then gets no slots of its own.
int SkillEquipController::SlotCount() const {
    const GameData* data = Data();
    return data ? data->ActiveSkillCount : 0;
}

void SkillEquipController::OnStart() {
    if (_isDuplicate)
        return;
    // Found by object name; if it is missing, _dataManager stays empty and the methods that need
    // the record do nothing.
    if (engine::Object* o = GetEngine().Find("DataManager"))
        _dataManager = engine::Ref<DataManager>(o->GetComponent<DataManager>());
    if (AddSlotButton)
        AddSlotButton->OnClick.Subscribe(*this, [this] { AddEmptySlotButton_Func(); });
    // A damaged record may claim any number of slots; the row shows the capacity at most.
    const int slots = std::min(SlotCount(), MAX_SKİLL_CAPACİTY);
    for (int i = 0; i < slots; ++i)
        CreateSlot();
    CloseRow();
    if (_collectionSkillParentTransform) {
        for (const SkillCardRef& card : _allSkillSO) {
            _skillHandlers.emplace_back(SkillHandler::CreateSkillCard(
                card, _cardTemplate, *_collectionSkillParentTransform));
        }
        for (const SkillCardRef& card : _locedFakeSkillSO) {
            UISkillHandlerLocked::CreateSkillCard(card, _lockedCardTemplate,
                                                  *_collectionSkillParentTransform);
        }
    }
    if (const std::vector<std::string>* equipped = ActiveSkills()) {
        // This walks the live record, so nothing called from the loop may add or remove ids.
        // AddSkillToActiveSkillList keeps to that by leaving an id already listed alone. An id no
        // available card has is skipped here but stays in the record.
        for (const std::string& id : *equipped) {
            const auto card = std::find_if(_allSkillSO.begin(), _allSkillSO.end(),
                                           [&](const SkillCardRef& c) { return c->Id == id; });
            SkillHandler* view = card == _allSkillSO.end() ? nullptr : GetSkillHandler(*card);
            // A card listed twice is shown once.
            if (view && !view->IsEquip())
                view->EquipSlot();
        }
    }
    LayoutSlotRow();
    LayoutCollection();
}

void SkillEquipController::OnUpdate() {
    // Price and counter are rebuilt each frame, so they follow the record without being told of
    // changes; the comparisons below avoid setting a text that is already right.
    const std::string price = "<sprite=1> " + std::to_string(GetReqAddSlotValue());
    if (_addSlotUI && _addSlotUI->Text) {
        if (auto* text = _addSlotUI->Text->GetComponent<engine::Text>();
            text && text->GetText() != price)
            text->SetText(price);
    }
    if (AddSlotPanelReqText && AddSlotPanelReqText->GetText() != price)
        AddSlotPanelReqText->SetText(price);
    const std::string counter =
        std::to_string(SlotCount()) + "/" + std::to_string(MAX_SKİLL_CAPACİTY);
    if (_activeSkillShowUI && _activeSkillShowUI->GetText() != counter)
        _activeSkillShowUI->SetText(counter);
}

void SkillEquipController::CreateSlot() {
    if (!_emptySlotParentTransform || !_emptySlotTemplate)
        return;
    engine::Object& o = GetEngine().Instantiate(_emptySlotTemplate);
    o.SetParent(_emptySlotParentTransform.Get(), false);
    // Numbered from 1 by the slots already held, so the first is "SkillSlot1".
    o.SetName("SkillSlot" + std::to_string(_emptySlots.size() + 1));
    if (auto* slot = o.GetComponent<EmptySkillSlotUI>())
        _emptySlots.emplace_back(*slot);
}

// Adds the view that ends the row: an offer while another slot can be bought, a locked one after
// that. It reads the slot count, so the count must be up to date before the call, and it does not
// remove an earlier end view.
void SkillEquipController::CloseRow() {
    if (!_emptySlotParentTransform)
        return;
    const bool canBuy = SlotCount() < kMaxBoughtSlots;
    const engine::Template& end = canBuy ? _addSlotTemplate : _lockedSlotTemplate;
    if (!end)
        return;
    engine::Object& o = GetEngine().Instantiate(end);
    o.SetParent(_emptySlotParentTransform.Get(), false);
    o.SetName(canBuy ? "AddSkillSlot" : "LockedSkillSlot");
    _rowEnd = engine::Ref<engine::Object>(o);
    if (canBuy)
        _addSlotUI = engine::Ref<EmptySkillSlotUI>(o.GetComponent<EmptySkillSlotUI>());
}

void SkillEquipController::AddSkillToActiveSkillList(const SkillCardRef& skillCard) {
    std::vector<std::string>* equipped = ActiveSkills();
    if (!equipped || !skillCard)
        return;
    // Keeps each id at most once, so equipping a card again while restoring the saved ones does
    // not lengthen the record.
    if (std::find(equipped->begin(), equipped->end(), skillCard->Id) == equipped->end())
        equipped->push_back(skillCard->Id);
}

void SkillEquipController::RemoveSkillToActiveSkillList(const SkillCardRef& skillCard) {
    std::vector<std::string>* equipped = ActiveSkills();
    if (!equipped || !skillCard)
        return;
    const auto it = std::find(equipped->begin(), equipped->end(), skillCard->Id);
    if (it != equipped->end())
        equipped->erase(it);
}

// The first free slot in order of creation, or null when all are taken.
EmptySkillSlotUI* SkillEquipController::TryGetSkillSlot() const {
    for (const auto& slot : _emptySlots) {
        if (slot && slot->IsFree())
            return slot.Get();
    }
    return nullptr;
}

// Compares the shared pointers, not the ids: a separately loaded copy of the same card is not
// found.
SkillHandler* SkillEquipController::GetSkillHandler(const SkillCardRef& cardSO) const {
    for (const auto& view : _skillHandlers) {
        if (view && view->GetCardSO() == cardSO)
            return view.Get();
    }
    return nullptr;
}

EmptySkillSlotUI* SkillEquipController::GetEmptySkillSlotUI(const SkillCardRef& cardSO) const {
    for (const auto& slot : _emptySlots) {
        // Free slots hold a null card, so without the test of cardSO a null argument would match
        // the first free one.
        if (slot && cardSO && slot->SkillCardSO == cardSO)
            return slot.Get();
    }
    return nullptr;
}

// Grows with the slots owned: one slot makes the next cost kSlotPrice, and none makes it 0.
int SkillEquipController::GetReqAddSlotValue() const {
    return SlotCount() * kSlotPrice;
}

void SkillEquipController::AddEmptySlotButton_Func() {
    GameData* data = Data();
    if (!data || data->ActiveSkillCount > 1)
        return;
    // Taken before the count goes up, since the price depends on it; 1 slot pays kSlotPrice, not
    // twice that.
    const int price = GetReqAddSlotValue();
    if (data->Coin < price)
        return;
    data->Coin -= price;
    // The old offer leaves before the new end is made. Resetting both references keeps the
    // outgoing view out of the layout below, and a locked end then leaves no stale offer for
    // OnUpdate to write to.
    if (_addSlotUI)
        _addSlotUI->DestroySelf();
    _addSlotUI.Reset();
    _rowEnd.Reset();
    CreateSlot();
    data->ActiveSkillCount += 1;
    // The row's end follows the new count: the add-slot view again below two slots,
    // the locked-slot view at two.
    CloseRow();
    if (AddSlotPanelWindow)
        AddSlotPanelWindow->Close();
    LayoutSlotRow();
}

// Centres the slots and the end view as one row. With three views and a pitch of 100, first is
// -100 and they stand at -100, 0 and 100.
void SkillEquipController::LayoutSlotRow() const {
    std::vector<engine::Widget*> row;
    for (const auto& slot : _emptySlots) {
        if (slot)
            row.push_back(slot->GetObject().GetComponent<engine::Widget>());
    }
    if (_rowEnd && !_rowEnd->IsDestroyRequested())
        row.push_back(_rowEnd->GetComponent<engine::Widget>());
    const float pitch = _slotSize.x + _slotGap;
    const float first = -0.5f * pitch * static_cast<float>(row.size() - 1);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // A view without a widget is not placed but still takes up its position, leaving a gap.
        if (row[i]) {
            row[i]->Place(engine::UiAnchor::Center, {first + pitch * static_cast<float>(i), 0.0f},
                          _slotSize);
        }
    }
}

// Lays the collection out as a grid in child order, so locked cards created after the available
// ones follow them.
void SkillEquipController::LayoutCollection() const {
    if (!_collectionSkillParentTransform)
        return;
    // At least one column, because the count divides the index below.
    const int columns = std::max(1, _collectionColumns);
    const glm::vec2 pitch = _cardSize + _cardGap;
    // The last column has no gap after it. Cards 100 wide with gaps of 20 in 3 columns give a
    // pitch of 120 and a width of 340, so the column centres are -120, 0 and 120.
    const float width = pitch.x * static_cast<float>(columns) - _cardGap.x;
    int i = 0;
    for (engine::Transform* child : _collectionSkillParentTransform->GetTransform().Children()) {
        engine::Object& o = child->GetObject();
        auto* widget = o.GetComponent<engine::Widget>();
        if (!widget || o.IsDestroyRequested())
            continue;
        // Rows fill from the left: with 3 columns, index 4 lands in row 1, column 1.
        const int row = i / columns;
        const int column = i % columns;
        widget->Place(engine::UiAnchor::Top,
                      {-0.5f * width + 0.5f * _cardSize.x + pitch.x * static_cast<float>(column),
                       pitch.y * static_cast<float>(row)},
                      _cardSize);
        // Counts placed cards only, so skipped children leave no holes in the grid.
        ++i;
    }
}

}  // namespace quadrant
