#pragma once
// The enabled components of one kind, for the render system to walk each frame without
// searching the scene. Each member remembers its index (`renderSlot_`), so adding and
// removing cost O(1). An unordered list swaps the last member into a removed slot; an
// ordered one keeps enable order (cameras and lights, where "first" means something).
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SlotList {
public:
    explicit SlotList(bool ordered = false) : ordered_(ordered) {}

    void Add(T& item) {
        if (item.renderSlot_ >= 0)
            return;
        item.renderSlot_ = static_cast<int>(items_.size());
        items_.push_back(&item);
    }

    void Remove(T& item) {
        const int slot = item.renderSlot_;
        if (slot < 0)
            return;
        const auto index = static_cast<std::size_t>(slot);
        if (ordered_) {
            items_.erase(items_.begin() + slot);
            for (std::size_t i = index; i < items_.size(); ++i)
                items_[i]->renderSlot_ = static_cast<int>(i);
        } else {
            items_[index] = items_.back();
            items_[index]->renderSlot_ = slot;
            items_.pop_back();
        }
        item.renderSlot_ = -1;
    }

    const std::vector<T*>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    bool ordered_;
};

}  // namespace engine
