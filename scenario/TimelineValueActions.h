// The timeline actions that move a property of one value type from the
// value captured at their first write to a target value.
#pragma once

#include "core/base/MathTypes.h"
#include "scenario/TimelineAction.h"

namespace Kelvo {

class CActionColor : public CAction
{
    KELVO_DECLARE_CLASS(CActionColor, CAction)

public:
    void ApplyProgress(double step, double progress) override;

private:
    color m_Target;
    color m_Initial;
    bool m_Initialized = false;
};

class CActionVec2 : public CAction
{
    KELVO_DECLARE_CLASS(CActionVec2, CAction)

public:
    void ApplyProgress(double step, double progress) override;
    void ResetInitState() override { m_Initialized = false; }
    // Retargets at run time, without change notification.
    virtual void SetTarget(const vec2& target) { m_Target = target; }

protected:
    // Writes weight x target + (1 - weight) x initial.
    void ApplyWeight(double weight);

private:
    vec2 m_Target;
    bool m_RelativeMove = false;
    vec2 m_Initial;
    bool m_Initialized = false;
};

// Starts fast and eases into the target.
class CActionVec2Sin : public CActionVec2
{
    KELVO_DECLARE_CLASS(CActionVec2Sin, CActionVec2)

public:
    void ApplyProgress(double step, double progress) override;
};

class CActionVec3 : public CAction
{
    KELVO_DECLARE_CLASS(CActionVec3, CAction)

public:
    void ApplyProgress(double step, double progress) override;

private:
    vec3 m_Target;
    vec3 m_Initial;
    bool m_Initialized = false;
};

class CActionFloat : public CAction
{
    KELVO_DECLARE_CLASS(CActionFloat, CAction)

public:
    void ApplyProgress(double step, double progress) override;
    void ResetInitState() override { m_Initialized = false; }
    // Retargets at run time, without change notification.
    virtual void SetTarget(float target) { m_Target = target; }

private:
    float m_Target = 0.0f;
    float m_Initial = 0.0f;
    bool m_Initialized = false;
};

// Writes its state from half way on; accepts int properties too.
class CActionBool : public CAction
{
    KELVO_DECLARE_CLASS(CActionBool, CAction)

public:
    void ApplyProgress(double step, double progress) override;

private:
    bool m_Target = false;
    bool m_Initial = false;
    bool m_Initialized = false;
};

class CActionQuaternion : public CAction
{
    KELVO_DECLARE_CLASS(CActionQuaternion, CAction)

public:
    void ApplyProgress(double step, double progress) override;

private:
    quaternion m_Target;
    quaternion m_Initial;
    bool m_Initialized = false;
};

} // namespace Kelvo
