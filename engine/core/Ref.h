#pragma once
// Ref<T>: a weak handle to an object or component. It reads as empty once its target
// has been destroyed (at the end of the frame of the destroy call), so a reference
// that may outlive its target never dangles.
#include <cassert>
#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            life_ = target->Life();
        }
    }
    Ref(T& target) : ptr_(&target), life_(target.Life()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Token()) {}

    explicit operator bool() const { return ptr_ != nullptr && life_ && life_->alive; }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const {
        assert(*this && "dereferenced an empty Ref");
        return ptr_;
    }
    T& operator*() const {
        assert(*this && "dereferenced an empty Ref");
        return *ptr_;
    }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Identity comparison; two empty refs are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // For conversions between Ref types only.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
