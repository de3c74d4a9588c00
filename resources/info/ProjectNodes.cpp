#include "resources/info/ProjectNodes.h"

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo {

namespace {

constexpr int32_t kNoContentType = 4;

template <typename T, typename Read>
std::optional<T> ReadField(CRttiClass& object, const std::string& name, Read read)
{
    std::shared_ptr<IProperty> property = object.FindProperty(name, "");
    if (!property)
        return std::nullopt;
    T value{};
    (property.get()->*read)(value);
    return value;
}

} // namespace

bool IsKindOfClass(const CRttiClass* object, const std::string& className)
{
    if (!object)
        return false;
    const std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    return type && object->IsKindOfType(type);
}

std::shared_ptr<CHierarchyObject> FindGameContent(const std::shared_ptr<CHierarchyObject>& node)
{
    if (!node)
        return {};
    for (std::shared_ptr<CHierarchyObject> ancestor = node->GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (ancestor->GetClassName() == "CProject_GameContent")
            return ancestor;
    return {};
}

int32_t GetNodeContentType(const std::shared_ptr<CHierarchyObject>& node)
{
    if (!IsKindOfClass(node.get(), "CProject_Hierarchy"))
        return kNoContentType;
    const std::shared_ptr<CHierarchyObject> content = FindGameContent(node);
    if (!content)
        return kNoContentType;
    return ReadIntField(*content, "Content Type").value_or(kNoContentType);
}

bool GetZoomOption(const std::shared_ptr<CHierarchyObject>& node)
{
    if (!IsKindOfClass(node.get(), "CProject_Zoom"))
        return false;
    return ReadBoolField(*node, "Use Own Res Group").value_or(false);
}

std::optional<int32_t> ReadIntField(CRttiClass& object, const std::string& name)
{
    return ReadField<int32_t>(object, name, &IProperty::GetInt);
}

std::optional<bool> ReadBoolField(CRttiClass& object, const std::string& name)
{
    return ReadField<bool>(object, name, &IProperty::GetBool);
}

std::optional<float> ReadFloatField(CRttiClass& object, const std::string& name)
{
    return ReadField<float>(object, name, &IProperty::GetFloat);
}

std::optional<std::string> ReadTextField(CRttiClass& object, const std::string& name)
{
    return ReadField<std::string>(object, name, &IProperty::GetString);
}

void WriteIntField(CRttiClass& object, const std::string& name, int32_t value)
{
    if (std::shared_ptr<IProperty> property = object.FindProperty(name, ""))
        property->SetInt(value);
}

void WriteBoolField(CRttiClass& object, const std::string& name, bool value)
{
    if (std::shared_ptr<IProperty> property = object.FindProperty(name, ""))
        property->SetBool(value);
}

} // namespace Kelvo
