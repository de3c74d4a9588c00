#include "core/reflection/PropertySelection.h"

#include "core/reflection/GuidUtils.h"
#include "core/reflection/NullImplClass.h"
#include "core/reflection/Variant.h"

namespace Kelvo {
namespace {

const std::string& EmptyText()
{
    return GetSharedEmptyString();
}

} // namespace

void CPropertySelection::Gather(const std::shared_ptr<IProperty>& property)
{
    if (property)
        m_Properties.push_back(property);
}

std::shared_ptr<IProperty> CPropertySelection::GetSubProperty(int index) const
{
    if (index < 0 || index >= GetSubPropertyCount())
        return {};
    return m_Properties[static_cast<size_t>(index)];
}

const std::string& CPropertySelection::GetName() const
{
    return First(&IProperty::GetName, EmptyText());
}

uint32_t CPropertySelection::GetEditType() const
{
    return First(&IProperty::GetEditType, 1u);
}

const std::string& CPropertySelection::GetCategory() const
{
    return First(&IProperty::GetCategory, EmptyText());
}

const std::string& CPropertySelection::GetGroup() const
{
    return First(&IProperty::GetGroup, EmptyText());
}

const std::string& CPropertySelection::GetObjectClassName() const
{
    static const std::string s_None;
    return First(&IProperty::GetObjectClassName, s_None);
}

const std::string& CPropertySelection::GetDescription() const
{
    return First(&IProperty::GetDescription, EmptyText());
}

std::string CPropertySelection::GetFullName() const
{
    return First(&IProperty::GetFullName, std::string());
}

// Reads of the first property leave the caller's value alone without one.
#define KELVO_READ_FIRST(Name, Type)                                                                                  \
    void CPropertySelection::Name(Type& out) const                                                                     \
    {                                                                                                                  \
        if (!m_Properties.empty())                                                                                     \
            m_Properties.front()->Name(out);                                                                           \
    }
KELVO_READ_FIRST(GetColor, color)
KELVO_READ_FIRST(GetQuaternion, quaternion)
KELVO_READ_FIRST(GetVec3, vec3)
KELVO_READ_FIRST(GetVec2, vec2)
KELVO_READ_FIRST(GetId, MESK_GUID)
KELVO_READ_FIRST(GetString, std::string)
KELVO_READ_FIRST(GetDouble, double)
KELVO_READ_FIRST(GetFloat, float)
KELVO_READ_FIRST(GetInt, int32_t)
KELVO_READ_FIRST(GetBool, bool)
#undef KELVO_READ_FIRST

void CPropertySelection::SetColor(const color& value)
{
    Every(&IProperty::SetColor, value);
}

void CPropertySelection::SetQuaternion(const quaternion& value)
{
    Every(&IProperty::SetQuaternion, value);
}

void CPropertySelection::SetVec3(const vec3& value)
{
    Every(&IProperty::SetVec3, value);
}

void CPropertySelection::SetVec2(const vec2& value)
{
    Every(&IProperty::SetVec2, value);
}

void CPropertySelection::SetId(const MESK_GUID& value)
{
    Every(&IProperty::SetId, value);
}

void CPropertySelection::SetString(const std::string& value)
{
    Every(&IProperty::SetString, value);
}

void CPropertySelection::SetCString(const char* value)
{
    SetString(value ? value : "");
}

void CPropertySelection::SetDouble(double value)
{
    Every(&IProperty::SetDouble, value);
}

void CPropertySelection::SetFloat(float value)
{
    Every(&IProperty::SetFloat, value);
}

void CPropertySelection::SetInt(int32_t value)
{
    Every(&IProperty::SetInt, value);
}

void CPropertySelection::SetBool(bool value)
{
    Every(&IProperty::SetBool, value);
}

bool CPropertySelection::SetVariant(const std::shared_ptr<ICastInterface>& variant)
{
    return !m_Properties.empty() && m_Properties.front()->SetVariant(variant);
}

bool CPropertySelection::GetElementText(int index, std::string& out) const
{
    return !m_Properties.empty() && m_Properties.front()->GetElementText(index, out);
}

bool CPropertySelection::SetElementText(int index, const std::string& text)
{
    return !m_Properties.empty() && m_Properties.front()->SetElementText(index, text);
}

bool CPropertySelection::IsFileName() const
{
    return First(&IProperty::IsFileName, false);
}

bool CPropertySelection::IsFontName() const
{
    return First(&IProperty::IsFontName, false);
}

bool CPropertySelection::IsString14() const
{
    return First(&IProperty::IsString14, false);
}

bool CPropertySelection::HasFlags(uint32_t mask) const
{
    return First(&IProperty::HasFlags, false, mask);
}

bool CPropertySelection::IsVector() const
{
    return First(&IProperty::IsVector, false);
}

uint32_t CPropertySelection::GetFlags() const
{
    return First(&IProperty::GetFlags, 0u);
}

int CPropertySelection::GetValueKind() const
{
    return First(&IProperty::GetValueKind, 0);
}

std::shared_ptr<CClassField> CPropertySelection::GetField() const
{
    return First(&IProperty::GetField, nullptr);
}

std::shared_ptr<IVariant> CPropertySelection::GetValue() const
{
    return First(&IProperty::GetValue, nullptr);
}

void CPropertySelection::NotifyChanged()
{
    Every(&IProperty::NotifyChanged);
}

int CPropertySelection::GetElementCount() const
{
    return First(&IProperty::GetElementCount, -1);
}

bool CPropertySelection::SetText(const std::string& text)
{
    for (const auto& property : m_Properties)
        property->SetText(text);
    return true;
}

int32_t CPropertySelection::GetIntValue() const
{
    return First(&IProperty::GetIntValue, 0);
}

float CPropertySelection::GetFloatValue() const
{
    return First(&IProperty::GetFloatValue, 0.0f);
}

double CPropertySelection::GetDoubleValue() const
{
    return First(&IProperty::GetDoubleValue, 0.0);
}

bool CPropertySelection::GetBoolValue() const
{
    return First(&IProperty::GetBoolValue, false);
}

std::string CPropertySelection::GetText() const
{
    return First(&IProperty::GetText, std::string());
}

const MESK_GUID& CPropertySelection::GetIdValue() const
{
    return First(&IProperty::GetIdValue, GetNullGuid());
}

vec2 CPropertySelection::GetVec2Value() const
{
    return First(&IProperty::GetVec2Value, vec2());
}

vec3 CPropertySelection::GetVec3Value() const
{
    return First(&IProperty::GetVec3Value, vec3());
}

quaternion& CPropertySelection::GetQuaternionValue(quaternion& buffer) const
{
    if (!m_Properties.empty())
        return m_Properties.front()->GetQuaternionValue(buffer);
    buffer = quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    return buffer;
}

color CPropertySelection::GetColorValue() const
{
    return First(&IProperty::GetColorValue, color(0.0f, 0.0f, 0.0f, 1.0f));
}

bool CPropertySelection::IsFlag1() const
{
    return First(&IProperty::IsFlag1, false);
}

bool CPropertySelection::HasMixedValues() const
{
    if (m_Properties.size() < 2)
        return false;
    auto* first = dynamic_cast<const cFieldPropertyBase*>(m_Properties.front().get());
    for (size_t i = 1; i < m_Properties.size(); ++i)
        if (!first || !first->IsEqual(*m_Properties[i]))
            return true;
    return false;
}

bool CPropertySelection::HasValueList() const
{
    for (const auto& property : m_Properties)
        if (property->HasValueList())
            return true;
    return false;
}

std::shared_ptr<const ValueList> CPropertySelection::GetValueList() const
{
    return First(&IProperty::GetValueList, nullptr);
}

void CPropertySelection::ChooseFromValueList(int index)
{
    Every(&IProperty::ChooseFromValueList, index);
}

uint8_t CPropertySelection::GetPrecision() const
{
    return First(&IProperty::GetPrecision, uint8_t(2));
}

float CPropertySelection::GetStep() const
{
    return First(&IProperty::GetStep, 0.1f);
}

float CPropertySelection::GetDisplayScale() const
{
    return First(&IProperty::GetDisplayScale, 1.0f);
}

const std::string& CPropertySelection::GetFileFilter() const
{
    return First(&IProperty::GetFileFilter, EmptyText());
}

bool CPropertySelection::IsDefault() const
{
    for (const auto& property : m_Properties)
        if (!property->IsDefault())
            return false;
    return true;
}

const std::string& CPropertySelection::GetExtraText() const
{
    return First(&IProperty::GetExtraText, EmptyText());
}

bool CPropertySelection::AcceptsType(const std::shared_ptr<CClassTypeInfo>& type) const
{
    return !m_Properties.empty() && m_Properties.front()->AcceptsType(type);
}

std::shared_ptr<CClassTypeInfo> CPropertySelection::GetTargetType() const
{
    return First(&IProperty::GetTargetType, nullptr);
}

} // namespace Kelvo
