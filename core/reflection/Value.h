// Values: a stand-alone copy of one field value, with the field's text form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/reflection/MeskGuid.h"
#include "core/reflection/ValueTraits.h"

namespace Kelvo {

class IValue
{
public:
    virtual ~IValue() = default;

    // Copies in a value of the held type; references take the word as qualifier.
    virtual void Assign(const void* value, uint32_t word) = 0;
    virtual void* GetDataPtr() = 0;
    virtual std::shared_ptr<IValue> Clone() const = 0;
    virtual void RemapIds(const GuidMap&) {}
    virtual bool SetFromText(const std::string&, uint32_t) { return false; }
    virtual bool GetText(std::string&) const { return false; }
};

template <class T>
class CSimpleValue : public IValue
{
    using Traits = ValueTraits<T>;

public:
    CSimpleValue() : m_Value(Traits::Zero()) {}
    explicit CSimpleValue(const T& value) : m_Value(value) {}

    void Assign(const void* value, uint32_t word) override
    {
        m_Value = *static_cast<const T*>(value);
        Traits::ApplyWord(m_Value, word);
    }
    void* GetDataPtr() override { return &m_Value; }
    std::shared_ptr<IValue> Clone() const override { return std::make_shared<CSimpleValue<T>>(m_Value); }
    void RemapIds(const GuidMap& map) override { Traits::Remap(m_Value, map); }
    bool SetFromText(const std::string& text, uint32_t word) override
    {
        if (!Traits::FromText(text, m_Value))
            return false;
        Traits::ApplyWord(m_Value, word);
        return true;
    }
    bool GetText(std::string& out) const override { return Traits::ToText(m_Value, out); }

    const T& Get() const { return m_Value; }

private:
    T m_Value;
};

} // namespace Kelvo
