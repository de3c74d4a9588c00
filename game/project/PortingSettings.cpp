#include "game/project/PortingSettings.h"

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/TypeInfo.h"
#include "logic/actions/ActionLogic.h"

#include <cstring>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_PortingSettings, CLASS_FLAG_PROJECT_NODE)
KELVO_REGISTER_CLASS(CPlatformGroupBinding, CLASS_FLAG_PROJECT_NODE | CLASS_FLAG_COMPONENT)

namespace {

// The editor offers the binding classes for the list.
std::shared_ptr<CDropDownList> CreatePlatformGroupBindingList()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<CDropDownList> list = core ? core->CreateDropDownList(TYPE_ID_STRING) : nullptr;
    if (list)
        FillClassNameList(*list, "CPlatformGroupBinding");
    return list;
}

std::shared_ptr<IPortingManager> CurrentPortingManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetPortingManager() : nullptr;
}

} // namespace

bool CProject_PortingSettings::DeclareClass(CClassDeclaration<CProject_PortingSettings>& c)
{
    // The bindings are the list's elements: child objects, no member.
    DeclareListField(c.Type(), "Platform Groups Map", reinterpret_cast<uintptr_t>(&CreatePlatformGroupBindingList));
    return true;
}

bool CPlatformGroupBinding::DeclareClass(CClassDeclaration<CPlatformGroupBinding>& c)
{
    c.Field<&CPlatformGroupBinding::m_Platform>("Platform").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&CPlatformGroupBinding::m_Groups>("Groups");
    return true;
}

const std::string& CProject_PortingSettings::GetDisplayName(size_t index) const
{
    static const std::string none;
    return index < m_DisplayNames.size() ? m_DisplayNames[index] : none;
}

void CProject_PortingSettings::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject::SetHierarchy(hierarchy);
    std::shared_ptr<IPortingManager> porting = CurrentPortingManager();
    if (!porting)
        return;
    const std::vector<std::shared_ptr<IDeviceTypeInfo>> devices = porting->GetDevices();
    for (size_t i = 0; i < devices.size() && i < m_DisplayNames.size(); ++i) {
        const char* name = devices[i] ? devices[i]->GetDisplayName() : nullptr;
        m_DisplayNames[i] = name ? name : "";
    }
}

void CProject_PortingSettings::OnLoad()
{
    CHierarchyObject::OnLoad();
    ApplyPlatformGroups();
}

void CProject_PortingSettings::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    ApplyPlatformGroups();
}

void CProject_PortingSettings::ApplyPlatformGroups()
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    // A build's load information decides the groups itself.
    if (std::shared_ptr<ILoadInfo> loadInfo = core->GetLoadInfo(); loadInfo && loadInfo->IsLoaded())
        return;
    std::shared_ptr<IPortingManager> porting = core->GetPortingManager();
    if (!porting)
        return;
    const std::vector<std::shared_ptr<IDeviceTypeInfo>> devices = porting->GetDevices();
    auto bindings = FindObjectsByNamePrefix(SelfAs<CHierarchyObject>(), GetTypeInfo()->FindField("Platform Groups Map"));
    for (const std::shared_ptr<CHierarchyObject>& object : bindings->GetObjects()) {
        auto binding = std::dynamic_pointer_cast<CPlatformGroupBinding>(object);
        if (!binding)
            continue;
        for (const std::shared_ptr<IDeviceTypeInfo>& device : devices) {
            const char* name = device ? device->GetName() : nullptr;
            if (name && binding->GetPlatform() == name) {
                porting->SetDeviceGroups(device, binding->GetGroups());
                break;
            }
        }
    }
}

void CPlatformGroupBinding::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CHierarchyObject::OnPropertyChanged(field);
    for (std::shared_ptr<CHierarchyObject> parent = GetParent(); parent; parent = parent->GetParent()) {
        if (auto settings = std::dynamic_pointer_cast<CProject_PortingSettings>(parent)) {
            settings->ApplyPlatformGroups();
            return;
        }
    }
}

} // namespace Kelvo
