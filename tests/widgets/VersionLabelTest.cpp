#include "widgets/VersionLabel.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/reflection/ClassDeclaration.h"
#include "tests/support/TableVariables.h"
#include "tests/widgets/LabelTestSupport.h"
#include "widgets/BuildVersionSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {

// A project root that answers a version and an edition.
class CVersionedRoot : public CHierarchyObject, public IBuildVersionSource
{
    KELVO_DECLARE_CLASS(CVersionedRoot, CHierarchyObject)

public:
    const std::string& GetVersion() const override { return m_Version; }
    bool IsCE() const override { return m_CE; }

    std::string m_Version = "0.1";
    bool m_CE = false;
};

KELVO_REGISTER_CLASS(CVersionedRoot, 0)

bool CVersionedRoot::DeclareClass(CClassDeclaration<CVersionedRoot>&)
{
    return true;
}

namespace test {
namespace {

class VersionLabelTest : public LabelOf<CVersionLabel, 1000.0f>
{
protected:
    void SetUp() override
    {
        LabelOf::SetUp();
        MeskServices().m_JSONManager = m_Variables;
        m_Root = std::dynamic_pointer_cast<CVersionedRoot>(m_ProjectMap->CreateObjectEx("P", "CVersionedRoot", nullptr));
        ASSERT_NE(m_Root, nullptr);
        m_Map->SetProject(m_Root);
        m_Label->SetBuildDate("Mar  8 2013");
    }
    void TearDown() override
    {
        MeskServices().m_JSONManager.reset();
        LabelOf::TearDown();
        m_ProjectMap->Clear();
    }
    std::string Built()
    {
        std::string text = "stale";
        m_Label->BuildVersionText(text);
        return text;
    }

    std::shared_ptr<Kelvo::Test::CTableVariables> m_Variables = std::make_shared<Kelvo::Test::CTableVariables>();
    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CVersionedRoot> m_Root;
};

TEST_F(VersionLabelTest, ShowsEditionVersionAndBuildDate)
{
    EXPECT_EQ(Built(), "SE_0.1_20130308");
    m_Root->m_CE = true;
    m_Root->m_Version = "2.4b";
    SetField(*m_Label, "Version label prefix", "v");
    EXPECT_EQ(Built(), "vCE_2.4b_20130308");
}

TEST_F(VersionLabelTest, EveryMonthBecomesTwoDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Jan  1 2020", "SE_0.1_20200101"}, {"Dec 31 1999", "SE_0.1_19991231"},
        {"Oct 15 2024", "SE_0.1_20241015"}, {"Foo 15 2024", "SE_0.1_20240015"},
        {"Anm 15 2024", "SE_0.1_20240015"}, {"", "SE_0.1_00000000"},
    };
    for (const auto& [date, text] : cases) {
        SCOPED_TRACE(date);
        m_Label->SetBuildDate(date);
        EXPECT_EQ(Built(), text);
    }
}

TEST_F(VersionLabelTest, TheCompilersDateHasTheFormItReads)
{
    m_Label->SetBuildDate(__DATE__);
    const std::string text = Built();
    ASSERT_EQ(text.size(), std::string("SE_0.1_20130308").size()) << text;
    const std::string stamp = text.substr(7);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << text;
    EXPECT_GE(std::stoi(stamp.substr(4, 2)), 1);
    EXPECT_LE(std::stoi(stamp.substr(4, 2)), 12);
}

TEST_F(VersionLabelTest, OutsideAProjectItSaysSo)
{
    m_Map->SetProject(nullptr);
    SetField(*m_Label, "Version label prefix", "Build");
    EXPECT_EQ(Built(), "Build (error: no project) 20130308");
}

TEST_F(VersionLabelTest, AStoreDeviceShowsTheVersionOfTheGamesVariables)
{
    m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(1, "tablet", "Tablet", {{1024, 768, 1.0f}}, 2));
    m_Variables->m_Values["version"] = "1.0.3";
    EXPECT_EQ(Built(), "Full 1.0.3  20130308");
    m_Variables->m_Values.clear();
    EXPECT_EQ(Built(), "Full   20130308");
}

TEST_F(VersionLabelTest, TheEditorSeesAPlaceholder)
{
    // Any listener puts the core in editor mode.
    m_Core.AddEditorModeListener(std::make_shared<CEditorModeDispatcher>());
    EXPECT_EQ(Built(), "(Runtime generated value)");
}

TEST_F(VersionLabelTest, EveryRebuildMakesTheTextAfresh)
{
    m_Label->OnLoad();
    EXPECT_EQ(m_Label->GetText(), "SE_0.1_20130308");
    EXPECT_EQ(Texts(*m_Label), std::vector<std::string>{"SE_0.1_20130308"});
    m_Root->m_CE = true;
    m_Label->RefreshAppearance();
    EXPECT_EQ(Texts(*m_Label), std::vector<std::string>{"CE_0.1_20130308"});
    m_Root->m_Version = "0.2";
    m_Label->SetWidth(900.0f);
    EXPECT_EQ(Texts(*m_Label), std::vector<std::string>{"CE_0.2_20130308"});
}

TEST_F(VersionLabelTest, ListsTheCharactersItsTextCanHoldForItsFont)
{
    m_Root->m_Version = "7.7-rc";
    FontTextList texts;
    m_Label->CollectFontTexts(texts);
    auto has = [&](const std::string& text) {
        return std::count(texts.begin(), texts.end(), std::pair<std::string, std::string>{"Default", text}) == 1;
    };
    for (const char* text : {"JanFebMarAprMayJunJulAugSepOctNovDec", "(error: no project)", "0123456789",
                             "+-. /_!:;=@*[]()#%^&vVeErRsion", "Full", "SE", "CE", "7.7-rc"})
        EXPECT_TRUE(has(text)) << text;
}

} // namespace
} // namespace test
} // namespace Kelvo
