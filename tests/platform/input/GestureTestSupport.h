// Touch records and a listener that writes down every gesture report.
#pragma once

#include "platform/input/GestureEventInfo.h"
#include "platform/input/IHighInputEventsListener.h"
#include "platform/input/InputEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// Centimetres in input units at the desktop's 96 dots per inch.
inline float Cm(float centimetres)
{
    return centimetres * 96.0f / 2.54f;
}

inline STouchInfo Touch(int32_t id, uint32_t phase, vec2 position, uint32_t time, vec2 velocity = {})
{
    STouchInfo t;
    t.touchId = id;
    t.phase = phase;
    t.position = position;
    t.time = time;
    t.velocity = velocity;
    return t;
}

struct GestureCall
{
    std::string call; // "Tap", "Begin", "Update", "End", "Cancel" or "Other"
    int32_t pointerKey = 0;
    int32_t kind = -1;
    int32_t state = -1;
    vec2 position;
    vec2 delta;
    vec2 velocity;
    float value = 0.0f;  // scale or rotation
    float change = 0.0f; // scale change or rotation change
    int32_t grabStep = -1;
};

template <class Base>
class RecordingListenerOf : public Base
{
public:
    std::vector<GestureCall> calls;
    // Runs inside every gesture report, after it was written down.
    std::function<void(SGestureEventInfo*)> onGesture;

    void OnKeyDown(uint32_t, uint32_t) override {}
    void OnKeyUp(uint32_t, uint32_t) override {}
    void OnCharacter(uint32_t) override {}
    void OnPointerDown(const vec2&, uint32_t, uint32_t) override {}
    void OnPointerUp(const vec2&, uint32_t, uint32_t) override {}
    void OnPointerMove(const vec2&, uint32_t) override {}
    void OnMouseWheel(const vec2&, float, uint32_t) override {}
    void UpdateHover(uint32_t) override {}

    void OnTap(int32_t key, const vec2& position) override
    {
        GestureCall c;
        c.call = "Tap";
        c.pointerKey = key;
        c.kind = GESTURE_TAP;
        c.position = position;
        calls.push_back(c);
    }
    void OnGestureBegin(int32_t key, SGestureEventInfo* info) override { Record("Begin", key, info); }
    void OnGestureUpdate(int32_t key, SGestureEventInfo* info) override { Record("Update", key, info); }
    void OnGestureEnd(int32_t key, SGestureEventInfo* info) override { Record("End", key, info); }
    void OnGestureCancel(int32_t key, SGestureEventInfo* info) override { Record("Cancel", key, info); }
    void OnGestureOther(int32_t key, SGestureEventInfo* info) override { Record("Other", key, info); }

private:
    void Record(const char* call, int32_t key, SGestureEventInfo* info)
    {
        GestureCall c;
        c.call = call;
        c.pointerKey = key;
        c.kind = info->kind;
        c.state = info->state;
        c.position = info->position;
        switch (info->kind) {
        case GESTURE_DRAG: {
            const auto* drag = static_cast<SDragGestureEventInfo*>(info);
            c.delta = drag->delta;
            c.velocity = drag->velocity;
            break;
        }
        case GESTURE_GRAB: {
            const auto* grab = static_cast<SGrabGestureEventInfo*>(info);
            c.delta = grab->delta;
            c.grabStep = grab->grabStep;
            break;
        }
        case GESTURE_FLICK:
            c.velocity = static_cast<SFlickGestureEventInfo*>(info)->velocity;
            break;
        case GESTURE_PINCH: {
            const auto* pinch = static_cast<SPinchGestureEventInfo*>(info);
            c.value = pinch->scale;
            c.change = pinch->scaleChange;
            break;
        }
        case GESTURE_ROTATION: {
            const auto* rotation = static_cast<SRotationGestureEventInfo*>(info);
            c.value = rotation->rotation;
            c.change = rotation->rotationChange;
            break;
        }
        default:
            break;
        }
        calls.push_back(c);
        if (onGesture)
            onGesture(info);
    }
};

using RecordingListener = RecordingListenerOf<IHighInputEventsListener>;

// Recognisers made as a sequence makes them, reporting to a recording listener.
class RecognizerTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    template <class Recognizer>
    Recognizer Make()
    {
        Recognizer r;
        r.SetSequenceId(123);
        r.SetListener(listener);
        return r;
    }
};

} // namespace Kelvo::test
