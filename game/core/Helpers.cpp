#include "game/core/Helpers.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace quadrant {

glm::vec4 Helpers::GetColorTypeToColorRGB(ColorType colorType) {
    switch (colorType) {
        case ColorType::Green:
            return {0, 1, 0, 1};
        case ColorType::Magenta:
            return {1, 0, 1, 1};
        case ColorType::Red:
            return {1, 0, 0, 1};
        case ColorType::Blue:
            return {0, 0, 1, 1};
    }
    return {1, 1, 1, 1};
}

bool Helpers::IsOverUI() {
    engine::Engine& e = engine::Engine::Current();
    const engine::Input& input = e.GetInput();
    if (input.TouchCount() == 0)
        return false;
    _eventDataCurrentPosition = std::make_shared<PointerEventData>();
    _eventDataCurrentPosition->position = input.GetTouch(0).position;
    _results.clear();
    auto* ui = e.GetService<engine::UiSystem>();
    if (!ui)
        return false;
    ui->RaycastAll(_eventDataCurrentPosition->position, _results);
    return !_results.empty();
}

const engine::Seconds& Helpers::GetWait(float time) {
    auto it = WaitDictionary.find(time);
    if (it == WaitDictionary.end()) {
        it = WaitDictionary.emplace(time, std::make_unique<engine::Seconds>(engine::Seconds{time}))
                 .first;
    }
    return *it->second;
}

// Integer arithmetic on purpose: the chance moves in steps. Above 50 the chance is
// (n - 1) / n with n = 100 / (100 - percent); at or below 50 it is 1 / n with
// n = 100 / percent. So 60 gives 1/2 and 70 gives 2/3, 30 gives 1/3, 0 never.
bool Helpers::GetRND(int percent) {
    engine::Random& rng = engine::Engine::Current().GetRandom();
    if (percent >= 100)
        return true;
    if (percent > 50) {
        const int n = 100 / (100 - percent);
        return rng.Range(0, n) != 1;
    }
    const int n = percent > 0 ? 100 / percent : 0;
    const int draw = n > 0 ? rng.Range(0, n) : 0;
    return draw == 1;
}

glm::vec3 Helpers::GetRandomPoint(const glm::vec3& origin, float distance) {
    const glm::vec3 p = engine::Engine::Current().GetRandom().InsideUnitSphere();
    return {origin.x + p.x * distance, 0.2f, origin.z + p.z * distance};
}

int Helpers::FixedValue(int value, int min, int max) {
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

void Helpers::CenterOnChildred(engine::Transform& parent) {
    const std::vector<engine::Transform*> children = parent.Children();
    if (children.empty())
        return;  // no centre to move to
    glm::vec3 sum(0.0f);
    for (engine::Transform* child : children) {
        sum += child->Position();
        child->SetParent(nullptr, true);
    }
    parent.SetPosition(sum / static_cast<float>(children.size()));
    for (engine::Transform* child : children)
        child->SetParent(&parent, true);
}

glm::vec2 Helpers::GetWorldPositionOfCanvasElement(engine::Widget& element) {
    engine::Engine& e = engine::Engine::Current();
    engine::Camera* camera = engine::Camera::Main();
    auto* ui = e.GetService<engine::UiSystem>();
    if (!camera || !ui)
        return {0.0f, 0.0f};
    // An overlay element's world position is its place on the screen; the point in the
    // world behind it is where the camera's ray through it meets the plane through the
    // world origin that faces the camera.
    const glm::vec2 screen = element.ScreenRect().Center();
    const auto ray = camera->ScreenPointToRay(screen, ui->ScreenSize());
    const glm::vec3 normal = -camera->GetTransform().Forward();
    const float denom = glm::dot(ray.direction, normal);
    if (std::abs(denom) < 1e-6f)
        return {0.0f, 0.0f};
    const float t = glm::dot(-ray.origin, normal) / denom;
    if (t < 0.0f)
        return {0.0f, 0.0f};
    const glm::vec3 p = ray.origin + ray.direction * t;
    return {p.x, p.y};
}

}  // namespace quadrant
