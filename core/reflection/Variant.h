// Variants: typed handles on a value held elsewhere (usually a member inside
// an object) that answer requests for it in thirteen types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/reflection/VariantCast.h"

namespace Kelvo {

// Each getter writes its result and answers true, or answers false and
// leaves the target untouched when the held type does not convert.
class ICastInterface
{
public:
    virtual ~ICastInterface() = default;
    // Writes only the reference's id; its cache stays.
    virtual bool GetReference(base_reference_ptr* out) const = 0;
    virtual bool GetGuid(MESK_GUID* out) const = 0;
    virtual bool GetColor(color* out) const = 0;
    virtual bool GetQuaternion(quaternion* out) const = 0;
    virtual bool GetVec3(vec3* out) const = 0;
    virtual bool GetVec2(vec2* out) const = 0;
    virtual bool GetChar(char* out) const = 0;
    virtual bool GetString(std::string* out) const = 0;
    virtual bool GetBool(bool* out) const = 0;
    virtual bool GetDouble(double* out) const = 0;
    virtual bool GetFloat(float* out) const = 0;
    virtual bool GetUInt(uint32_t* out) const = 0;
    virtual bool GetInt(int32_t* out) const = 0;
};

class IVariant : public ICastInterface
{
public:
    // A variant owning a copy of the current value.
    virtual std::shared_ptr<IVariant> CreateCopy() const = 0;
};

class CVariant : public IVariant
{
};

// The thirteen getters over whatever Derived::GetHeld() gives.
template <class Derived>
class cVariantGetters : public CVariant
{
public:
    bool GetReference(base_reference_ptr* out) const override { return Answer(out); }
    bool GetGuid(MESK_GUID* out) const override { return Answer(out); }
    bool GetColor(color* out) const override { return Answer(out); }
    bool GetQuaternion(quaternion* out) const override { return Answer(out); }
    bool GetVec3(vec3* out) const override { return Answer(out); }
    bool GetVec2(vec2* out) const override { return Answer(out); }
    bool GetChar(char* out) const override { return Answer(out); }
    bool GetString(std::string* out) const override { return Answer(out); }
    bool GetBool(bool* out) const override { return Answer(out); }
    bool GetDouble(double* out) const override { return Answer(out); }
    bool GetFloat(float* out) const override { return Answer(out); }
    bool GetUInt(uint32_t* out) const override { return Answer(out); }
    bool GetInt(int32_t* out) const override { return Answer(out); }

private:
    template <class Out>
    bool Answer(Out* out) const
    {
        return out && VariantCast::Convert(static_cast<const Derived*>(this)->GetHeld(), out);
    }
};

template <class T>
class CVariantValImpl;

// Bound to a value owned by someone else; must not outlive it.
template <class T>
class CVariantImpl : public cVariantGetters<CVariantImpl<T>>
{
public:
    explicit CVariantImpl(T* value) : m_Value(value) {}
    const T& GetHeld() const { return *m_Value; }
    std::shared_ptr<IVariant> CreateCopy() const override { return std::make_shared<CVariantValImpl<T>>(*m_Value); }

protected:
    T* m_Value;
};

// Owns its value.
template <class T>
class CVariantValImpl : public CVariantImpl<T>
{
public:
    explicit CVariantValImpl(const T& value) : CVariantImpl<T>(&m_Own), m_Own(value) {}
    CVariantValImpl(const CVariantValImpl&) = delete;
    CVariantValImpl& operator=(const CVariantValImpl&) = delete;

private:
    T m_Own;
};

// The bits of a mask in a flag word, seen as one boolean; it answers like
// the integer 0 or 1.
template <class W>
class CFlagVariantImpl : public cVariantGetters<CFlagVariantImpl<W>>
{
public:
    CFlagVariantImpl(W* word, W mask) : m_Word(word), m_Mask(mask) {}
    bool GetState() const { return (*m_Word & m_Mask) != 0; }
    int GetHeld() const { return GetState() ? 1 : 0; }
    std::shared_ptr<IVariant> CreateCopy() const override { return std::make_shared<CVariantValImpl<bool>>(GetState()); }

private:
    W* m_Word;
    W m_Mask;
};

} // namespace Kelvo
