#include "game/project/ZoomGroupLoading.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/Property.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {
namespace {

constexpr const char* kZoomGroupClass = "CZoomGroup";
constexpr const char* kZoomGroupFileField = "Filename";

} // namespace

std::shared_ptr<CHierarchyObject> LoadZoomGroup(IHierarchy& map, const std::string& name,
                                                const std::shared_ptr<CHierarchyObject>& parent,
                                                const std::string& fileName)
{
    std::shared_ptr<CHierarchyObject> group = map.CreateObjectEx(name, kZoomGroupClass, parent);
    if (!group || !IsOfClassNamed(*group, kZoomGroupClass)) {
        Log("No zoom group could be made for the close-up %s", fileName.c_str());
        return {};
    }
    map.LoadMap(fileName, group);
    if (std::shared_ptr<IProperty> file = group->FindProperty(kZoomGroupFileField, ""))
        file->SetString(fileName);
    return group;
}

std::string GetZoomGroupFile(const std::shared_ptr<CHierarchyObject>& group)
{
    std::shared_ptr<IProperty> file = group ? group->FindProperty(kZoomGroupFileField, "") : nullptr;
    return file ? file->GetText() : std::string();
}

} // namespace Kelvo
