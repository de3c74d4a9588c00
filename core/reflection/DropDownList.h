// The list of allowed values a field offers the editor: texts with integer,
// floating-point or text values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IProperty;

class IDropDownList
{
public:
    virtual ~IDropDownList() = default;

    virtual int GetCount() const = 0;
    // The index operations answer 0 or "" outside the list.
    virtual std::string GetTextAt(int index) const = 0;
    // The entry whose value is the property's current value; 0 when none is.
    virtual int FindValueOf(const IProperty& property) const = 0;
    virtual int32_t GetIntAt(int index) const = 0;
    virtual std::string GetStringAt(int index) const = 0;
    virtual double GetDoubleAt(int index) const = 0;
    // Each list is filled through the operation of its kind; every entry
    // also keeps its value as text.
    virtual void AddDouble(double value, const std::string& text) = 0;
    virtual void AddString(const std::string& value, const std::string& text) = 0;
    virtual void AddInt(int32_t value, const std::string& text) = 0;
    virtual void Clear() = 0;
    // A value type id: 5 to 8 integers, 9 and 10 floating point, 11 text.
    virtual int32_t GetKind() const = 0;
};

class CDropDownList : public IDropDownList
{
public:
    explicit CDropDownList(int32_t kind) : m_Kind(kind) {}

    int GetCount() const override { return static_cast<int>(m_Texts.size()); }
    std::string GetTextAt(int index) const override;
    int FindValueOf(const IProperty& property) const override;
    int32_t GetIntAt(int index) const override;
    std::string GetStringAt(int index) const override;
    double GetDoubleAt(int index) const override;
    void AddDouble(double value, const std::string& text) override;
    void AddString(const std::string& value, const std::string& text) override;
    void AddInt(int32_t value, const std::string& text) override;
    void Clear() override;
    int32_t GetKind() const override { return m_Kind; }

private:
    std::vector<std::string> m_Texts;
    std::vector<int32_t> m_Ints;
    std::vector<std::string> m_Strings;
    std::vector<double> m_Doubles;
    int32_t m_Kind;
};

// An empty list of the kind; empty for kinds outside 5 to 11.
std::shared_ptr<CDropDownList> CreateDropDownList(int32_t kind);
// "..." and then the name of every class that is not abstract in the subtree
// of the named class, depth first; only "..." when no class has the name.
void FillClassNameList(IDropDownList& list, const std::string& baseClassName);
// A list of text choices filled as FillClassNameList does: what an editor
// offers for a list field of objects of that class.
std::shared_ptr<CDropDownList> ClassNameChoices(const std::string& baseClassName);

// What a field's editor hook (its tag) may point to: the routine that makes
// the list of choices the editor offers for the field.
using DropDownProvider = std::shared_ptr<CDropDownList> (*)();
// The classes an event can call: "..." and every action class ("CActionLogic"
// and below, looked up when asked, so classes registered later are listed).
std::shared_ptr<CDropDownList> ActionListProvider();
// The editor hook that event fields carry.
uintptr_t ActionListTag();

} // namespace Kelvo
