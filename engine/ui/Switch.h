#pragma once
// Numbered looks of one element (which page button is selected, say): SetState(N)
// shows look N and hides every other one; a state with no look hides them all. The
// looks are those added with AddLook, or else the object's direct children in order.
// Until the first SetState the looks stay as the scene placed them and State() is -1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

class Switch : public Component {
public:
    void SetState(int state);
    int State() const { return state_; }

    void AddLook(Object& look);
    int LookCount() const { return static_cast<int>(Looks().size()); }

private:
    std::vector<Object*> Looks() const;

    int state_ = -1;
    std::vector<Ref<Object>> looks_;
};

}  // namespace engine
