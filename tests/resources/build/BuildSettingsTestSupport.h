// A fixture with an engine core whose porting manager the test chooses, and
// helpers that build a build settings tree the way the build system shapes it.
#pragma once

#include "core/engine/Config.h"
#include "core/engine/PortingManager.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "resources/build/BuildSettingsTree.h"
#include "resources/build/SoundSettings.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Devices of the test's own making instead of the built-in ones.
class CListedPortingManager : public CPortingManager
{
public:
    std::vector<std::shared_ptr<IDeviceTypeInfo>> GetDevices() const override { return m_Devices; }
    std::shared_ptr<IDeviceTypeInfo> FindDeviceByName(const char* name) const override;

    // A device of the platform with "key=value" properties.
    std::shared_ptr<IDeviceTypeInfo> Add(const std::string& name, int platform,
                                         const std::vector<std::pair<std::string, std::string>>& properties = {});

    std::vector<std::shared_ptr<IDeviceTypeInfo>> m_Devices;
};

class BuildSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Root "BuildSystemConfiguration" with "ResourcesSetsDefinitons" and "BuildsDefinitons".
    void MakeTree();
    std::shared_ptr<CBuildSettings_ResSetGroup> AddGroup(const std::string& name, int32_t platform);
    std::shared_ptr<CBuildSettings_ResourcesSet> AddSet(const std::shared_ptr<CHierarchyObject>& parent,
                                                        const std::string& name = "all");
    // A set in a new group of the platform.
    std::shared_ptr<CBuildSettings_ResourcesSet> SetOfPlatform(int32_t platform);

    // Installed before the core first asks for its porting manager.
    std::shared_ptr<IPortingManager> m_Porting = std::make_shared<CPortingManager>();
    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CHierarchyObject> m_Root;
    std::shared_ptr<CBuildSettings_ResSetDefinitions> m_Sets;
    std::shared_ptr<CBuildSettings_BuildDefinitions> m_Builds;

private:
    SMeskFactories m_SavedFactories;
};

// The fixture with a file system in memory, a configuration without a file
// and maps made by the map code: what a build system needs of the core.
class BuildSystemTest : public BuildSettingsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetStartupProject(const std::string& name) { m_Config->SetString("STARTUP_PROJECT", name); }

    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CConfig> m_Config;

private:
    std::shared_ptr<IFileSystem> m_SavedFileSystem;
    std::shared_ptr<IConfig> m_SavedConfig;
};

// An object of class T that records its change reports by full field name;
// it answers with T's class record, so it reports what T reports.
template <class T>
class CRecording : public T
{
public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override
    {
        m_Reported.push_back(field ? field->GetFullName() : std::string("(none)"));
    }
    std::vector<std::string> m_Reported;
};

// A field's value as text; list elements joined by '|'.
std::string ValueText(const CClassField& field, CRttiClass& object);

// Sets a field of the object from its text form; fails the test when the field is missing.
void SetField(CRttiClass& object, const std::string& group, const std::string& name, const std::string& text);
// Appends an element to a list field.
void AddElement(CRttiClass& object, const std::string& group, const std::string& name, const std::string& text);
std::string GetField(CRttiClass& object, const std::string& group, const std::string& name);

// A parsed XML document; empty-named when the bytes are no document.
std::shared_ptr<IXMLNode> ParseDocument(const std::vector<uint8_t>& bytes);

// Class and every field's text per object path.
using MapSnapshot = std::map<std::string, std::map<std::string, std::string>>;
MapSnapshot TakeSnapshot(IHierarchy& map);

} // namespace Kelvo::Test
