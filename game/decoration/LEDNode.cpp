/*
 * Each node steps through IDLE, INCR and DECR once per frame and reads the signal and state of the
 * node before it. The resulting intensity then drives the emission colour.
 */
#include "game/decoration/LEDNode.h"

#include <cmath>

namespace quadrant {

float LEDNode::LinearToGammaSpace(float value) {
    if (value <= 0.0f)
        return 0.0f;
    // Near zero the curve is a straight line; above it a power takes over, so 0.5 becomes about
    // 0.735.
    if (value <= 0.0031308f)
        return 12.92f * value;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

void LEDNode::OnStart() {
    pointLight = engine::Ref<engine::Light>(GetObject().GetComponent<engine::Light>());
    rend = engine::Ref<engine::MeshRenderer>(GetObject().GetComponent<engine::MeshRenderer>());
}

void LEDNode::SetPointLight(bool on) {
    if (isPointLightEn && pointLight)
        pointLight->SetEnabled(on);
}

void LEDNode::Act(float dt) {
    switch (lightState) {
        case LightState::INCR:
            // An early signal only queues this node: it waits here, without signalling onward,
            // until the node before it has left INCR.
            if (!isFirstNode && prevNode && prevNode->lightState == LightState::INCR)
                return;
            if (!slowProgress && !nextStart)
                nextStart = true;
            intensity = maxIntensity;
            SetPointLight(true);
            // With the default values the node stays lit for about 1 / 10 = 0.1 seconds.
            if (onTime < maxOnTime) {
                onTime += onTimerSpeed * dt;
            } else {
                onTime = 0.0f;
                lightState = LightState::DECR;
            }
            return;
        case LightState::DECR:
            intensity = minIntensity;
            SetPointLight(false);
            // In slow mode this raises the signal, otherwise it ends the one raised while lit.
            nextStart = slowProgress;
            lightState = LightState::IDLE;
            return;
        case LightState::IDLE:
            // The slow signal lasts until this node's next update, so the follower sees it
            // whichever of the two updates first.
            if (slowProgress && nextStart)
                nextStart = false;
            // A previous node takes precedence over isFirstNode; a node with neither stays idle.
            if (prevNode) {
                if (prevNode->nextStart)
                    lightState = LightState::INCR;
            } else if (isFirstNode) {
                if (offTime < maxOffTime) {
                    offTime += offTimerSpeed * dt;
                } else {
                    offTime = 0.0f;
                    lightState = LightState::INCR;
                    nextStart = true;
                }
            }
            return;
    }
}

void LEDNode::OnUpdate() {
    Act(GetEngine().GetTime().DeltaTime());
    if (rend) {
        // The node's own copy of the material (made on the first call), never the one
        // it was given and may share with other nodes.
        engine::Material& m = rend->MaterialInstance();
        m.SetColor(engine::ColorProperty::EmissionColor,
                   m.baseColor * LinearToGammaSpace(intensity));
    }
}

}  // namespace quadrant
