// Taps handled by the project: the run of missed taps that ends in the
// location switchers' touch highlights, and the tap-settings node that
// registers with its project.
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/SettingsNodes.h"
#include "tests/game/project/ProjectDialogTestSupport.h"
#include "tests/support/StandInClass.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

// A location switcher that notes its touch highlights.
class CTapLocationSwitcher : public CHierarchySwitcher
{
    KELVO_DECLARE_CLASS(CTapLocationSwitcher, CHierarchySwitcher)

public:
    bool ShowTouchHint() override
    {
        s_Notes.push_back("show " + GetName());
        return true;
    }
    void HideHint() override { s_Notes.push_back("hide " + GetName()); }
    static inline std::vector<std::string> s_Notes;
};

KELVO_PLAIN_STAND_IN(CTapLocationSwitcher, "CLocationSwitcher")

namespace {

using Strings = std::vector<std::string>;

class ProjectTaps : public ProjectDialogTest
{
protected:
    void SetUp() override
    {
        ProjectDialogTest::SetUp();
        if (!FindClassByName("CLocationSwitcher"))
            CTapLocationSwitcher::GetStaticTypeInfo();
        ASSERT_TRUE(CollectTypes());
        WriteFlowMap("dlgkitchen.meskmap", {{"ToHall", m_Movie, false, "CLocationSwitcher"}, {"ToMovie", m_Movie}});
        CTapLocationSwitcher::s_Notes.clear();
    }
    std::shared_ptr<CProject_TapSettings> AddTapSettings(const std::string& name, int32_t missCount)
    {
        auto settings = Node<CProject_TapSettings>(name, "CProject_TapSettings", m_Project);
        SetInt(settings, "Miss Tap Count In Game", missCount);
        return settings;
    }
    // The location switcher's notes since the last call, when the class is ours.
    Strings TakeNotes() { return std::exchange(CTapLocationSwitcher::s_Notes, {}); }
    bool OwnLocationSwitcher() const
    {
        return FindClassByName("CLocationSwitcher") == CTapLocationSwitcher::GetStaticTypeInfo();
    }
};

TEST_F(ProjectTaps, AfterTheSetNumberOfMissesTheLocationSwitchersShowTheirHighlightsOnce)
{
    if (!OwnLocationSwitcher())
        GTEST_SKIP() << "another location switcher class is registered";
    AddTapSettings("Taps", 3)->OnLoad();
    StartAt(m_Kitchen);
    TakeNotes();
    m_Project->OnTap(nullptr, {10.0f, 10.0f});
    m_Project->OnTap(nullptr, {10.0f, 10.0f});
    EXPECT_EQ(TakeNotes(), (Strings{"hide ToHall", "hide ToHall"}));
    m_Project->OnTap(nullptr, {10.0f, 10.0f});
    EXPECT_EQ(TakeNotes(), Strings{"show ToHall"});
    m_Project->OnTap(nullptr, {10.0f, 10.0f});
    EXPECT_TRUE(TakeNotes().empty());
    EXPECT_EQ(m_Project->GetMissTapCounter(), 4);

    // A hit starts the run again; the tapped switcher keeps its highlight.
    m_Project->OnTap(Current("ToHall"), {10.0f, 10.0f});
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
    EXPECT_TRUE(TakeNotes().empty());
    m_Project->OnTap(nullptr, {10.0f, 10.0f});
    EXPECT_EQ(TakeNotes(), Strings{"hide ToHall"});
}

TEST_F(ProjectTaps, WithACountOfZeroAHitShowsTheHighlightsAndMissesDoNothing)
{
    if (!OwnLocationSwitcher())
        GTEST_SKIP() << "another location switcher class is registered";
    AddTapSettings("Taps", 0)->OnLoad();
    StartAt(m_Kitchen);
    TakeNotes();
    m_Project->OnTap(nullptr, {});
    EXPECT_TRUE(TakeNotes().empty());
    m_Project->OnTap(Current("ToMovie"), {});
    EXPECT_EQ(TakeNotes(), Strings{"show ToHall"});
}

TEST_F(ProjectTaps, OutsideAGameAndWithoutTapSettingsNoHighlightShows)
{
    if (!OwnLocationSwitcher())
        GTEST_SKIP() << "another location switcher class is registered";
    StartAt(m_Kitchen);
    TakeNotes();
    m_Project->OnTap(nullptr, {});
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
    EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(ProjectTaps, InAHiddenObjectGameMissedTapsAreNotCounted)
{
    AddTapSettings("Taps", 1)->OnLoad();
    StartAt(m_Search);
    m_Project->OnTap(nullptr, {});
    EXPECT_EQ(m_Project->GetMissTapCounter(), 0);
}

TEST_F(ProjectTaps, WhileTheMenuHoldsTheGameNoIndicatorIsMade)
{
    AddTapSettings("Taps", 10)->OnLoad();
    StartAt(m_Kitchen);
    m_Project->ShowInGameMenu(true);
    Frame();
    ASSERT_TRUE(m_Project->IsSwitchingMap());
    EXPECT_FALSE(m_Project->ShowTapIndicator("OnTap", {}));
}

TEST_F(ProjectTaps, TheFirstTapSettingsLoadedStayAndWithoutAnyTheBuiltInAnswersHold)
{
    EXPECT_EQ(m_Project->GetTapSettings(), nullptr);
    EXPECT_TRUE(m_Project->IsTapPreviewOn());
    EXPECT_FALSE(m_Project->IsTapIndicatorWanted());
    EXPECT_FLOAT_EQ(CProject_TapSettings().GetMinimalHOItemSize(), 1.0f);

    std::shared_ptr<CProject_TapSettings> first = AddTapSettings("First", 5);
    std::shared_ptr<CProject_TapSettings> second = AddTapSettings("Second", 7);
    SetBool(first, "Enable Touch Effects On Switchers", false);
    SetBool(second, "Miss Tap In Game", false);
    first->OnLoad();
    second->OnLoad();
    EXPECT_EQ(m_Project->GetTapSettings(), first);
    EXPECT_FALSE(m_Project->IsTapPreviewOn());
    EXPECT_TRUE(m_Project->IsTapIndicatorWanted());
    // The project is the items' miss-tap indicator.
    EXPECT_EQ(GetMissTapIndicator().get(), static_cast<IMissTapIndicator*>(m_Project.get()));
}

} // namespace
} // namespace Kelvo::Test
