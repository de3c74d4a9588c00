// The built-in target device descriptions.
#pragma once

#include "core/engine/interface/IDeviceTypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CDeviceTypeInfo : public IDeviceTypeInfo
{
public:
    CDeviceTypeInfo(int id, std::string name, std::string displayName, std::vector<SDisplayMode> modes,
                    int platform);

    static std::shared_ptr<IDeviceTypeInfo> Create(int id, const std::string& name, const std::string& displayName,
                                                   const std::vector<SDisplayMode>& modes, int platform);

    int GetId() const override;
    const char* GetName() const override;
    const char* GetDisplayName() const override;
    int GetPlatform() const override;
    const std::vector<SDisplayMode>& GetDisplayModes() const override;
    void SetProperty(const char* key, const char* value) override;
    const char* GetProperty(const char* key) const override;

private:
    int m_Id;
    std::string m_Name;
    std::string m_DisplayName;
    std::vector<SDisplayMode> m_DisplayModes;
    int m_Platform;
    std::map<std::string, std::string, std::less<>> m_Properties;
};

// The 38 built-in devices in id order, made on the first call.
const std::vector<std::shared_ptr<IDeviceTypeInfo>>& GetBuiltInDevices();

// The running device's class (its platform number), -1 without an engine or device.
int CurrentDeviceClass();
// Desktop machines are classes 0 and 1.
bool IsDesktopDevice();
// Phones and tablets are classes 2 to 5.
bool IsMobileDevice();
bool IsDeviceType(int deviceClass);

} // namespace Kelvo
