#include "scenario/ValueKeys.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"

#include <type_traits>

namespace Kelvo {

KELVO_REGISTER_CLASS(CKeyColor, 0)
KELVO_REGISTER_CLASS(CKeyVec2, 0)
KELVO_REGISTER_CLASS(CKeyVec3, 0)
KELVO_REGISTER_CLASS(CKeyBaseFloat, 0)
KELVO_REGISTER_CLASS(CKeyFloat, 0)
KELVO_REGISTER_CLASS(CKeyAngle, 0)
KELVO_REGISTER_CLASS(CKeyBool, 0)
KELVO_REGISTER_CLASS(CKeyQuaternion, 0)
KELVO_REGISTER_CLASS(CKeyString, 0)

namespace {

constexpr const char* kTargetValueText = "Target value to be set at this keyframe.";

// Any key's value of the type, through the accessors every key answers.
template <class T>
T ValueOf(const CKey& key)
{
    if constexpr (std::is_same_v<T, float>)
        return key.GetFloatValue();
    else if constexpr (std::is_same_v<T, bool>)
        return key.GetBoolValue();
    else if constexpr (std::is_same_v<T, color>)
        return key.GetColorRef();
    else if constexpr (std::is_same_v<T, quaternion>)
        return key.GetQuaternionRef();
    else if constexpr (std::is_same_v<T, std::string>)
        return key.GetStringRef();
    else if constexpr (std::is_same_v<T, vec2>)
        return key.GetVec2Ref();
    else
        return key.GetVec3Ref();
}

// Whether the key holds a value of the type at all.
template <class T>
bool HoldsType(const CKey& key)
{
    if constexpr (std::is_same_v<T, quaternion>) {
        return dynamic_cast<const CKeyQuaternion*>(&key) != nullptr;
    } else {
        T value{};
        return key.GetValue(value);
    }
}

template <class T>
bool ReadChanged(const std::shared_ptr<IProperty>& property, T& value)
{
    if (!property)
        return false;
    T read = value;
    ReadPropertyValue(*property, read);
    if (read == value)
        return false;
    value = read;
    return true;
}

template <class T>
void WriteTo(const std::shared_ptr<IProperty>& property, const T& value)
{
    if (property)
        WritePropertyValue(*property, value);
}

template <class T>
bool SameValue(const T& value, const std::shared_ptr<CKey>& other)
{
    return other && HoldsType<T>(*other) && ValueOf<T>(*other) == value;
}

template <class T>
T Interpolated(const T& value, int mode, const std::shared_ptr<CKey>& next, double t)
{
    if (!next)
        return value;
    const float blend = static_cast<float>(t);
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else {
        if (mode == BLEND_SWITCH_HALF_WAY && t >= 0.5)
            return ValueOf<T>(*next);
        if constexpr (std::is_same_v<T, quaternion>) {
            if (mode == BLEND_LINEAR)
                return quaternion::Slerp(value, ValueOf<T>(*next), blend);
        } else if constexpr (!std::is_same_v<T, std::string>) {
            if (mode == BLEND_LINEAR)
                return LerpValue(value, ValueOf<T>(*next), blend);
        }
        return value;
    }
}

template <class T>
void ApplyFromList(CKey& self, const T& value, const std::shared_ptr<IProperty>& property,
                   const std::vector<std::shared_ptr<CKey>>& keys, int index, double t)
{
    const int n = static_cast<int>(keys.size());
    constexpr bool kStepped = std::is_same_v<T, bool> || std::is_same_v<T, std::string>;
    if constexpr (!kStepped) {
        if (self.GetBlendMode() == BLEND_SPLINE && index >= 0 && index < n - 1) {
            auto at = [&](int i) { return keys[i] ? ValueOf<T>(*keys[i]) : ZeroTrackValue<T>(); };
            const T before = index > 0 ? at(index - 1) : value;
            const T next = at(index + 1);
            const T after = index < n - 2 ? at(index + 2) : next;
            const float blend = static_cast<float>(t);
            if constexpr (std::is_same_v<T, quaternion>)
                WriteTo(property, quaternion::Slerp(quaternion::Slerp(before, after, blend),
                                                    quaternion::Slerp(value, next, blend),
                                                    2.0f * blend * (1.0f - blend)));
            else
                WriteTo(property, CatmullRomValue(before, value, next, after, blend));
            return;
        }
    }
    self.ApplyInterpolated(property, index >= 0 && index + 1 < n ? keys[index + 1] : nullptr, t);
}

} // namespace

// The shared operations of one value key class over its member m_Value.
#define KELVO_VALUE_KEY_DEFINITIONS(ClassName, Type)                                                               \
    void ClassName::ReadFromProperty(const std::shared_ptr<IProperty>& property)                                  \
    {                                                                                                             \
        if (ReadChanged(property, m_Value))                                                                       \
            NotifyPropertyChanged(FieldOf<&ClassName::m_Value>());                                                 \
    }                                                                                                             \
    void ClassName::ApplyToProperty(const std::shared_ptr<IProperty>& property)                                   \
    {                                                                                                             \
        WriteTo(property, m_Value);                                                                               \
    }                                                                                                             \
    bool ClassName::HasSameValue(const std::shared_ptr<CKey>& other) const                                        \
    {                                                                                                             \
        return SameValue<Type>(m_Value, other);                                                                   \
    }                                                                                                             \
    void ClassName::ApplyFromKeyList(const std::shared_ptr<IProperty>& property,                                  \
                                     const std::vector<std::shared_ptr<CKey>>& keys, int index, double t)         \
    {                                                                                                             \
        ApplyFromList<Type>(*this, m_Value, property, keys, index, t);                                            \
    }                                                                                                             \
    void ClassName::ApplyInterpolated(const std::shared_ptr<IProperty>& property,                                 \
                                      const std::shared_ptr<CKey>& next, double t)                                \
    {                                                                                                             \
        WriteTo(property, Interpolated<Type>(m_Value, GetBlendMode(), next, t));                                  \
    }

KELVO_VALUE_KEY_DEFINITIONS(CKeyColor, color)
KELVO_VALUE_KEY_DEFINITIONS(CKeyVec2, vec2)
KELVO_VALUE_KEY_DEFINITIONS(CKeyVec3, vec3)
KELVO_VALUE_KEY_DEFINITIONS(CKeyBool, bool)
KELVO_VALUE_KEY_DEFINITIONS(CKeyQuaternion, quaternion)
KELVO_VALUE_KEY_DEFINITIONS(CKeyString, std::string)

#undef KELVO_VALUE_KEY_DEFINITIONS

bool CKeyColor::DeclareClass(CClassDeclaration<CKeyColor>& c)
{
    c.Field<&CKeyColor::m_Value>("Color").Describe(
        "Target color value to be set at this keyframe. Select the color value from the pallete or edit the "
        "primaries directly.");
    return true;
}

bool CKeyColor::GetValueColor(color& out) const
{
    out = m_Value;
    return true;
}

bool CKeyVec2::DeclareClass(CClassDeclaration<CKeyVec2>& c)
{
    c.Field<&CKeyVec2::m_Value>("Position").Describe(kTargetValueText);
    return true;
}

bool CKeyVec2::GetValueVec2(vec2& out) const
{
    out = m_Value;
    return true;
}

void CKeyVec2::SetValue(const vec2& value)
{
    if (value == m_Value)
        return;
    m_Value = value;
    NotifyPropertyChanged(FieldOf<&CKeyVec2::m_Value>());
}

bool CKeyVec3::DeclareClass(CClassDeclaration<CKeyVec3>& c)
{
    c.Field<&CKeyVec3::m_Value>("Position").Describe(kTargetValueText);
    return true;
}

bool CKeyVec3::GetValueVec3(vec3& out) const
{
    out = m_Value;
    return true;
}

bool CKeyBaseFloat::DeclareClass(CClassDeclaration<CKeyBaseFloat>&)
{
    return true;
}

// The base has no field of its own to notify: it stores without comparing.
void CKeyBaseFloat::ReadFromProperty(const std::shared_ptr<IProperty>& property)
{
    if (property)
        ReadPropertyValue(*property, m_Value);
}

void CKeyBaseFloat::ApplyToProperty(const std::shared_ptr<IProperty>& property)
{
    WriteTo(property, m_Value);
}

bool CKeyBaseFloat::HasSameValue(const std::shared_ptr<CKey>& other) const
{
    return SameValue<float>(m_Value, other);
}

void CKeyBaseFloat::ApplyFromKeyList(const std::shared_ptr<IProperty>& property,
                                     const std::vector<std::shared_ptr<CKey>>& keys, int index, double t)
{
    ApplyFromList<float>(*this, m_Value, property, keys, index, t);
}

void CKeyBaseFloat::ApplyInterpolated(const std::shared_ptr<IProperty>& property, const std::shared_ptr<CKey>& next,
                                      double t)
{
    WriteTo(property, Interpolated<float>(m_Value, GetBlendMode(), next, t));
}

bool CKeyBaseFloat::GetValueFloat(float& out) const
{
    out = m_Value;
    return true;
}

bool CKeyFloat::DeclareClass(CClassDeclaration<CKeyFloat>& c)
{
    c.Field<&CKeyFloat::m_Value>("Position").Describe(kTargetValueText);
    return true;
}

void CKeyFloat::ReadFromProperty(const std::shared_ptr<IProperty>& property)
{
    if (ReadChanged(property, m_Value))
        NotifyPropertyChanged(FieldOf<&CKeyFloat::m_Value>());
}

bool CKeyAngle::DeclareClass(CClassDeclaration<CKeyAngle>& c)
{
    c.Field<&CKeyAngle::m_Value>("Position")
        .Precision(2)
        .Step(1.0f)
        .Flags(FIELD_FLAG_DEGREES)
        .Describe("Target rotation in degrees to be set at this keyframe.");
    return true;
}

void CKeyAngle::ReadFromProperty(const std::shared_ptr<IProperty>& property)
{
    if (ReadChanged(property, m_Value))
        NotifyPropertyChanged(FieldOf<&CKeyAngle::m_Value>());
}

bool CKeyBool::DeclareClass(CClassDeclaration<CKeyBool>& c)
{
    c.Field<&CKeyBool::m_Value>("State").Describe("Target state to be set at this keyframe.");
    return true;
}

bool CKeyBool::GetValueBool(bool& out) const
{
    out = m_Value;
    return true;
}

void CKeyBool::PreloadResources(bool fromFile)
{
    CKey::PreloadResources(fromFile);
    SetBlendMode(BLEND_HOLD);
    if (!fromFile)
        LockBlendMode();
}

void CKeyBool::LockBlendMode()
{
    // The property classes accept the request and change nothing, so only
    // the look-up remains.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        FindProperty("Blend Mode", "");
}

bool CKeyQuaternion::DeclareClass(CClassDeclaration<CKeyQuaternion>& c)
{
    c.Field<&CKeyQuaternion::m_Value>("Rotation").Describe("Target rotation in degrees to be set at this keyframe.");
    return true;
}

bool CKeyString::DeclareClass(CClassDeclaration<CKeyString>& c)
{
    c.Field<&CKeyString::m_Value>("State").Describe("State to be set at this keyframe.");
    return true;
}

bool CKeyString::GetValueString(std::string& out) const
{
    out = m_Value;
    return true;
}

void CKeyString::PreloadResources(bool fromFile)
{
    CKey::PreloadResources(fromFile);
    SetBlendMode(BLEND_HOLD);
}

} // namespace Kelvo
