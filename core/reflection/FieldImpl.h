// The field implementations: one template family carries out every field
// operation for one member type.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/reflection/ClassField.h"
#include "core/reflection/RttiClass.h"
#include "core/reflection/ValueTraits.h"

namespace Kelvo {

// Reaches the member inside an object; null when an indirect member's holder is missing.
template <class T>
using MemberAccessor = T* (*)(CRttiClass* object);

template <class T, int Indirect>
class cClassVectorFieldImpl;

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
    V m_First{};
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
// the object points to (Indirect 1).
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
        return !member || Traits::Equal(*member, m_Defaults.For(*object));
    }

    bool EqualsInObjects(CRttiClass* a, const CClassField* field, CRttiClass* b) const override
    {
        const T* left = field == this ? this->Member(a) : nullptr;
        const T* right = field == this ? this->Member(b) : nullptr;
        return left && right && Traits::Equal(*left, *right);
    }

    void* GetValuePtr(CRttiClass* object) const override { return this->Member(object); }

    bool StoreDefault(CRttiClass* object) override
    {
        const T* member = this->Member(object);
        if (!member)
            return false;
        m_Defaults.Store(*object, *member, &Traits::Equal);
        return true;
    }

private:
    CFieldDefaults<T> m_Defaults;
};

// One bit (or bits, by mask) of an unsigned flag word, seen as a bool.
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

    bool StoreDefault(CRttiClass* object) override
    {
        const T* word = this->Member(object);
        if (!word)
            return false;
        m_Defaults.Store(*object, State(*word), &ValueTraits<bool>::Equal);
        return true;
    }

protected:
    bool State(T word) const { return (word & this->m_BitMask) != 0; }
    void Assign(T& word, bool on) const { word = on ? (word | this->m_BitMask) : (word & ~this->m_BitMask); }

private:
    CFieldDefaults<bool> m_Defaults;
};

} // namespace Kelvo
