// The porting manager over the built-in device descriptions.
#pragma once

#include "core/engine/interface/IPortingManager.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPortingManager : public IPortingManager
{
public:
    // The engine core's device description (IMesk::GetDeviceTypeInfo).
    using DeviceSource = std::function<std::shared_ptr<IDeviceTypeInfo>()>;
    // Whether the active profile plays left-handed.
    using LeftHandedSource = std::function<bool()>;

    explicit CPortingManager(DeviceSource coreDevice = {}, LeftHandedSource leftHanded = {});

    std::shared_ptr<IDeviceTypeInfo> FindDeviceById(int id) const override;
    std::shared_ptr<IDeviceTypeInfo> FindDeviceByName(const char* name) const override;
    void SetDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device, const std::string& groups) override;
    int SelectGroup(const std::vector<const char*>& candidates) override;
    std::vector<std::shared_ptr<IDeviceTypeInfo>> GetDevices() const override;
    void SetCurrentDevice(const std::shared_ptr<IDeviceTypeInfo>& device) override;
    std::shared_ptr<IDeviceTypeInfo> GetCurrentDevice() const override;
    void SetText(const std::string& text) override;
    const std::string& GetText() const override;
    const std::vector<std::string>& GetCurrentDeviceGroups() override;
    vec2 GetDragOffset() const override;
    bool IsEnabled() const override;
    void GetAllGroups(std::vector<std::string>& groups) const override;
    std::string GetDictionaries() const override;
    void SetPreferredGroups(const std::vector<std::string>& groups) override;
    void ClearFlag() override;
    bool GetFlag() const override;
    void UseDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device) override;

private:
    std::shared_ptr<IDeviceTypeInfo> GetCoreDevice() const;

    DeviceSource m_CoreDevice;
    LeftHandedSource m_LeftHanded;
    std::map<std::shared_ptr<IDeviceTypeInfo>, std::string> m_DeviceGroups;
    std::shared_ptr<IDeviceTypeInfo> m_CachedDevice;
    std::vector<std::string> m_CachedGroups;
    std::vector<std::string> m_PreferredGroups;
    std::weak_ptr<IDeviceTypeInfo> m_CurrentDevice;
    std::string m_Text;
    bool m_Flag = false;
};

} // namespace Kelvo
