#pragma once
// One node of a chain of running lights. Each node waits for the node before it to
// signal (nextStart), lights for a moment, goes dark and signals the next; the first
// node starts every cycle after a pause. The glow goes through the emission colour of
// the node's own material: its colour times the intensity, taken to gamma space.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace quadrant {

class LEDNode : public engine::Component {
public:
    enum class LightState { INCR = 0, DECR = 1, IDLE = 2 };

    engine::Ref<LEDNode> prevNode;  // empty for the first node
    bool isFirstNode = false;
    bool isPointLightEn = false;
    // True: the next node starts once this one has gone dark; false: as soon as it lights.
    bool slowProgress = false;
    float intensity = 0.0f;
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;
    float onTime = 0.0f;
    float maxOnTime = 1.0f;
    float onTimerSpeed = 10.0f;
    float offTime = 0.0f;
    float maxOffTime = 14.0f;
    float offTimerSpeed = 20.0f;
    LightState lightState = LightState::IDLE;

    // The signal that lets the next node light; only the node writes it.
    bool NextStart() const { return nextStart; }
    engine::Light* PointLight() const { return pointLight.Get(); }

    // The sRGB encoding of a linear value (0 and 1 stay, values above 1 grow slowly).
    static float LinearToGammaSpace(float value);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Act(float dt);
    void SetPointLight(bool on);

    bool nextStart = false;
    engine::Ref<engine::Light> pointLight;
    engine::Ref<engine::MeshRenderer> rend;
};

}  // namespace quadrant
