#include "core/reflection/Property.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Reference.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/Variant.h"

namespace Kelvo {

namespace {

// 180 / 3.14 as the editor has always shown angles.
constexpr float kDegreesScale = 57.32484f;

bool IsStringWith(const CClassField& field, uint32_t flag)
{
    return field.GetValueTypeId() == TYPE_ID_STRING && (field.GetFlags() & flag) != 0;
}

} // namespace

std::shared_ptr<IProperty> MakeFieldProperty(std::weak_ptr<CRttiClass> object,
                                             const std::shared_ptr<CClassField>& field)
{
    if (!field)
        return {};
    if (field->IsVector())
        return std::make_shared<cVectorFieldProperty>(std::move(object), field);
    return std::make_shared<cFieldProperty>(std::move(object), field);
}

// cFieldPropertyBase

cFieldPropertyBase::cFieldPropertyBase(std::weak_ptr<CRttiClass> object, const std::shared_ptr<CClassField>& field)
    : m_Object(std::move(object)), m_Field(field)
{
}

cFieldPropertyBase::SBound cFieldPropertyBase::Lock() const
{
    SBound bound{m_Object.lock(), m_Field.lock()};
    if (!bound)
        return {};
    return bound;
}

uint32_t cFieldPropertyBase::LayerValue(const CRttiClass& object)
{
    return object.GetLayerValue();
}

void cFieldPropertyBase::ReportChange(CRttiClass& object, const std::shared_ptr<CClassField>& field)
{
    object.OnPropertyChanged(field);
}

std::shared_ptr<CRttiClass> cFieldPropertyBase::GetObject() const
{
    return m_Object.lock();
}

const std::string& cFieldPropertyBase::GetName() const
{
    auto field = m_Field.lock();
    return field ? field->GetName() : GetSharedEmptyString();
}

uint32_t cFieldPropertyBase::GetEditType() const
{
    auto field = m_Field.lock();
    return field ? field->GetEditType() : EDIT_TYPE_EVENT;
}

const std::string& cFieldPropertyBase::GetCategory() const
{
    auto field = m_Field.lock();
    return field ? field->GetCategory() : GetSharedEmptyString();
}

const std::string& cFieldPropertyBase::GetGroup() const
{
    auto field = m_Field.lock();
    return field ? field->GetGroup() : GetSharedEmptyString();
}

const std::string& cFieldPropertyBase::GetObjectClassName() const
{
    auto object = m_Object.lock();
    return object ? object->GetClassName() : GetSharedEmptyString();
}

const std::string& cFieldPropertyBase::GetDescription() const
{
    auto field = m_Field.lock();
    return field ? field->GetDescription() : GetSharedEmptyString();
}

std::string cFieldPropertyBase::GetFullName() const
{
    auto field = m_Field.lock();
    return field ? field->GetFullName() : std::string();
}

void cFieldPropertyBase::SetCString(const char* value)
{
    SetString(value ? value : "");
}

bool cFieldPropertyBase::IsFileName() const
{
    auto field = m_Field.lock();
    return field && IsStringWith(*field, FIELD_FLAG_FILE_NAME);
}

bool cFieldPropertyBase::IsFontName() const
{
    auto field = m_Field.lock();
    return field && IsStringWith(*field, FIELD_FLAG_FONT_NAME);
}

bool cFieldPropertyBase::IsString14() const
{
    auto field = m_Field.lock();
    return field && IsStringWith(*field, FIELD_FLAG_STRING_14);
}

bool cFieldPropertyBase::HasFlags(uint32_t mask) const
{
    return (GetFlags() & mask) != 0;
}

bool cFieldPropertyBase::IsVector() const
{
    auto field = m_Field.lock();
    return field && (field->GetDescriptor().Flags & DESCRIPTOR_VECTOR) != 0;
}

uint32_t cFieldPropertyBase::GetFlags() const
{
    auto field = m_Field.lock();
    return field ? field->GetFlags() : 0;
}

int cFieldPropertyBase::GetValueKind() const
{
    auto field = m_Field.lock();
    return field ? field->GetValueTypeId() : 0;
}

std::shared_ptr<CClassField> cFieldPropertyBase::GetField() const
{
    return m_Field.lock();
}

void cFieldPropertyBase::NotifyChanged()
{
    if (SBound bound = Lock())
        ReportChange(*bound.Object, bound.Field);
}

int32_t cFieldPropertyBase::GetIntValue() const
{
    return ValueOf<int32_t>(&IProperty::GetInt, 0);
}

float cFieldPropertyBase::GetFloatValue() const
{
    return ValueOf<float>(&IProperty::GetFloat, 0.0f);
}

double cFieldPropertyBase::GetDoubleValue() const
{
    return ValueOf<double>(&IProperty::GetDouble, 0.0);
}

bool cFieldPropertyBase::GetBoolValue() const
{
    return ValueOf<bool>(&IProperty::GetBool, false);
}

const MESK_GUID& cFieldPropertyBase::GetIdValue() const
{
    thread_local MESK_GUID s_Buffer;
    s_Buffer = MESK_GUID{};
    GetId(s_Buffer);
    return s_Buffer;
}

vec2 cFieldPropertyBase::GetVec2Value() const
{
    return ValueOf<vec2>(&IProperty::GetVec2, vec2());
}

vec3 cFieldPropertyBase::GetVec3Value() const
{
    return ValueOf<vec3>(&IProperty::GetVec3, vec3());
}

quaternion& cFieldPropertyBase::GetQuaternionValue(quaternion& buffer) const
{
    GetQuaternion(buffer);
    return buffer;
}

color cFieldPropertyBase::GetColorValue() const
{
    return ValueOf<color>(&IProperty::GetColor, color(0.0f, 0.0f, 0.0f, 0.0f));
}

bool cFieldPropertyBase::IsFlag1() const
{
    return HasFlags(FIELD_FLAG_MARKED);
}

void cFieldPropertyBase::ChooseFromValueList(int index)
{
    const ValueList* list = GetValueListRaw();
    if (list && index >= 0 && static_cast<size_t>(index) < list->size())
        SetCString((*list)[static_cast<size_t>(index)].c_str());
}

uint8_t cFieldPropertyBase::GetPrecision() const
{
    auto field = m_Field.lock();
    return field ? field->GetPrecision() : 0;
}

float cFieldPropertyBase::GetStep() const
{
    auto field = m_Field.lock();
    return field ? field->GetStep() : 1.0f;
}

float cFieldPropertyBase::GetDisplayScale() const
{
    return HasFlags(FIELD_FLAG_DEGREES) ? kDegreesScale : 1.0f;
}

const std::string& cFieldPropertyBase::GetFileFilter() const
{
    auto field = m_Field.lock();
    return field ? field->GetFileFilter() : GetSharedEmptyString();
}

bool cFieldPropertyBase::IsDefault() const
{
    SBound bound = Lock();
    return bound && bound.Field->IsDefault(bound.Object.get());
}

const std::string& cFieldPropertyBase::GetExtraText() const
{
    SBound bound = Lock();
    return bound ? bound.Field->GetExtraText() : GetSharedEmptyString();
}

bool cFieldPropertyBase::AcceptsType(const std::shared_ptr<CClassTypeInfo>& type) const
{
    auto target = GetTargetType();
    return target && type && type->IsDerivedFrom(target.get());
}

std::shared_ptr<CClassTypeInfo> cFieldPropertyBase::GetTargetType() const
{
    auto field = m_Field.lock();
    if (!field || field->GetValueTypeId() != TYPE_ID_REFERENCE)
        return {};
    auto type = field->GetValueType();
    if (!type || !type->IsClassType())
        return {};
    return std::static_pointer_cast<CClassTypeInfo>(type);
}

bool cFieldPropertyBase::GetValueText(std::string& out) const
{
    SBound bound = Lock();
    return bound && bound.Field->GetValueText(bound.Object.get(), out);
}

bool cFieldPropertyBase::IsValid() const
{
    return !m_Object.expired();
}

bool cFieldPropertyBase::IsEqual(const IProperty& other) const
{
    auto* otherField = dynamic_cast<const cFieldPropertyBase*>(&other);
    if (!otherField)
        return false;
    SBound mine = Lock();
    SBound theirs = otherField->Lock();
    return mine && theirs &&
           mine.Field->EqualsInObjects(mine.Object.get(), theirs.Field.get(), theirs.Object.get());
}

void cFieldPropertyBase::RemapIds(const GuidMap& map)
{
    if (SBound bound = Lock())
        bound.Field->RemapIds(bound.Object.get(), map);
}

// cFieldProperty

const std::shared_ptr<IVariant>& cFieldProperty::Variant(CRttiClass& object) const
{
    if (!m_Variant)
        if (std::shared_ptr<CClassField> field = GetField())
            m_Variant = field->CreateVariant(&object);
    return m_Variant;
}

template <class T>
void cFieldProperty::Read(bool (ICastInterface::*getter)(T*) const, T& out) const
{
    // The variant points into the object: it is read only while the object is held.
    auto object = GetObject();
    if (!object)
        return;
    if (const std::shared_ptr<IVariant>& variant = Variant(*object))
        (variant.get()->*getter)(&out);
}

template <class T>
void cFieldProperty::Write(const T& value)
{
    T copy = value;
    CVariantImpl<T> variant(&copy);
    SetFromVariant(&variant);
}

void cFieldProperty::GetColor(color& out) const { Read(&ICastInterface::GetColor, out); }
void cFieldProperty::GetQuaternion(quaternion& out) const { Read(&ICastInterface::GetQuaternion, out); }
void cFieldProperty::GetVec3(vec3& out) const { Read(&ICastInterface::GetVec3, out); }
void cFieldProperty::GetVec2(vec2& out) const { Read(&ICastInterface::GetVec2, out); }
void cFieldProperty::GetId(MESK_GUID& out) const { Read(&ICastInterface::GetGuid, out); }
void cFieldProperty::GetString(std::string& out) const { Read(&ICastInterface::GetString, out); }
void cFieldProperty::GetDouble(double& out) const { Read(&ICastInterface::GetDouble, out); }
void cFieldProperty::GetFloat(float& out) const { Read(&ICastInterface::GetFloat, out); }
void cFieldProperty::GetInt(int32_t& out) const { Read(&ICastInterface::GetInt, out); }
void cFieldProperty::GetBool(bool& out) const { Read(&ICastInterface::GetBool, out); }

void cFieldProperty::SetColor(const color& value) { Write(value); }
void cFieldProperty::SetQuaternion(const quaternion& value) { Write(value); }
void cFieldProperty::SetVec3(const vec3& value) { Write(value); }
void cFieldProperty::SetVec2(const vec2& value) { Write(value); }
void cFieldProperty::SetId(const MESK_GUID& value) { Write(value); }
void cFieldProperty::SetString(const std::string& value) { Write(value); }
void cFieldProperty::SetDouble(double value) { Write(value); }
void cFieldProperty::SetFloat(float value) { Write(value); }
void cFieldProperty::SetInt(int32_t value) { Write(value); }
void cFieldProperty::SetBool(bool value) { Write(value); }

bool cFieldProperty::SetVariant(const std::shared_ptr<ICastInterface>& variant)
{
    return SetFromVariant(variant.get());
}

bool cFieldProperty::SetFromVariant(ICastInterface* variant)
{
    SBound bound = Lock();
    if (!bound || !variant)
        return false;
    uint32_t word = LayerValue(*bound.Object);
    if (bound.Field->EqualsVariant(bound.Object.get(), variant, word))
        return true;
    if (!bound.Field->SetFromVariant(bound.Object.get(), variant, word))
        return false;
    ReportChange(*bound.Object, bound.Field);
    return true;
}

std::shared_ptr<IVariant> cFieldProperty::GetValue() const
{
    auto object = GetObject();
    if (!object)
        return nullptr;
    const std::shared_ptr<IVariant>& variant = Variant(*object);
    return variant ? variant->CreateCopy() : nullptr;
}

bool cFieldProperty::SetText(const std::string& text)
{
    SetString(text);
    return true;
}

std::string cFieldProperty::GetText() const
{
    std::string text;
    GetString(text);
    return text;
}

// cVectorFieldProperty

template <class Operation>
bool cVectorFieldProperty::Change(Operation operation)
{
    SBound bound = Lock();
    if (!bound || !operation(*bound.Field, bound.Object.get(), LayerValue(*bound.Object)))
        return false;
    ReportChange(*bound.Object, bound.Field);
    return true;
}

bool cVectorFieldProperty::KindMatches(const SBound& bound, int kind) const
{
    return bound && bound.Field->GetValueTypeId() == kind;
}

bool cVectorFieldProperty::GetElementId(int index, MESK_GUID& out) const
{
    SBound bound = Lock();
    reference_ptr<CRttiClass> element;
    if (!KindMatches(bound, TYPE_ID_REFERENCE) ||
        !bound.Field->GetElement(bound.Object.get(), index, static_cast<base_reference_ptr*>(&element)))
        return false;
    out = element.GetId();
    return true;
}

bool cVectorFieldProperty::GetElement(int index, void* out, int kind) const
{
    SBound bound = Lock();
    return KindMatches(bound, kind) && bound.Field->GetElement(bound.Object.get(), index, out);
}

bool cVectorFieldProperty::GetElementText(int index, std::string& out) const
{
    SBound bound = Lock();
    return bound && bound.Field->GetElementText(bound.Object.get(), index, out);
}

bool cVectorFieldProperty::SetElementId(int index, const MESK_GUID& id)
{
    const base_reference_ptr element(id);
    return SetElement(index, &element, TYPE_ID_REFERENCE);
}

bool cVectorFieldProperty::SetElement(int index, const void* value, int kind)
{
    return KindMatches(Lock(), kind) && Change([&](const CClassField& field, CRttiClass* object, uint32_t word) {
               return field.SetElement(object, index, value, word);
           });
}

bool cVectorFieldProperty::SetElementText(int index, const std::string& text)
{
    return Change([&](const CClassField& field, CRttiClass* object, uint32_t word) {
        return field.SetElementFromText(object, index, text, word);
    });
}

bool cVectorFieldProperty::InsertElementId(int index, const MESK_GUID& id)
{
    const base_reference_ptr element(id);
    return InsertElement(index, &element, TYPE_ID_REFERENCE);
}

bool cVectorFieldProperty::InsertElement(int index, const void* value, int kind)
{
    return KindMatches(Lock(), kind) && Change([&](const CClassField& field, CRttiClass* object, uint32_t word) {
               return field.InsertElement(object, index, value, word);
           });
}

bool cVectorFieldProperty::InsertDefaultElement(int index)
{
    return Change([&](const CClassField& field, CRttiClass* object, uint32_t) {
        return field.InsertDefaultElement(object, index);
    });
}

bool cVectorFieldProperty::RemoveElement(int index)
{
    return Change(
        [&](const CClassField& field, CRttiClass* object, uint32_t) { return field.RemoveElement(object, index); });
}

bool cVectorFieldProperty::MoveElementDown(int index)
{
    return Change([&](const CClassField& field, CRttiClass* object, uint32_t) {
        return field.MoveElementDown(object, index);
    });
}

bool cVectorFieldProperty::MoveElementUp(int index)
{
    return Change(
        [&](const CClassField& field, CRttiClass* object, uint32_t) { return field.MoveElementUp(object, index); });
}

bool cVectorFieldProperty::ResizeElements(int count)
{
    return Change(
        [&](const CClassField& field, CRttiClass* object, uint32_t) { return field.ResizeElements(object, count); });
}

bool cVectorFieldProperty::RemoveLastElement()
{
    return Change(
        [&](const CClassField& field, CRttiClass* object, uint32_t) { return field.RemoveLastElement(object); });
}

int cVectorFieldProperty::GetElementCount() const
{
    SBound bound = Lock();
    return bound ? bound.Field->GetElementCount(bound.Object.get()) : 0;
}

bool cVectorFieldProperty::SetText(const std::string& text)
{
    return Change([&](const CClassField& field, CRttiClass* object, uint32_t word) {
        return field.LoadFromText(object, text, word);
    });
}

std::string cVectorFieldProperty::GetText() const
{
    std::string text;
    GetValueText(text);
    return text;
}

bool cVectorFieldProperty::InsertElementText(int index, const std::string& text)
{
    return Change([&](const CClassField& field, CRttiClass* object, uint32_t word) {
        return field.InsertElementFromText(object, index, text, word);
    });
}

} // namespace Kelvo
