// The porting settings node: the bindings it hands to the porting manager
// when the project loads and after edits, the device display names it keeps,
// and the load information that takes the decision away from it.
#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/LoadInfo.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/PortingSettings.h"
#include "tests/support/PortingManagerMock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

class PortingSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskFactories().m_CreatePortingManager = [porting = m_Porting]() -> std::shared_ptr<IPortingManager> {
            return porting;
        };
        ON_CALL(*m_Porting, GetDevices()).WillByDefault(Return(m_Devices));
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
        MeskFactories() = SMeskFactories();
    }
    std::shared_ptr<CProject_PortingSettings> Settings(const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<CProject_PortingSettings>(
            m_Map->CreateObjectEx("Porting", "CProject_PortingSettings", parent));
    }
    std::shared_ptr<CHierarchyObject> Binding(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name,
                                              const std::string& platform, const std::string& groups)
    {
        std::shared_ptr<CHierarchyObject> binding = m_Map->CreateObjectEx(name, "CPlatformGroupBinding", parent);
        EXPECT_TRUE(binding);
        if (binding) {
            binding->FindProperty("Platform", "")->SetString(platform);
            binding->FindProperty("Groups", "")->SetString(groups);
        }
        return binding;
    }

    CMesk m_Core;
    std::shared_ptr<NiceMock<test::MockPortingManager>> m_Porting =
        std::make_shared<NiceMock<test::MockPortingManager>>();
    std::shared_ptr<IDeviceTypeInfo> m_Windows = CDeviceTypeInfo::Create(1, "windows", "Windows", {}, 0);
    std::shared_ptr<IDeviceTypeInfo> m_Tablet = CDeviceTypeInfo::Create(2, "tablet", "Tablet", {}, 0);
    std::vector<std::shared_ptr<IDeviceTypeInfo>> m_Devices{m_Windows, m_Tablet};
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

TEST_F(PortingSettings, LoadingHandsEachBindingsGroupsToTheDeviceOfThatIdentifierName)
{
    auto settings = Settings();
    ASSERT_TRUE(settings);
    auto list = m_Map->CreateObjectEx("Platform Groups Map", "CHierarchyObject", settings);
    Binding(list, "Pc", "windows", "pc,desktop");
    // The display name and a name of another length match no device.
    Binding(list, "Shown", "Windows", "shown");
    Binding(list, "Longer", "windows ", "longer");
    m_Map->CreateObjectEx("Stray", "CHierarchyObject", list);
    Binding(list, "Pad", "tablet", "touch");
    Binding(list, "PcAgain", "windows", "pc-late");

    InSequence order;
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Windows, "pc,desktop"));
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Tablet, "touch"));
    // Collected later, so it wins.
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Windows, "pc-late"));
    settings->OnLoad();
}

TEST_F(PortingSettings, BindingsNamedAfterTheListStandBesideTheNodeToo)
{
    auto settings = Settings();
    Binding(settings, "Platform Groups Map_1", "tablet", "touch");
    Binding(settings, "Other", "windows", "ignored");
    EXPECT_CALL(*m_Porting, SetDeviceGroups(_, _)).Times(0);
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Tablet, "touch"));
    settings->OnLoad();
}

TEST_F(PortingSettings, LoadInformationWithEntriesKeepsEveryDevicesGroups)
{
    auto info = std::make_shared<CLoadInfo>(CLoadInfo::DeviceNameSource());
    SBuildLoadValues values;
    values.m_Language = "en";
    info->ApplyBuild(values);
    ASSERT_TRUE(info->IsLoaded());
    m_Core.SetLoadInfo(info);
    auto settings = Settings();
    Binding(settings, "Platform Groups Map_pc", "windows", "pc");
    EXPECT_CALL(*m_Porting, SetDeviceGroups(_, _)).Times(0);
    settings->OnLoad();
}

TEST_F(PortingSettings, EditingABindingAppliesAllBindingsOfTheSettingsAboveIt)
{
    auto settings = Settings();
    auto list = m_Map->CreateObjectEx("Platform Groups Map", "CHierarchyObject", settings);
    auto pc = Binding(list, "Pc", "windows", "pc");
    Binding(list, "Pad", "tablet", "touch");
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Windows, "pc,steam"));
    EXPECT_CALL(*m_Porting, SetDeviceGroups(m_Tablet, "touch"));
    pc->FindProperty("Groups", "")->SetString("pc,steam");
}

TEST_F(PortingSettings, EditingABindingUnderNoSettingsNodeChangesNothing)
{
    auto folder = m_Map->CreateObjectEx("Folder", "CHierarchyObject", nullptr);
    auto pc = Binding(folder, "Platform Groups Map_pc", "windows", "pc");
    EXPECT_CALL(*m_Porting, SetDeviceGroups(_, _)).Times(0);
    pc->FindProperty("Groups", "")->SetString("pc,steam");
}

TEST_F(PortingSettings, AttachingToAMapCopiesTheDeviceDisplayNamesInOrder)
{
    auto settings = Settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetDisplayName(0), "Windows");
    EXPECT_EQ(settings->GetDisplayName(1), "Tablet");
    EXPECT_EQ(settings->GetDisplayName(2), "");
    EXPECT_EQ(settings->GetDisplayName(CProject_PortingSettings::kMaxDisplayNames), "");
}

TEST_F(PortingSettings, TheEditorListOffersTheBindingClasses)
{
    MeskFactories().m_CreateDropDownList = [](int32_t kind) { return CreateDropDownList(kind); };
    std::shared_ptr<CClassField> field = CProject_PortingSettings::GetStaticTypeInfo()->FindField("Platform Groups Map");
    ASSERT_TRUE(field);
    auto provider = reinterpret_cast<std::shared_ptr<CDropDownList> (*)()>(field->GetTag());
    ASSERT_NE(provider, nullptr);
    std::shared_ptr<CDropDownList> list = provider();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetKind(), TYPE_ID_STRING);
    EXPECT_EQ(list->GetStringAt(0), "...");
    EXPECT_EQ(list->GetStringAt(1), "CPlatformGroupBinding");
}

} // namespace
} // namespace Kelvo::Test
