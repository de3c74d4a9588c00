// A key: a time on the track's timeline, the blend mode that fills the
// stretch to the next key, and (in the subclasses) one value.
#pragma once

#include "scenario/ActionKey.h"
#include "scenario/TrackValues.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IProperty;

class CKey : public CActionKey
{
    KELVO_DECLARE_CLASS(CKey, CActionKey)

public:
    bool IsKey() const override { return true; }
    float GetTimeOffset() const override { return m_TimeOffset; }
    // Stores and notifies only a new time, so the track re-sorts once.
    void SetTimeOffset(float seconds) override;

    // No range check: any number is kept.
    virtual void SetBlendMode(int mode) { m_BlendMode = mode; }
    virtual int GetBlendMode() const { return m_BlendMode; }
    // Copies the property's current value into the key.
    virtual void ReadFromProperty(const std::shared_ptr<IProperty>&) {}

    // True and out set only in the class of that value type.
    virtual bool GetValueString(std::string&) const { return false; }
    virtual bool GetValueVec3(vec3&) const { return false; }
    virtual bool GetValueVec2(vec2&) const { return false; }
    virtual bool GetValueColor(color&) const { return false; }
    virtual bool GetValueBool(bool&) const { return false; }
    virtual bool GetValueFloat(float&) const { return false; }

    virtual void ApplyToProperty(const std::shared_ptr<IProperty>&) {}
    virtual float GetFloatValue() const { return 0.0f; }
    virtual bool GetBoolValue() const { return false; }
    // The value in the class of that type; elsewhere one shared default.
    virtual const color& GetColorRef() const;
    virtual const quaternion& GetQuaternionRef() const;
    virtual const std::string& GetStringRef() const;
    virtual const vec2& GetVec2Ref() const;
    virtual const vec3& GetVec3Ref() const;
    virtual bool HasSameValue(const std::shared_ptr<CKey>&) const { return false; }

    // Sets the property to the spline through the neighbours (blend mode 3,
    // a key other than the last), else to ApplyInterpolated towards the next key.
    virtual void ApplyFromKeyList(const std::shared_ptr<IProperty>&, const std::vector<std::shared_ptr<CKey>>&, int,
                                  double)
    {
    }
    // This key's value, blended towards the next one by modes 1 and 2.
    virtual void ApplyInterpolated(const std::shared_ptr<IProperty>&, const std::shared_ptr<CKey>&, double) {}

    // The typed getters by overload, for code written once for every type.
    bool GetValue(float& out) const { return GetValueFloat(out); }
    bool GetValue(bool& out) const { return GetValueBool(out); }
    bool GetValue(std::string& out) const { return GetValueString(out); }
    bool GetValue(vec2& out) const { return GetValueVec2(out); }
    bool GetValue(vec3& out) const { return GetValueVec3(out); }
    bool GetValue(color& out) const { return GetValueColor(out); }

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    // A key another object refers to and writes into stays an object: packing
    // its track would remove it and leave that reference pointing at nothing.
    void KeepAsObject() { m_KeptAsObject = true; }
    bool IsKeptAsObject() const { return m_KeptAsObject; }

private:
    float m_TimeOffset = 0.0f;
    int32_t m_BlendMode = BLEND_LINEAR;
    bool m_KeptAsObject = false;
};

} // namespace Kelvo
