// The keys that carry a value, one class per value type.
#pragma once

#include "scenario/Key.h"

namespace Kelvo {

// The operations every value key shares, written once over its value type.
#define KELVO_VALUE_KEY_OPERATIONS                                                                                 \
    void ReadFromProperty(const std::shared_ptr<IProperty>& property) override;                                   \
    void ApplyToProperty(const std::shared_ptr<IProperty>& property) override;                                    \
    bool HasSameValue(const std::shared_ptr<CKey>& other) const override;                                         \
    void ApplyFromKeyList(const std::shared_ptr<IProperty>& property, const std::vector<std::shared_ptr<CKey>>& keys, \
                          int index, double t) override;                                                          \
    void ApplyInterpolated(const std::shared_ptr<IProperty>& property, const std::shared_ptr<CKey>& next,         \
                           double t) override;

class CKeyColor : public CKey
{
    KELVO_DECLARE_CLASS(CKeyColor, CKey)

public:
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueColor(color& out) const override;
    const color& GetColorRef() const override { return m_Value; }

private:
    color m_Value;
};

class CKeyVec2 : public CKey
{
    KELVO_DECLARE_CLASS(CKeyVec2, CKey)

public:
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueVec2(vec2& out) const override;
    const vec2& GetVec2Ref() const override { return m_Value; }
    const vec2& GetValue() const { return m_Value; }
    // Stores and notifies only a new value.
    void SetValue(const vec2& value);

private:
    vec2 m_Value;
};

class CKeyVec3 : public CKey
{
    KELVO_DECLARE_CLASS(CKeyVec3, CKey)

public:
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueVec3(vec3& out) const override;
    const vec3& GetVec3Ref() const override { return m_Value; }

private:
    vec3 m_Value;
};

// The float family; the subclasses publish the value under their own field.
class CKeyBaseFloat : public CKey
{
    KELVO_DECLARE_CLASS(CKeyBaseFloat, CKey)

public:
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueFloat(float& out) const override;
    float GetFloatValue() const override { return m_Value; }

protected:
    float m_Value = 0.0f;
};

class CKeyFloat : public CKeyBaseFloat
{
    KELVO_DECLARE_CLASS(CKeyFloat, CKeyBaseFloat)

public:
    void ReadFromProperty(const std::shared_ptr<IProperty>& property) override;
};

// Degrees.
class CKeyAngle : public CKeyBaseFloat
{
    KELVO_DECLARE_CLASS(CKeyAngle, CKeyBaseFloat)

public:
    void ReadFromProperty(const std::shared_ptr<IProperty>& property) override;
};

class CKeyBool : public CKey
{
    KELVO_DECLARE_CLASS(CKeyBool, CKey)

public:
    // Such a key is made holding (PreloadResources), so holding is also its
    // class default and a map leaves out exactly that mode.
    CKeyBool() { CKey::SetBlendMode(BLEND_HOLD); }
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueBool(bool& out) const override;
    bool GetBoolValue() const override { return m_Value; }
    // A new key from the map holds instead of blending.
    void PreloadResources(bool fromFile) override;
    // In an editor map the blend mode is asked to stay fixed.
    void LockBlendMode();

private:
    bool m_Value = false;
};

class CKeyQuaternion : public CKey
{
    KELVO_DECLARE_CLASS(CKeyQuaternion, CKey)

public:
    KELVO_VALUE_KEY_OPERATIONS
    const quaternion& GetQuaternionRef() const override { return m_Value; }

private:
    quaternion m_Value;
};

class CKeyString : public CKey
{
    KELVO_DECLARE_CLASS(CKeyString, CKey)

public:
    // Such a key is made holding (PreloadResources), so holding is also its
    // class default and a map leaves out exactly that mode.
    CKeyString() { CKey::SetBlendMode(BLEND_HOLD); }
    KELVO_VALUE_KEY_OPERATIONS
    bool GetValueString(std::string& out) const override;
    const std::string& GetStringRef() const override { return m_Value; }
    // A new key from the map holds instead of blending.
    void PreloadResources(bool fromFile) override;

private:
    std::string m_Value;
};

#undef KELVO_VALUE_KEY_OPERATIONS

} // namespace Kelvo
