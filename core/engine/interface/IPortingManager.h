// Platform groups per device: the data variant to take among several, and
// the device-dependent drag offset and dictionary list.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IDeviceTypeInfo;

class IPortingManager
{
public:
    virtual ~IPortingManager() = default;

    virtual std::shared_ptr<IDeviceTypeInfo> FindDeviceById(int id) const = 0;
    // Case-sensitive; empty for a null name or no match.
    virtual std::shared_ptr<IDeviceTypeInfo> FindDeviceByName(const char* name) const = 0;
    // groups: comma-separated group names, most preferred first.
    virtual void SetDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device, const std::string& groups) = 0;
    // Index of the candidate of the most preferred group, -1 when none.
    virtual int SelectGroup(const std::vector<const char*>& candidates) = 0;
    virtual std::vector<std::shared_ptr<IDeviceTypeInfo>> GetDevices() const = 0;
    virtual void SetCurrentDevice(const std::shared_ptr<IDeviceTypeInfo>& device) = 0;
    virtual std::shared_ptr<IDeviceTypeInfo> GetCurrentDevice() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
    virtual const std::vector<std::string>& GetCurrentDeviceGroups() = 0;
    virtual vec2 GetDragOffset() const = 0;
    virtual bool IsEnabled() const = 0;
    // Every group name of every device, sorted, each once.
    virtual void GetAllGroups(std::vector<std::string>& groups) const = 0;
    // The current device's dictionaries, separated by ';'.
    virtual std::string GetDictionaries() const = 0;
    // Used instead of any device's list while not empty.
    virtual void SetPreferredGroups(const std::vector<std::string>& groups) = 0;
    virtual void ClearFlag() = 0;
    virtual bool GetFlag() const = 0;
    virtual void UseDeviceGroups(const std::shared_ptr<IDeviceTypeInfo>& device) = 0;
};

// The drag offset of the core's porting manager; zero without either.
vec2 CurrentDragOffset();

} // namespace Kelvo
