#include "tests/resources/build/BuildSettingsTestSupport.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <cstring>

namespace Kelvo::Test {

std::shared_ptr<IDeviceTypeInfo> CListedPortingManager::FindDeviceByName(const char* name) const
{
    for (const auto& device : m_Devices)
        if (name && std::strcmp(device->GetName(), name) == 0)
            return device;
    return nullptr;
}

std::shared_ptr<IDeviceTypeInfo> CListedPortingManager::Add(
    const std::string& name, int platform, const std::vector<std::pair<std::string, std::string>>& properties)
{
    auto device = CDeviceTypeInfo::Create(static_cast<int>(m_Devices.size()) + 1, name, name, {}, platform);
    for (const auto& [key, value] : properties)
        device->SetProperty(key.c_str(), value.c_str());
    m_Devices.push_back(device);
    return device;
}

void BuildSettingsTest::SetUp()
{
    CollectTypes();
    m_SavedFactories = MeskFactories();
    MeskFactories().m_CreatePortingManager = [this]() { return m_Porting; };
    SetMeskInstance(&m_Core);
    MakeTree();
}

void BuildSettingsTest::TearDown()
{
    if (m_Map)
        m_Map->Clear();
    SetMeskInstance(nullptr);
    MeskFactories() = m_SavedFactories;
}

void BuildSettingsTest::MakeTree()
{
    m_Map = CHierarchy::Create(true);
    m_Map->SetName("BuildSystemConfiguration");
    m_Root = m_Map->CreateObject("BuildSystemConfiguration", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(m_Root);
    m_Sets = std::dynamic_pointer_cast<CBuildSettings_ResSetDefinitions>(
        m_Root->CreateChild("CBuildSettings_ResSetDefinitions", "ResourcesSetsDefinitons"));
    m_Builds = std::dynamic_pointer_cast<CBuildSettings_BuildDefinitions>(
        m_Root->CreateChild("CBuildSettings_BuildDefinitions", "BuildsDefinitons"));
    ASSERT_TRUE(m_Sets);
    ASSERT_TRUE(m_Builds);
}

std::shared_ptr<CBuildSettings_ResSetGroup> BuildSettingsTest::AddGroup(const std::string& name, int32_t platform)
{
    auto group =
        std::dynamic_pointer_cast<CBuildSettings_ResSetGroup>(m_Sets->CreateChild("CBuildSettings_ResSetGroup", name));
    EXPECT_TRUE(group);
    if (group)
        group->SetTargetPlatform(platform);
    return group;
}

std::shared_ptr<CBuildSettings_ResourcesSet> BuildSettingsTest::AddSet(const std::shared_ptr<CHierarchyObject>& parent,
                                                                       const std::string& name)
{
    auto set = std::dynamic_pointer_cast<CBuildSettings_ResourcesSet>(
        parent->CreateChild("CBuildSettings_ResourcesSet", name));
    EXPECT_TRUE(set);
    return set;
}

std::shared_ptr<CBuildSettings_ResourcesSet> BuildSettingsTest::SetOfPlatform(int32_t platform)
{
    return AddSet(AddGroup("group_" + std::to_string(m_Sets->GetChildCount()), platform));
}

void BuildSystemTest::SetUp()
{
    BuildSettingsTest::SetUp();
    // A configuration file that is never there.
    m_Config = std::make_shared<CConfig>("/nonexistent/kelvo-build-system-test");
    m_SavedFileSystem = MeskServices().m_FileSystem;
    m_SavedConfig = MeskServices().m_Config;
    MeskServices().m_FileSystem = m_Files;
    MeskServices().m_Config = m_Config;
    MeskFactories().m_CreateHierarchy = [](bool forEditor) { return CHierarchy::Create(forEditor); };
}

void BuildSystemTest::TearDown()
{
    MeskServices().m_FileSystem = m_SavedFileSystem;
    MeskServices().m_Config = m_SavedConfig;
    BuildSettingsTest::TearDown();
}

std::shared_ptr<IXMLNode> ParseDocument(const std::vector<uint8_t>& bytes)
{
    auto document = std::make_shared<CXMLNodeEx>();
    document->Load(std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
    return document;
}

MapSnapshot TakeSnapshot(IHierarchy& map)
{
    MapSnapshot snapshot;
    std::vector<std::shared_ptr<CHierarchyObject>> objects;
    map.CollectObjects(objects);
    for (const auto& object : objects) {
        auto& values = snapshot[object->GetFullName()];
        std::shared_ptr<CClassTypeInfo> type = object->GetTypeInfo();
        values["(class)"] = type->GetName();
        for (int i = 0; i < type->GetFieldCount(); ++i) {
            std::shared_ptr<CClassField> field = type->GetFieldAt(i);
            values[field->GetFullName()] = ValueText(*field, *object);
        }
    }
    return snapshot;
}

std::string ValueText(const CClassField& field, CRttiClass& object)
{
    std::string text;
    if (!field.IsVector()) {
        field.GetValueText(&object, text);
        return text;
    }
    for (int i = 0; i < field.GetElementCount(&object); ++i) {
        std::string element;
        field.GetElementText(&object, i, element);
        text += (i ? "|" : "") + element;
    }
    return text;
}

namespace {

std::shared_ptr<CClassField> FieldOfObject(CRttiClass& object, const std::string& group, const std::string& name)
{
    std::shared_ptr<CClassField> field = object.GetTypeInfo()->FindField(name, group);
    EXPECT_TRUE(field) << group << "." << name;
    return field;
}

} // namespace

void SetField(CRttiClass& object, const std::string& group, const std::string& name, const std::string& text)
{
    if (std::shared_ptr<CClassField> field = FieldOfObject(object, group, name)) {
        EXPECT_TRUE(field->LoadFromText(&object, text, 0)) << group << "." << name << " = " << text;
    }
}

void AddElement(CRttiClass& object, const std::string& group, const std::string& name, const std::string& text)
{
    if (std::shared_ptr<CClassField> field = FieldOfObject(object, group, name)) {
        EXPECT_TRUE(field->AppendElementFromText(&object, text, 0)) << group << "." << name << " += " << text;
    }
}

std::string GetField(CRttiClass& object, const std::string& group, const std::string& name)
{
    std::shared_ptr<CClassField> field = FieldOfObject(object, group, name);
    return field ? ValueText(*field, object) : std::string();
}

} // namespace Kelvo::Test
