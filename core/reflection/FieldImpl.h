// The field implementations: one template family carries out every field
// operation for one member type; ValueTraits holds what differs per type.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/filesystem/ByteReader.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ListOps.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/Value.h"
#include "core/reflection/ValueTraits.h"
#include "core/reflection/Variant.h"

namespace Kelvo {

// Reaches the member inside an object; null when an indirect member's holder is missing.
template <class T>
using MemberAccessor = T* (*)(CRttiClass* object);

// Defaults per class: a class whose constructor leaves another value in an
// inherited member than its base does gets its own entry.
template <class V>
class CFieldDefaults
{
public:
    void Store(const CRttiClass& prototype, const V& value, bool (*equal)(const V&, const V&))
    {
        if (!m_HasFirst) {
            m_First = value;
            m_HasFirst = true;
        }
        int number = prototype.GetTypeInfo()->GetTypeNumber();
        if (equal(value, m_First))
            m_ByClass.erase(number);
        else
            m_ByClass[number] = value;
    }

    const V& For(const CRttiClass& object) const
    {
        if (m_ByClass.empty())
            return m_First;
        auto it = m_ByClass.find(object.GetTypeInfo()->GetTypeNumber());
        return it == m_ByClass.end() ? m_First : it->second;
    }

private:
    V m_First = ValueTraits<V>::Zero();
    bool m_HasFirst = false;
    std::map<int, V> m_ByClass;
};

// Binds the value type and reaches the member; answers every other operation
// with the plain field's defaults.
template <class T, int Indirect, int Flag>
class cClassSimpleFieldImplBase : public CClassField
{
public:
    cClassSimpleFieldImplBase(const std::string& group, const std::string& name, MemberAccessor<T> accessor)
        : CClassField(group, name), m_Accessor(accessor)
    {
        m_Descriptor = Describe();
        m_AccessorKey = reinterpret_cast<FieldAccessorKey>(accessor);
    }

    bool ResolveType() override
    {
        m_Descriptor = Describe();
        if (!m_Descriptor.Type.lock())
            return false;
        return CClassField::ResolveType();
    }

    void* GetMemberAddress(CRttiClass* object) const override { return Member(object); }

protected:
    static STypeDescriptor Describe()
    {
        if constexpr (Flag != 0)
            return ValueTraits<bool>::Describe();
        else if constexpr (IsStdVector<T>::value)
            return DescribeList<typename T::value_type>();
        else
            return ValueTraits<T>::Describe();
    }

    T* Member(CRttiClass* object) const { return object ? m_Accessor(object) : nullptr; }

    MemberAccessor<T> m_Accessor;
};

// One member of type T, held in the object (Indirect 0) or in a sub-object
// the object points to (Indirect 1). A missing sub-object reads as the
// default and refuses every change.
template <class T, int Indirect>
class cClassSimpleFieldImpl : public cClassSimpleFieldImplBase<T, Indirect, 0>
{
    using Base = cClassSimpleFieldImplBase<T, Indirect, 0>;
    using Traits = ValueTraits<T>;

public:
    using Base::Base;

    bool IsDefault(CRttiClass* object) const override
    {
        const T* member = this->Member(object);
        return !member || Traits::Equal(*member, Default(*object));
    }

    bool EqualsVariant(CRttiClass* object, ICastInterface* variant, uint32_t word) const override
    {
        const T* member = this->Member(object);
        if (!member)
            return object != nullptr;
        T value = Traits::Zero();
        if (!variant || !Traits::FromVariant(*variant, value))
            return false;
        Traits::ApplyWord(value, word);
        return Traits::Equal(*member, value);
    }

    bool EqualsInObjects(CRttiClass* a, const CClassField* field, CRttiClass* b) const override
    {
        const T* left = field == this ? this->Member(a) : nullptr;
        const T* right = field == this ? this->Member(b) : nullptr;
        return left && right && Traits::Equal(*left, *right);
    }

    void* GetValuePtr(CRttiClass* object) const override { return this->Member(object); }

    bool SetValueRaw(CRttiClass* object, const void* value, uint32_t word) const override
    {
        T* member = this->Member(object);
        if (!member || !value)
            return false;
        *member = T(*static_cast<const typename Traits::Passed*>(value));
        Traits::ApplyWord(*member, word);
        return true;
    }

    void RemapIds(CRttiClass* object, const GuidMap& map) const override
    {
        if (T* member = this->Member(object))
            Traits::Remap(*member, map);
    }

    bool SetFromVariant(CRttiClass* object, ICastInterface* variant, uint32_t word) const override
    {
        T* member = this->Member(object);
        if (!member || !variant || !Traits::FromVariant(*variant, *member))
            return false;
        Traits::ApplyWord(*member, word);
        return true;
    }

    bool SetFromText(CRttiClass* object, const std::string& text, uint32_t word, const GuidMap& map) const override
    {
        return Parse(object, text, word, &map);
    }

    bool LoadFromText(CRttiClass* object, const std::string& text, uint32_t word) const override
    {
        return Parse(object, text, word, nullptr);
    }

    std::shared_ptr<IVariant> CreateVariant(CRttiClass* object) const override
    {
        T* member = this->Member(object);
        return member ? std::make_shared<CVariantImpl<T>>(member) : nullptr;
    }

    bool GetValueText(CRttiClass* object, std::string& out) const override
    {
        const T* member = this->Member(object);
        return member && Traits::ToText(*member, out);
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CSimpleValue<T>>(); }

    bool StoreDefault(CRttiClass* object) override
    {
        const T* member = this->Member(object);
        if (!member)
            return false;
        if constexpr (Traits::kStoresDefault)
            m_Defaults.Store(*object, *member, &Traits::Equal);
        return true;
    }

    int ReadBinary(CRttiClass* object, IStreamReader& reader) const override { return ReadFrom(object, reader); }
    int ReadBinary(CRttiClass* object, CByteReader& reader) const override { return ReadFrom(object, reader); }

    int WriteBinary(CRttiClass* object, IStreamWriter& writer) const override
    {
        const T* member = this->Member(object);
        if (member)
            return Traits::Write(writer, *member);
        return object ? Traits::Write(writer, Default(*object)) : 0;
    }

private:
    template <class Reader>
    int ReadFrom(CRttiClass* object, Reader& reader) const
    {
        if (T* member = this->Member(object))
            return Traits::Read(reader, *member);
        T discarded = Traits::Zero();
        return Traits::Read(reader, discarded);
    }

    const T& Default(const CRttiClass& object) const
    {
        if constexpr (Traits::kStoresDefault) {
            return m_Defaults.For(object);
        } else {
            static const T s_Null = Traits::Zero();
            return s_Null;
        }
    }

    bool Parse(CRttiClass* object, const std::string& text, uint32_t word, const GuidMap* map) const
    {
        T* member = this->Member(object);
        if (!member || !Traits::FromText(text, *member))
            return false;
        if (map)
            Traits::Remap(*member, *map);
        Traits::ApplyWord(*member, word);
        return true;
    }

    CFieldDefaults<T> m_Defaults;
};

// The bits of a mask in an unsigned flag word, seen as one bool. The object
// stores its flag word whole, so the field has no binary form of its own.
template <class T, int Indirect>
class cClassFlagFieldImpl : public cClassSimpleFieldImplBase<T, Indirect, 1>
{
    using Base = cClassSimpleFieldImplBase<T, Indirect, 1>;

public:
    cClassFlagFieldImpl(const std::string& group, const std::string& name, MemberAccessor<T> accessor, T mask)
        : Base(group, name, accessor)
    {
        this->m_BitMask = mask;
        this->m_Flags |= FIELD_FLAG_BIT;
    }

    bool IsDefault(CRttiClass* object) const override
    {
        const T* word = this->Member(object);
        return !word || State(*word) == m_Defaults.For(*object);
    }

    bool EqualsVariant(CRttiClass* object, ICastInterface* variant, uint32_t) const override
    {
        const T* word = this->Member(object);
        bool value = false;
        return word && variant && variant->GetBool(&value) && State(*word) == value;
    }

    bool EqualsInObjects(CRttiClass* a, const CClassField* field, CRttiClass* b) const override
    {
        const T* left = field == this ? this->Member(a) : nullptr;
        const T* right = field == this ? this->Member(b) : nullptr;
        return left && right && (*left & this->m_BitMask) == (*right & this->m_BitMask);
    }

    // A byte holding the bit's state, from a small ring: valid for the caller's immediate use.
    void* GetValuePtr(CRttiClass* object) const override
    {
        const T* word = this->Member(object);
        if (!word)
            return nullptr;
        thread_local bool s_Ring[16];
        thread_local unsigned s_Next = 0;
        bool* slot = &s_Ring[s_Next++ % 16];
        *slot = State(*word);
        return slot;
    }

    // The raw value is one byte, any value but 0 meaning set.
    bool SetValueRaw(CRttiClass* object, const void* value, uint32_t) const override
    {
        return value && Assign(object, *static_cast<const uint8_t*>(value) != 0);
    }

    bool SetFromVariant(CRttiClass* object, ICastInterface* variant, uint32_t) const override
    {
        bool value = false;
        return variant && variant->GetBool(&value) && Assign(object, value);
    }

    bool SetFromText(CRttiClass* object, const std::string& text, uint32_t, const GuidMap&) const override
    {
        return Assign(object, StringToBool(text));
    }

    bool LoadFromText(CRttiClass* object, const std::string& text, uint32_t) const override
    {
        return Assign(object, StringToBool(text));
    }

    std::shared_ptr<IVariant> CreateVariant(CRttiClass* object) const override
    {
        T* word = this->Member(object);
        return word ? std::make_shared<CFlagVariantImpl<T>>(word, this->m_BitMask) : nullptr;
    }

    bool GetValueText(CRttiClass* object, std::string& out) const override
    {
        const T* word = this->Member(object);
        if (!word)
            return false;
        out = BoolToString(State(*word));
        return true;
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CSimpleValue<bool>>(); }

    bool StoreDefault(CRttiClass* object) override
    {
        const T* word = this->Member(object);
        if (!word)
            return false;
        m_Defaults.Store(*object, State(*word), &ValueTraits<bool>::Equal);
        return true;
    }

private:
    bool State(T word) const { return (word & this->m_BitMask) != 0; }

    bool Assign(CRttiClass* object, bool on) const
    {
        T* word = this->Member(object);
        if (!word)
            return false;
        *word = on ? (*word | this->m_BitMask) : (*word & ~this->m_BitMask);
        return true;
    }

    CFieldDefaults<bool> m_Defaults;
};

// A std::vector member, edited element by element. Its default is the empty list.
template <class T, int Indirect>
class cClassVectorFieldImpl : public cClassSimpleFieldImplBase<T, Indirect, 0>
{
    using Base = cClassSimpleFieldImplBase<T, Indirect, 0>;
    using E = typename T::value_type;
    using Ops = CListOps<E>;

public:
    using Base::Base;

    bool IsVector() const override { return true; }

    bool IsDefault(CRttiClass* object) const override
    {
        const T* list = this->Member(object);
        return !list || list->empty();
    }

    void* GetValuePtr(CRttiClass* object) const override { return this->Member(object); }

    bool SetValueRaw(CRttiClass* object, const void* value, uint32_t word) const override
    {
        T* list = this->Member(object);
        if (!list || !value)
            return false;
        Ops::Assign(*list, value, &word);
        return true;
    }

    void RemapIds(CRttiClass* object, const GuidMap& map) const override
    {
        if (T* list = this->Member(object))
            Ops::Remap(*list, map);
    }

    bool SetFromText(CRttiClass* object, const std::string& text, uint32_t word, const GuidMap& map) const override
    {
        T* list = this->Member(object);
        return list && Ops::ReadText(*list, text, &word, &map);
    }

    bool LoadFromText(CRttiClass* object, const std::string& text, uint32_t word) const override
    {
        T* list = this->Member(object);
        return list && Ops::ReadText(*list, text, &word, nullptr);
    }

    bool GetValueText(CRttiClass* object, std::string& out) const override
    {
        const T* list = this->Member(object);
        return list && Ops::WriteText(*list, out);
    }

    std::shared_ptr<IValue> CreateValue() const override { return std::make_shared<CVectorValue<E>>(); }

    int ReadBinary(CRttiClass* object, IStreamReader& reader) const override
    {
        T* list = this->Member(object);
        return list ? Ops::ReadBinary(reader, *list) : 0;
    }

    int ReadBinary(CRttiClass* object, CByteReader& reader) const override
    {
        T* list = this->Member(object);
        return list ? Ops::ReadBinary(reader, *list) : 0;
    }

    int ReadBinaryElement(CRttiClass* object, IStreamReader& reader) const override
    {
        T* list = this->Member(object);
        return list ? Ops::ReadBinaryElement(reader, *list) : 0;
    }

    int WriteBinary(CRttiClass* object, IStreamWriter& writer) const override
    {
        const T* list = this->Member(object);
        return list ? Ops::WriteBinary(writer, *list) : 0;
    }

    bool InsertDefaultElement(CRttiClass* object, int index) const override
    {
        T* list = this->Member(object);
        return list && Ops::Insert(*list, index, ValueTraits<E>::Zero());
    }

    bool InsertElementFromText(CRttiClass* object, int index, const std::string& text, uint32_t word) const override
    {
        T* list = this->Member(object);
        E value;
        return list && Ops::FromText(text, &word, nullptr, value) && Ops::Insert(*list, index, std::move(value));
    }

    bool InsertElement(CRttiClass* object, int index, const void* element, uint32_t word) const override
    {
        T* list = this->Member(object);
        return list && element && Ops::Insert(*list, index, Ops::FromPassed(element, &word));
    }

    bool AppendElementFromText(CRttiClass* object, const std::string& text, uint32_t word) const override
    {
        return InsertElementFromText(object, GetElementCount(object), text, word);
    }

    bool AppendElement(CRttiClass* object, const void* element, uint32_t word) const override
    {
        return InsertElement(object, GetElementCount(object), element, word);
    }

    bool SetElementFromText(CRttiClass* object, int index, const std::string& text, uint32_t word) const override
    {
        T* list = this->Member(object);
        E value;
        return list && Ops::FromText(text, &word, nullptr, value) && Ops::Set(*list, index, std::move(value));
    }

    bool SetElement(CRttiClass* object, int index, const void* element, uint32_t word) const override
    {
        T* list = this->Member(object);
        return list && element && Ops::Set(*list, index, Ops::FromPassed(element, &word));
    }

    bool GetElementText(CRttiClass* object, int index, std::string& out) const override
    {
        const T* list = this->Member(object);
        return list && Ops::GetText(*list, index, out);
    }

    bool GetElement(CRttiClass* object, int index, void* out) const override
    {
        const T* list = this->Member(object);
        return list && Ops::Get(*list, index, out);
    }

    bool RemoveLastElement(CRttiClass* object) const override
    {
        T* list = this->Member(object);
        return list && Ops::RemoveLast(*list);
    }

    bool ResizeElements(CRttiClass* object, int count) const override
    {
        T* list = this->Member(object);
        return list && Ops::Resize(*list, count);
    }

    bool RemoveElement(CRttiClass* object, int index) const override
    {
        T* list = this->Member(object);
        return list && Ops::Remove(*list, index);
    }

    bool MoveElementDown(CRttiClass* object, int index) const override
    {
        T* list = this->Member(object);
        return list && Ops::MoveDown(*list, index);
    }

    bool MoveElementUp(CRttiClass* object, int index) const override
    {
        T* list = this->Member(object);
        return list && Ops::MoveUp(*list, index);
    }

    int GetElementCount(CRttiClass* object) const override
    {
        const T* list = this->Member(object);
        return list ? static_cast<int>(list->size()) : 0;
    }
};

} // namespace Kelvo
