// A porting manager whose answers a test sets with gmock.
#pragma once

#include "core/engine/interface/IPortingManager.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class MockPortingManager : public IPortingManager
{
public:
    MOCK_METHOD(std::shared_ptr<IDeviceTypeInfo>, FindDeviceById, (int), (const, override));
    MOCK_METHOD(std::shared_ptr<IDeviceTypeInfo>, FindDeviceByName, (const char*), (const, override));
    MOCK_METHOD(void, SetDeviceGroups, (const std::shared_ptr<IDeviceTypeInfo>&, const std::string&), (override));
    MOCK_METHOD(int, SelectGroup, (const std::vector<const char*>&), (override));
    MOCK_METHOD(std::vector<std::shared_ptr<IDeviceTypeInfo>>, GetDevices, (), (const, override));
    MOCK_METHOD(void, SetCurrentDevice, (const std::shared_ptr<IDeviceTypeInfo>&), (override));
    MOCK_METHOD(std::shared_ptr<IDeviceTypeInfo>, GetCurrentDevice, (), (const, override));
    MOCK_METHOD(void, SetText, (const std::string&), (override));
    MOCK_METHOD(const std::string&, GetText, (), (const, override));
    MOCK_METHOD(const std::vector<std::string>&, GetCurrentDeviceGroups, (), (override));
    MOCK_METHOD(vec2, GetDragOffset, (), (const, override));
    MOCK_METHOD(bool, IsEnabled, (), (const, override));
    MOCK_METHOD(void, GetAllGroups, (std::vector<std::string>&), (const, override));
    MOCK_METHOD(std::string, GetDictionaries, (), (const, override));
    MOCK_METHOD(void, SetPreferredGroups, (const std::vector<std::string>&), (override));
    MOCK_METHOD(void, ClearFlag, (), (override));
    MOCK_METHOD(bool, GetFlag, (), (const, override));
    MOCK_METHOD(void, UseDeviceGroups, (const std::shared_ptr<IDeviceTypeInfo>&), (override));
};

} // namespace Kelvo::test
