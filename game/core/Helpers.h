#pragma once
// A static toolbox: display colours of the colours, the over-interface test for
// touches, cached timed waits, a percent chance, and small geometry helpers.
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/arena/ColorType.h"

namespace engine {
class Widget;
}

namespace quadrant {

// The pointer record of an over-interface test.
struct PointerEventData {
    glm::vec2 position{0.0f};
};

class Helpers {
public:
    Helpers() = delete;

    static glm::vec4 GetColorTypeToColorRGB(ColorType colorType);
    // Whether the first touch on the screen lies on a user-interface element; false
    // when no touch is on the screen.
    static bool IsOverUI();
    // Equal durations share one wait object.
    static const engine::Seconds& GetWait(float time);
    // A yes with roughly `percent` per cent chance (integer steps; see the .cpp).
    static bool GetRND(int percent);
    static glm::vec3 GetRandomPoint(const glm::vec3& origin, float distance);
    static int FixedValue(int value, int min, int max);
    // Moves `parent` to the centre of its children without moving them.
    static void CenterOnChildred(engine::Transform& parent);
    static glm::vec2 GetWorldPositionOfCanvasElement(engine::Widget& element);

    inline static std::map<float, std::unique_ptr<engine::Seconds>> WaitDictionary;
    inline static std::shared_ptr<PointerEventData> _eventDataCurrentPosition;
    inline static std::vector<engine::Widget*> _results;
};

}  // namespace quadrant
