#include "core/engine/PortingManager.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/base/NumberParsing.h"
#include "core/base/StringLists.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace Kelvo {

namespace {

void SplitGroups(const std::string& text, std::vector<std::string>& groups)
{
    SplitString(text, groups, ",", true);
}

} // namespace

CPortingManager::CPortingManager(DeviceSource coreDevice, LeftHandedSource leftHanded)
    : m_CoreDevice(std::move(coreDevice))
    , m_LeftHanded(std::move(leftHanded))
{
}

std::shared_ptr<IDeviceTypeInfo> CPortingManager::GetCoreDevice() const
{
    return m_CoreDevice ? m_CoreDevice() : nullptr;
}

std::shared_ptr<IDeviceTypeInfo> CPortingManager::FindDeviceById(int id) const
{
    for (const std::shared_ptr<IDeviceTypeInfo>& device : GetBuiltInDevices())
        if (device->GetId() == id)
            return device;
    return {};
}

std::shared_ptr<IDeviceTypeInfo> CPortingManager::FindDeviceByName(const char* name) const
{
    if (!name)
        return {};
    for (const std::shared_ptr<IDeviceTypeInfo>& device : GetBuiltInDevices())
        if (std::strcmp(device->GetName(), name) == 0)
            return device;
    return {};
}

void CPortingManager::SetDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device, const std::string& groups)
{
    if (!device)
        return;
    std::string& stored = m_DeviceGroups[device];
    if (stored == groups)
        return;
    stored = groups;
    // Re-split even when this device is the cached one, so a change of its
    // groups takes effect at once.
    UseDeviceGroups(device);
}

int CPortingManager::SelectGroup(const std::vector<const char*>& candidates)
{
    if (candidates.empty())
        return -1;
    const std::vector<std::string>* preference = &m_PreferredGroups;
    if (m_PreferredGroups.empty()) {
        std::shared_ptr<IDeviceTypeInfo> device = GetCoreDevice();
        if (device != m_CachedDevice)
            UseDeviceGroups(device);
        preference = &m_CachedGroups;
    }
    for (const std::string& group : *preference) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i] && group == candidates[i])
                return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::shared_ptr<IDeviceTypeInfo>> CPortingManager::GetDevices() const
{
    return GetBuiltInDevices();
}

void CPortingManager::SetCurrentDevice(const std::shared_ptr<IDeviceTypeInfo>& device)
{
    m_CurrentDevice = device;
    UseDeviceGroups(device);
}

std::shared_ptr<IDeviceTypeInfo> CPortingManager::GetCurrentDevice() const
{
    return m_CurrentDevice.lock();
}

void CPortingManager::SetText(const std::string& text)
{
    m_Text = text;
}

const std::string& CPortingManager::GetText() const
{
    return m_Text;
}

const std::vector<std::string>& CPortingManager::GetCurrentDeviceGroups()
{
    std::shared_ptr<IDeviceTypeInfo> device = GetCurrentDevice();
    if (device != m_CachedDevice)
        UseDeviceGroups(device);
    return m_CachedGroups;
}

vec2 CPortingManager::GetDragOffset() const
{
    vec2 offset;
    std::shared_ptr<IDeviceTypeInfo> device = GetCoreDevice();
    const char* text = device ? device->GetProperty("DragOffset") : nullptr;
    // "x:y"; without a colon the offset stays zero.
    const char* colon = text ? std::strchr(text, ':') : nullptr;
    if (colon) {
        ParseFloat(text, offset.x);
        ParseFloat(colon + 1, offset.y);
    }
    if (m_LeftHanded && m_LeftHanded())
        offset.x = -offset.x;
    return offset;
}

bool CPortingManager::IsEnabled() const
{
    return true;
}

void CPortingManager::GetAllGroups(std::vector<std::string>& groups) const
{
    groups.clear();
    std::set<std::string> names;
    std::vector<std::string> split;
    for (const auto& [device, text] : m_DeviceGroups) {
        SplitGroups(text, split);
        for (std::string& name : split)
            if (!name.empty())
                names.insert(std::move(name));
    }
    groups.assign(names.begin(), names.end());
}

std::string CPortingManager::GetDictionaries() const
{
    std::shared_ptr<IDeviceTypeInfo> device = GetCoreDevice();
    const char* dictionaries = device ? device->GetProperty("Dictionaries") : nullptr;
    std::string text = dictionaries ? dictionaries : "";
    std::replace(text.begin(), text.end(), ',', ';');
    return text;
}

void CPortingManager::SetPreferredGroups(const std::vector<std::string>& groups)
{
    m_PreferredGroups = groups;
}

void CPortingManager::ClearFlag()
{
    m_Flag = false;
}

bool CPortingManager::GetFlag() const
{
    return m_Flag;
}

void CPortingManager::UseDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device)
{
    m_CachedGroups.clear();
    if (device)
        SplitGroups(m_DeviceGroups[device], m_CachedGroups);
    m_CachedDevice = device;
}

vec2 CurrentDragOffset()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPortingManager> porting = core ? core->GetPortingManager() : nullptr;
    return porting ? porting->GetDragOffset() : vec2{0.0f, 0.0f};
}

} // namespace Kelvo
