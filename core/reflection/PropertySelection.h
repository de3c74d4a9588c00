// One field over several selected objects: it gathers the field's property
// of each object, shows the first one's value and writes every one.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/reflection/Property.h"

namespace Kelvo {

class CPropertySelection : public IProperty
{
public:
    // Empty properties are not gathered.
    void Gather(const std::shared_ptr<IProperty>& property);
    void SetDeclaringClass(const std::shared_ptr<CClassTypeInfo>& type) { m_DeclaringClass = type; }
    // The class that declares the field; empty when it was never recorded or is gone.
    std::shared_ptr<CClassTypeInfo> GetDeclaringClass() const { return m_DeclaringClass.lock(); }

    std::shared_ptr<CRttiClass> GetObject() const override { return {}; }
    int GetSubPropertyCount() const override { return static_cast<int>(m_Properties.size()); }
    std::shared_ptr<IProperty> GetSubProperty(int index) const override;
    const std::string& GetName() const override;
    uint32_t GetEditType() const override;
    const std::string& GetCategory() const override;
    const std::string& GetGroup() const override;
    const std::string& GetObjectClassName() const override;
    const std::string& GetDescription() const override;
    std::string GetFullName() const override;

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
    void SetCString(const char* value) override;
    void SetDouble(double value) override;
    void SetFloat(float value) override;
    void SetInt(int32_t value) override;
    void SetBool(bool value) override;
    // Only the first object takes a variant.
    bool SetVariant(const std::shared_ptr<ICastInterface>& variant) override;

    // Element editing is not offered over a selection.
    bool GetElementId(int, MESK_GUID&) const override { return false; }
    bool GetElement(int, void*, int) const override { return false; }
    bool GetElementText(int index, std::string& out) const override;
    bool SetElementId(int, const MESK_GUID&) override { return false; }
    bool SetElement(int, const void*, int) override { return false; }
    bool SetElementText(int index, const std::string& text) override;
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
    std::shared_ptr<IVariant> GetValue() const override;
    void NotifyChanged() override;
    // -1 without a gathered property.
    int GetElementCount() const override;
    bool SetText(const std::string& text) override;
    int32_t GetIntValue() const override;
    float GetFloatValue() const override;
    double GetDoubleValue() const override;
    bool GetBoolValue() const override;
    std::string GetText() const override;
    const MESK_GUID& GetIdValue() const override;
    vec2 GetVec2Value() const override;
    vec3 GetVec3Value() const override;
    quaternion& GetQuaternionValue(quaternion& buffer) const override;
    color GetColorValue() const override;
    bool IsFlag1() const override;
    // The objects do not all hold the same value (one that is gone never does).
    bool HasMixedValues() const override;
    bool HasValueList() const override;
    std::shared_ptr<const ValueList> GetValueList() const override;
    void ChooseFromValueList(int index) override;
    uint8_t GetPrecision() const override;
    float GetStep() const override;
    float GetDisplayScale() const override;
    const std::string& GetFileFilter() const override;
    // Every object holds its default.
    bool IsDefault() const override;
    const std::string& GetExtraText() const override;
    bool AcceptsType(const std::shared_ptr<CClassTypeInfo>& type) const override;
    std::shared_ptr<CClassTypeInfo> GetTargetType() const override;
    // Passed on to every gathered property.
    void SetSuppressed(bool suppressed) override { Every(&IProperty::SetSuppressed, suppressed); }

private:
    // The first gathered property's answer, or the fallback without one.
    template <class R, class... A>
    R First(R (IProperty::*operation)(A...) const, std::type_identity_t<R> fallback,
            std::type_identity_t<A>... arguments) const
    {
        return m_Properties.empty() ? fallback : (m_Properties.front().get()->*operation)(arguments...);
    }
    template <class... A>
    void Every(void (IProperty::*operation)(A...), std::type_identity_t<A>... arguments)
    {
        for (const auto& property : m_Properties)
            (property.get()->*operation)(arguments...);
    }

    std::vector<std::shared_ptr<IProperty>> m_Properties;
    std::weak_ptr<CClassTypeInfo> m_DeclaringClass;
};

} // namespace Kelvo
