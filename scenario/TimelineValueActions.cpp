#include "scenario/TimelineValueActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "scenario/TrackValues.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CActionColor, 0)
KELVO_REGISTER_CLASS(CActionVec2, 0)
KELVO_REGISTER_CLASS(CActionVec2Sin, 0)
KELVO_REGISTER_CLASS(CActionVec3, 0)
KELVO_REGISTER_CLASS(CActionFloat, 0)
KELVO_REGISTER_CLASS(CActionBool, 0)
KELVO_REGISTER_CLASS(CActionQuaternion, 0)

namespace {

// The captured initial value and its mark: kept in saves, hidden from editing.
constexpr uint32_t kCapturedFieldFlags = 0xC01;

// Half a turn's quarter as a float.
constexpr float kHalfPi = 1.5707964f;

// Reads the property into the initial value on the first write; true then.
template <class T>
bool Capture(const IProperty& property, T& initial, bool& initialized)
{
    if (initialized)
        return false;
    ReadPropertyValue(property, initial);
    initialized = true;
    return true;
}

// weight x target + (1 - weight) x initial, each product rounded to float.
float Mix(float target, float initial, double weight)
{
    return static_cast<float>(weight * target) + static_cast<float>((1.0 - weight) * initial);
}
vec2 Mix(const vec2& target, const vec2& initial, double weight)
{
    return {Mix(target.x, initial.x, weight), Mix(target.y, initial.y, weight)};
}
vec3 Mix(const vec3& target, const vec3& initial, double weight)
{
    return {Mix(target.x, initial.x, weight), Mix(target.y, initial.y, weight), Mix(target.z, initial.z, weight)};
}
color Mix(const color& target, const color& initial, double weight)
{
    return {Mix(target.r, initial.r, weight), Mix(target.g, initial.g, weight), Mix(target.b, initial.b, weight),
            Mix(target.a, initial.a, weight)};
}

// Moves the property from the captured initial value towards the target.
template <class T>
void WriteMix(const std::shared_ptr<IProperty>& property, const T& target, T& initial, bool& initialized,
              double weight)
{
    if (!property)
        return;
    Capture(*property, initial, initialized);
    WritePropertyValue(*property, Mix(target, initial, weight));
}

} // namespace

bool CActionColor::DeclareClass(CClassDeclaration<CActionColor>& c)
{
    using C = CActionColor;
    c.Field<&C::m_Target>("Color").Describe(
        "Target color value to be set by the action. Select the color value from the pallete or edit the "
        "primaries directly.");
    c.Field<&C::m_Initial>("Start Color").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    return true;
}

void CActionColor::ApplyProgress(double, double progress)
{
    WriteMix(WritableProperty(TRACK_VALUE_COLOR), m_Target, m_Initial, m_Initialized, progress);
}

bool CActionVec2::DeclareClass(CClassDeclaration<CActionVec2>& c)
{
    using C = CActionVec2;
    c.Field<&C::m_Target>("Position").Describe("Target position to be set by the action.");
    c.Field<&C::m_RelativeMove>("Relative Move").Describe("Relative translation to be set by the action.");
    c.Field<&C::m_Initial>("StartPosition").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    c.Function("ResetInitState", &C::ResetInitState);
    return true;
}

void CActionVec2::ApplyProgress(double, double progress)
{
    ApplyWeight(progress);
}

void CActionVec2::ApplyWeight(double weight)
{
    std::shared_ptr<IProperty> property = WritableProperty(TRACK_VALUE_VEC2);
    if (!property)
        return;
    // A relative target becomes absolute once the start is known.
    if (Capture(*property, m_Initial, m_Initialized) && m_RelativeMove)
        m_Target = m_Target + m_Initial;
    property->SetVec2(Mix(m_Target, m_Initial, weight));
}

bool CActionVec2Sin::DeclareClass(CClassDeclaration<CActionVec2Sin>&)
{
    return true;
}

void CActionVec2Sin::ApplyProgress(double, double progress)
{
    ApplyWeight(std::sin(static_cast<float>(progress) * kHalfPi));
}

bool CActionVec3::DeclareClass(CClassDeclaration<CActionVec3>& c)
{
    using C = CActionVec3;
    c.Field<&C::m_Target>("Position").Describe("Target values to be set by the action.");
    c.Field<&C::m_Initial>("StartPosition").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    return true;
}

void CActionVec3::ApplyProgress(double, double progress)
{
    WriteMix(WritableProperty(TRACK_VALUE_VEC3), m_Target, m_Initial, m_Initialized, progress);
}

bool CActionFloat::DeclareClass(CClassDeclaration<CActionFloat>& c)
{
    using C = CActionFloat;
    c.Field<&C::m_Target>("Position").Describe("Target value to be set by the action.");
    c.Field<&C::m_Initial>("StartPosition").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    return true;
}

void CActionFloat::ApplyProgress(double, double progress)
{
    WriteMix(WritableProperty(TRACK_VALUE_FLOAT), m_Target, m_Initial, m_Initialized, progress);
}

bool CActionBool::DeclareClass(CClassDeclaration<CActionBool>& c)
{
    using C = CActionBool;
    c.Field<&C::m_Target>("State").Describe("Target state to be set by the action.");
    c.Field<&C::m_Initial>("StartPosition").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    return true;
}

void CActionBool::ApplyProgress(double, double progress)
{
    std::shared_ptr<IProperty> property = WritableProperty(TRACK_VALUE_BOOL, TRACK_VALUE_INT);
    if (!property)
        return;
    Capture(*property, m_Initial, m_Initialized);
    if (progress < 0.5)
        return;
    if (GetPropertyValueKind(*property) == TRACK_VALUE_INT)
        property->SetInt(m_Target ? 1 : 0);
    else
        property->SetBool(m_Target);
}

bool CActionQuaternion::DeclareClass(CClassDeclaration<CActionQuaternion>& c)
{
    using C = CActionQuaternion;
    c.Field<&C::m_Target>("Rotation").Describe("Target rotation in degrees to be set by the action.");
    c.Field<&C::m_Initial>("StartPosition").Flags(kCapturedFieldFlags);
    c.Field<&C::m_Initialized>("Initialized").Flags(kCapturedFieldFlags);
    return true;
}

void CActionQuaternion::ApplyProgress(double, double progress)
{
    std::shared_ptr<IProperty> property = WritableProperty(TRACK_VALUE_QUATERNION);
    if (!property)
        return;
    Capture(*property, m_Initial, m_Initialized);
    property->SetQuaternion(quaternion::Slerp(m_Initial, m_Target, static_cast<float>(progress)));
}

} // namespace Kelvo
