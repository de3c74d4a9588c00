// Property objects: one declared field bound to one object, through which
// code that does not know the class reads and writes the field. Properties
// hold only weak references, and every real change is reported to the
// object after the write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MathTypes.h"
#include "core/reflection/MeskGuid.h"

namespace Kelvo {

class CClassField;
class CClassTypeInfo;
class CRttiClass;
class ICastInterface;
class IVariant;

using ValueList = std::vector<std::string>;

class IProperty
{
public:
    virtual ~IProperty() = default;

    // Identity and description.
    virtual std::shared_ptr<CRttiClass> GetObject() const = 0;
    virtual int GetSubPropertyCount() const = 0;
    virtual std::shared_ptr<IProperty> GetSubProperty(int index) const = 0;
    virtual const std::string& GetName() const = 0;
    virtual uint32_t GetEditType() const = 0;
    virtual const std::string& GetCategory() const = 0;
    virtual const std::string& GetGroup() const = 0;
    virtual const std::string& GetObjectClassName() const = 0;
    virtual const std::string& GetDescription() const = 0;
    virtual std::string GetFullName() const = 0;

    // Typed reads into the caller's variable; it is left alone when the
    // value does not convert.
    virtual void GetColor(color& out) const = 0;
    virtual void GetQuaternion(quaternion& out) const = 0;
    virtual void GetVec3(vec3& out) const = 0;
    virtual void GetVec2(vec2& out) const = 0;
    virtual void GetId(MESK_GUID& out) const = 0;
    virtual void GetString(std::string& out) const = 0;
    virtual void GetDouble(double& out) const = 0;
    virtual void GetFloat(float& out) const = 0;
    virtual void GetInt(int32_t& out) const = 0;
    virtual void GetBool(bool& out) const = 0;

    // Typed writes.
    virtual void SetColor(const color& value) = 0;
    virtual void SetQuaternion(const quaternion& value) = 0;
    virtual void SetVec3(const vec3& value) = 0;
    virtual void SetVec2(const vec2& value) = 0;
    virtual void SetId(const MESK_GUID& value) = 0;
    virtual void SetString(const std::string& value) = 0;
    virtual void SetCString(const char* value) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetFloat(float value) = 0;
    virtual void SetInt(int32_t value) = 0;
    virtual void SetBool(bool value) = 0;
    virtual bool SetVariant(const std::shared_ptr<ICastInterface>& variant) = 0;

    // Elements of list properties. Kind is a value type id (13: references,
    // passed as base_reference_ptr).
    virtual bool GetElementId(int index, MESK_GUID& out) const = 0;
    virtual bool GetElement(int index, void* out, int kind) const = 0;
    virtual bool GetElementText(int index, std::string& out) const = 0;
    virtual bool SetElementId(int index, const MESK_GUID& id) = 0;
    virtual bool SetElement(int index, const void* value, int kind) = 0;
    virtual bool SetElementText(int index, const std::string& text) = 0;
    virtual bool InsertElementId(int index, const MESK_GUID& id) = 0;
    virtual bool InsertElement(int index, const void* value, int kind) = 0;
    virtual bool InsertDefaultElement(int index) = 0;
    virtual bool RemoveElement(int index) = 0;
    virtual bool MoveElementDown(int index) = 0;
    virtual bool MoveElementUp(int index) = 0;
    virtual bool ResizeElements(int count) = 0;
    virtual bool RemoveLastElement() = 0;

    // Field attributes and convenience forms.
    virtual bool IsFileName() const = 0;
    virtual bool IsFontName() const = 0;
    virtual bool IsString14() const = 0;
    virtual bool HasFlags(uint32_t mask) const = 0;
    virtual bool IsVector() const = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual int GetValueKind() const = 0;
    virtual std::shared_ptr<CClassField> GetField() const = 0;
    // A variant holding a copy of the current value.
    virtual std::shared_ptr<IVariant> GetValue() const = 0;
    virtual void NotifyChanged() = 0;
    virtual int GetElementCount() const = 0;
    virtual bool SetText(const std::string& text) = 0;
    virtual int32_t GetIntValue() const = 0;
    virtual float GetFloatValue() const = 0;
    virtual double GetDoubleValue() const = 0;
    virtual bool GetBoolValue() const = 0;
    virtual std::string GetText() const = 0;
    // A buffer shared by all properties of this thread; the next call overwrites it.
    virtual const MESK_GUID& GetIdValue() const = 0;
    virtual vec2 GetVec2Value() const = 0;
    virtual vec3 GetVec3Value() const = 0;
    virtual quaternion& GetQuaternionValue(quaternion& buffer) const = 0;
    virtual color GetColorValue() const = 0;
    virtual bool IsFlag1() const = 0;
    virtual bool HasMixedValues() const = 0;
    virtual bool HasValueList() const = 0;
    virtual std::shared_ptr<const ValueList> GetValueList() const = 0;
    virtual void ChooseFromValueList(int index) = 0;
    virtual uint8_t GetPrecision() const = 0;
    virtual float GetStep() const = 0;
    // 57.32484 for angles kept in radians and shown in degrees, else 1.
    virtual float GetDisplayScale() const = 0;
    virtual const std::string& GetFileFilter() const = 0;
    virtual bool IsDefault() const = 0;
    virtual const std::string& GetExtraText() const = 0;
    // A reference field accepts objects of its target class and below.
    virtual bool AcceptsType(const std::shared_ptr<CClassTypeInfo>& type) const = 0;
    virtual std::shared_ptr<CClassTypeInfo> GetTargetType() const = 0;
    // An editor hint: the property does not apply to the object's current
    // settings. A property of one object has no view to tell and ignores it.
    virtual void SetSuppressed(bool suppressed) = 0;
};

// A field bound to an object; answers every operation, the element ones with "no".
class cFieldPropertyBase : public IProperty
{
public:
    cFieldPropertyBase(std::weak_ptr<CRttiClass> object, const std::shared_ptr<CClassField>& field);

    std::shared_ptr<CRttiClass> GetObject() const override;
    int GetSubPropertyCount() const override { return 0; }
    std::shared_ptr<IProperty> GetSubProperty(int) const override { return {}; }
    const std::string& GetName() const override;
    uint32_t GetEditType() const override;
    const std::string& GetCategory() const override;
    const std::string& GetGroup() const override;
    const std::string& GetObjectClassName() const override;
    const std::string& GetDescription() const override;
    std::string GetFullName() const override;

    void GetColor(color&) const override {}
    void GetQuaternion(quaternion&) const override {}
    void GetVec3(vec3&) const override {}
    void GetVec2(vec2&) const override {}
    void GetId(MESK_GUID&) const override {}
    void GetString(std::string&) const override {}
    void GetDouble(double&) const override {}
    void GetFloat(float&) const override {}
    void GetInt(int32_t&) const override {}
    void GetBool(bool&) const override {}

    void SetColor(const color&) override {}
    void SetQuaternion(const quaternion&) override {}
    void SetVec3(const vec3&) override {}
    void SetVec2(const vec2&) override {}
    void SetId(const MESK_GUID&) override {}
    void SetString(const std::string&) override {}
    void SetCString(const char* value) override;
    void SetDouble(double) override {}
    void SetFloat(float) override {}
    void SetInt(int32_t) override {}
    void SetBool(bool) override {}
    bool SetVariant(const std::shared_ptr<ICastInterface>&) override { return false; }

    bool GetElementId(int, MESK_GUID&) const override { return false; }
    bool GetElement(int, void*, int) const override { return false; }
    bool GetElementText(int, std::string&) const override { return false; }
    bool SetElementId(int, const MESK_GUID&) override { return false; }
    bool SetElement(int, const void*, int) override { return false; }
    bool SetElementText(int, const std::string&) override { return false; }
    bool InsertElementId(int, const MESK_GUID&) override { return false; }
    bool InsertElement(int, const void*, int) override { return false; }
    bool InsertDefaultElement(int) override { return false; }
    bool RemoveElement(int) override { return false; }
    bool MoveElementDown(int) override { return false; }
    bool MoveElementUp(int) override { return false; }
    bool ResizeElements(int) override { return false; }
    bool RemoveLastElement() override { return false; }

    bool IsFileName() const override;
    bool IsFontName() const override;
    bool IsString14() const override;
    bool HasFlags(uint32_t mask) const override;
    bool IsVector() const override;
    uint32_t GetFlags() const override;
    int GetValueKind() const override;
    std::shared_ptr<CClassField> GetField() const override;
    std::shared_ptr<IVariant> GetValue() const override { return {}; }
    void NotifyChanged() override;
    int GetElementCount() const override { return 0; }
    bool SetText(const std::string&) override { return false; }
    int32_t GetIntValue() const override;
    float GetFloatValue() const override;
    double GetDoubleValue() const override;
    bool GetBoolValue() const override;
    std::string GetText() const override { return {}; }
    const MESK_GUID& GetIdValue() const override;
    vec2 GetVec2Value() const override;
    vec3 GetVec3Value() const override;
    quaternion& GetQuaternionValue(quaternion& buffer) const override;
    color GetColorValue() const override;
    bool IsFlag1() const override;
    bool HasMixedValues() const override { return false; }
    bool HasValueList() const override { return GetValueListRaw() != nullptr; }
    std::shared_ptr<const ValueList> GetValueList() const override { return {}; }
    void ChooseFromValueList(int index) override;
    uint8_t GetPrecision() const override;
    float GetStep() const override;
    float GetDisplayScale() const override;
    const std::string& GetFileFilter() const override;
    bool IsDefault() const override;
    const std::string& GetExtraText() const override;
    bool AcceptsType(const std::shared_ptr<CClassTypeInfo>& type) const override;
    std::shared_ptr<CClassTypeInfo> GetTargetType() const override;
    void SetSuppressed(bool) override {}

    virtual bool GetValueText(std::string& out) const;
    virtual const ValueList* GetValueListRaw() const { return nullptr; }
    // The bound object still lives.
    virtual bool IsValid() const;
    // Both are field properties and the field holds equal values in both objects.
    virtual bool IsEqual(const IProperty& other) const;
    virtual void RemapIds(const GuidMap& map);
    virtual bool InsertElementText(int, const std::string&) { return false; }

protected:
    // The object and the field, or neither.
    struct SBound
    {
        std::shared_ptr<CRttiClass> Object;
        std::shared_ptr<CClassField> Field;
        explicit operator bool() const { return Object && Field; }
    };
    SBound Lock() const;
    // The qualifier that reference setters give the ids they parse.
    static uint32_t LayerValue(const CRttiClass& object);
    static void ReportChange(CRttiClass& object, const std::shared_ptr<CClassField>& field);

private:
    // Reads a typed value through the typed getter into a zeroed buffer.
    template <class T>
    T ValueOf(void (IProperty::*getter)(T&) const, T zero) const
    {
        (this->*getter)(zero);
        return zero;
    }

    std::weak_ptr<CRttiClass> m_Object;
    std::weak_ptr<CClassField> m_Field;
};

// A property over a simple field, reading and writing through a variant
// bound to the member.
class cFieldProperty : public cFieldPropertyBase
{
public:
    using cFieldPropertyBase::cFieldPropertyBase;

    void GetColor(color& out) const override;
    void GetQuaternion(quaternion& out) const override;
    void GetVec3(vec3& out) const override;
    void GetVec2(vec2& out) const override;
    void GetId(MESK_GUID& out) const override;
    void GetString(std::string& out) const override;
    void GetDouble(double& out) const override;
    void GetFloat(float& out) const override;
    void GetInt(int32_t& out) const override;
    void GetBool(bool& out) const override;

    void SetColor(const color& value) override;
    void SetQuaternion(const quaternion& value) override;
    void SetVec3(const vec3& value) override;
    void SetVec2(const vec2& value) override;
    void SetId(const MESK_GUID& value) override;
    void SetString(const std::string& value) override;
    void SetDouble(double value) override;
    void SetFloat(float value) override;
    void SetInt(int32_t value) override;
    void SetBool(bool value) override;
    bool SetVariant(const std::shared_ptr<ICastInterface>& variant) override;

    std::shared_ptr<IVariant> GetValue() const override;
    bool SetText(const std::string& text) override;
    std::string GetText() const override;

    // Writes unless the member already holds the value; reports a real change.
    bool SetFromVariant(ICastInterface* variant);

private:
    template <class T>
    void Read(bool (ICastInterface::*getter)(T*) const, T& out) const;
    template <class T>
    void Write(const T& value);
    // The variant over the member, bound at the first read: many properties
    // are only written, or only asked for their field.
    const std::shared_ptr<IVariant>& Variant(CRttiClass& object) const;

    mutable std::shared_ptr<IVariant> m_Variant;
};

// A property over a list field: the element operations.
class cVectorFieldProperty : public cFieldPropertyBase
{
public:
    using cFieldPropertyBase::cFieldPropertyBase;

    bool GetElementId(int index, MESK_GUID& out) const override;
    bool GetElement(int index, void* out, int kind) const override;
    bool GetElementText(int index, std::string& out) const override;
    bool SetElementId(int index, const MESK_GUID& id) override;
    bool SetElement(int index, const void* value, int kind) override;
    bool SetElementText(int index, const std::string& text) override;
    bool InsertElementId(int index, const MESK_GUID& id) override;
    bool InsertElement(int index, const void* value, int kind) override;
    bool InsertDefaultElement(int index) override;
    bool RemoveElement(int index) override;
    bool MoveElementDown(int index) override;
    bool MoveElementUp(int index) override;
    bool ResizeElements(int count) override;
    bool RemoveLastElement() override;
    int GetElementCount() const override;
    bool SetText(const std::string& text) override;
    std::string GetText() const override;
    bool InsertElementText(int index, const std::string& text) override;

private:
    // Runs a changing field operation and reports the change when it succeeded.
    template <class Operation>
    bool Change(Operation operation);
    bool KindMatches(const SBound& bound, int kind) const;
};

// A new property for the field of this object: a list property for list fields.
std::shared_ptr<IProperty> MakeFieldProperty(std::weak_ptr<CRttiClass> object,
                                             const std::shared_ptr<CClassField>& field);

} // namespace Kelvo
