// Pinch and rotation: two fingers whose distance or direction changes. The
// first touch seen is the first finger, the next other touch the second.
#pragma once

#include "platform/input/IGestureRecognizer.h"

namespace Kelvo {

class CTwoFingerGestureRecognizer : public IGestureRecognizer
{
public:
    static constexpr uint32_t kMaxWait = 1000; // after the second finger came down
    static constexpr float kMinFingerDistance = 1.0f;

    void ProcessTouch(const STouchInfo& touch) override;
    void Update(uint32_t time) override;
    void Reset() override;
    void Accept() override;
    void Cancel() override;

protected:
    CTwoFingerGestureRecognizer() : IGestureRecognizer(false) {}

    virtual SGestureEventInfo& Info() = 0;
    virtual int32_t Kind() const = 0;
    // While undecided: whether the fingers changed enough to be recognised.
    virtual bool HasChangedEnough() const = 0;
    // At acceptance: the gesture's values at their neutral start.
    virtual void StartValues() = 0;
    // While running: measures the gesture; false when it must be cancelled instead.
    virtual bool Measure() = 0;

    static bool AreTooClose(const vec2& a, const vec2& b) { return (b - a).Length() < kMinFingerDistance; }
    vec2 StartVector() const { return m_start[1] - m_start[0]; }
    vec2 CurrentVector() const { return m_current[1] - m_current[0]; }

    int32_t m_touchIds[2] = {-1, -1};
    vec2 m_start[2];
    vec2 m_current[2];
    uint32_t m_beginTimes[2] = {0, 0};

private:
    // Which finger the touch is, adopting the first two; -1 for any other.
    int FingerOf(int32_t touchId);
    void MoveWhilePossible(const STouchInfo& touch);
    void Follow(int32_t state);
};

class CPinchGestureRecognizer : public CTwoFingerGestureRecognizer
{
public:
    static constexpr float kChangeThresholdCm = 0.1f;

    CPinchGestureRecognizer();

    GestureKindSet GetSimultaneousGestures() const override { return {GESTURE_ROTATION}; }

    const SPinchGestureEventInfo& GetInfo() const { return m_info; }

protected:
    SGestureEventInfo& Info() override { return m_info; }
    int32_t Kind() const override { return GESTURE_PINCH; }
    bool HasChangedEnough() const override;
    void StartValues() override;
    bool Measure() override;

private:
    SPinchGestureEventInfo m_info;
    float m_changeThreshold;
};

class CRotationGestureRecognizer : public CTwoFingerGestureRecognizer
{
public:
    static constexpr float kAngleThreshold = 0.17453294f; // 10 degrees

    CRotationGestureRecognizer();

    GestureKindSet GetSimultaneousGestures() const override { return {GESTURE_PINCH}; }

    const SRotationGestureEventInfo& GetInfo() const { return m_info; }

    // Direction of a vector in [0, 2 pi), counter-clockwise on screen.
    static float Angle(const vec2& v);

protected:
    SGestureEventInfo& Info() override { return m_info; }
    int32_t Kind() const override { return GESTURE_ROTATION; }
    bool HasChangedEnough() const override;
    void StartValues() override;
    bool Measure() override;

private:
    SRotationGestureEventInfo m_info;
};

} // namespace Kelvo
