#include "core/reflection/DropDownList.h"

#include "core/base/TextConversions.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/TypeInfo.h"

namespace Kelvo {
namespace {

template <class T>
T At(const std::vector<T>& values, int index)
{
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : T();
}

template <class T>
int IndexOf(const std::vector<T>& values, const T& value)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return 0;
}

void AddClassNames(IDropDownList& list, const CTypeInfo& type)
{
    const auto& record = static_cast<const CClassTypeInfo&>(type);
    if (!record.IsAbstract())
        list.AddString(record.GetName(), record.GetName());
    for (int i = 0; i < record.GetChildCount(); ++i)
        if (std::shared_ptr<CClassTypeInfo> child = record.GetChild(i))
            AddClassNames(list, *child);
}

} // namespace

std::string CDropDownList::GetTextAt(int index) const
{
    return At(m_Texts, index);
}

int32_t CDropDownList::GetIntAt(int index) const
{
    return At(m_Ints, index);
}

std::string CDropDownList::GetStringAt(int index) const
{
    return At(m_Strings, index);
}

double CDropDownList::GetDoubleAt(int index) const
{
    return At(m_Doubles, index);
}

int CDropDownList::FindValueOf(const IProperty& property) const
{
    if (m_Kind >= TYPE_ID_INT16 && m_Kind <= TYPE_ID_UINT32)
        return IndexOf(m_Ints, property.GetIntValue());
    if (m_Kind == TYPE_ID_FLOAT || m_Kind == TYPE_ID_DOUBLE)
        return IndexOf(m_Doubles, property.GetDoubleValue());
    return IndexOf(m_Strings, property.GetText());
}

void CDropDownList::AddDouble(double value, const std::string& text)
{
    m_Texts.push_back(text);
    m_Doubles.push_back(value);
    m_Strings.push_back(DoubleToString(value));
}

void CDropDownList::AddString(const std::string& value, const std::string& text)
{
    m_Texts.push_back(text);
    m_Strings.push_back(value);
}

void CDropDownList::AddInt(int32_t value, const std::string& text)
{
    m_Texts.push_back(text);
    m_Ints.push_back(value);
    m_Strings.push_back(IntToString(value));
}

void CDropDownList::Clear()
{
    m_Texts.clear();
    m_Ints.clear();
    m_Strings.clear();
    m_Doubles.clear();
}

std::shared_ptr<CDropDownList> CreateDropDownList(int32_t kind)
{
    if (kind < TYPE_ID_INT16 || kind > TYPE_ID_STRING)
        return {};
    return std::make_shared<CDropDownList>(kind);
}

void FillClassNameList(IDropDownList& list, const std::string& baseClassName)
{
    list.AddString("...", "...");
    if (std::shared_ptr<CClassTypeInfo> base = FindClassByName(baseClassName))
        AddClassNames(list, *base);
}

std::shared_ptr<CDropDownList> ClassNameChoices(const std::string& baseClassName)
{
    std::shared_ptr<CDropDownList> list = CreateDropDownList(TYPE_ID_STRING);
    if (list)
        FillClassNameList(*list, baseClassName);
    return list;
}

std::shared_ptr<CDropDownList> ActionListProvider()
{
    return ClassNameChoices("CActionLogic");
}

uintptr_t ActionListTag()
{
    return reinterpret_cast<uintptr_t>(&ActionListProvider);
}

} // namespace Kelvo
