// Values: a stand-alone copy of one field value, with the field's text form;
// list values add the element operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ListOps.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/ValueTraits.h"

namespace Kelvo {

class IValue
{
public:
    virtual ~IValue() = default;

    // Copies in a value of the held type (references pass as
    // base_reference_ptr); references take the word as qualifier.
    virtual void Assign(const void* value, uint32_t word) = 0;
    virtual void* GetDataPtr() = 0;
    virtual std::shared_ptr<IValue> Clone() const = 0;
    virtual void RemapIds(const GuidMap&) {}
    virtual bool SetFromText(const std::string&, uint32_t) { return false; }
    virtual bool GetText(std::string&) const { return false; }

    // Element operations of lists; indices are checked.
    virtual bool GetElementText(int, std::string&) const { return false; }
    virtual bool AppendElementFromText(const std::string&) { return false; }
    virtual bool RemoveLastElement() { return false; }
    virtual bool InsertDefaultElement(int) { return false; }
    virtual bool InsertElementFromText(int, const std::string&) { return false; }
    virtual bool SetElementFromText(int, const std::string&) { return false; }
    virtual bool ResizeElements(int) { return false; }
    virtual bool RemoveElement(int) { return false; }
    virtual bool MoveElementDown(int) { return false; }
    virtual bool MoveElementUp(int) { return false; }
    virtual int GetElementCount() const { return 0; }
    virtual bool GetElement(int, void*) const { return false; }
    virtual bool AppendElement(const void*) { return false; }
    virtual bool InsertElement(int, const void*) { return false; }
    virtual bool SetElement(int, const void*) { return false; }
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
        m_Value = T(*static_cast<const typename Traits::Passed*>(value));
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

// Elements parsed from text keep qualifier 0; elements handed in are taken
// as they are, references with their caches.
template <class E>
class CVectorValue : public IValue
{
    using Ops = CListOps<E>;

public:
    CVectorValue() = default;
    explicit CVectorValue(std::vector<E> list) : m_List(std::move(list)) {}

    void Assign(const void* value, uint32_t word) override { Ops::Assign(m_List, value, &word); }
    void* GetDataPtr() override { return &m_List; }
    std::shared_ptr<IValue> Clone() const override { return std::make_shared<CVectorValue<E>>(m_List); }
    void RemapIds(const GuidMap& map) override { Ops::Remap(m_List, map); }
    bool SetFromText(const std::string& text, uint32_t word) override
    {
        return Ops::ReadText(m_List, text, &word, nullptr);
    }
    bool GetText(std::string& out) const override { return Ops::WriteText(m_List, out); }

    bool GetElementText(int index, std::string& out) const override { return Ops::GetText(m_List, index, out); }
    bool AppendElementFromText(const std::string& text) override
    {
        return InsertElementFromText(static_cast<int>(m_List.size()), text);
    }
    bool RemoveLastElement() override { return Ops::RemoveLast(m_List); }
    bool InsertDefaultElement(int index) override { return Ops::Insert(m_List, index, ValueTraits<E>::Zero()); }
    bool InsertElementFromText(int index, const std::string& text) override
    {
        E value;
        return Ops::FromText(text, nullptr, nullptr, value) && Ops::Insert(m_List, index, std::move(value));
    }
    bool SetElementFromText(int index, const std::string& text) override
    {
        E value;
        return Ops::FromText(text, nullptr, nullptr, value) && Ops::Set(m_List, index, std::move(value));
    }
    bool ResizeElements(int count) override { return Ops::Resize(m_List, count); }
    bool RemoveElement(int index) override { return Ops::Remove(m_List, index); }
    bool MoveElementDown(int index) override { return Ops::MoveDown(m_List, index); }
    bool MoveElementUp(int index) override { return Ops::MoveUp(m_List, index); }
    int GetElementCount() const override { return static_cast<int>(m_List.size()); }
    bool GetElement(int index, void* out) const override { return Ops::Get(m_List, index, out); }
    bool AppendElement(const void* element) override
    {
        return InsertElement(static_cast<int>(m_List.size()), element);
    }
    bool InsertElement(int index, const void* element) override
    {
        return element && Ops::Insert(m_List, index, Ops::FromPassed(element, nullptr));
    }
    bool SetElement(int index, const void* element) override
    {
        return element && Ops::Set(m_List, index, Ops::FromPassed(element, nullptr));
    }

    const std::vector<E>& Get() const { return m_List; }

private:
    std::vector<E> m_List;
};

} // namespace Kelvo
