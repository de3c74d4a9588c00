// The dialog actions: open a dialog over the action's map, close one with
// the chosen flag, open the project's in-game menu; none acts in probe mode.
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/InGameMenuDialog.h"
#include "logic/actions/ActionProbe.h"
#include "tests/game/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class DialogActions : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The probe's result is program-wide: a game played earlier in the
        // process may leave its last probe's answer behind.
        ResetActionProbe();
        m_Dialog = DialogIn(m_Dialogs, "Notice");
        m_Show = Make<CActionLogic>(m_Game, "Show", "CShowDialogAction");
        m_Hide = Make<CActionLogic>(m_Game, "Hide", "CHideDialogAction");
        m_Menu = Make<CActionLogic>(m_Game, "ShowMenu", "CShowInGameMenuAction");
        Aim(m_Show, "Dialog", m_Dialog);
        Aim(m_Hide, "Dialog", m_Dialog);
        TakeJournal();
    }
    void TearDown() override
    {
        SetActionProbeMode(false);
        ResetActionProbe();
        DialogTest::TearDown();
    }

    std::shared_ptr<CJournalDialog> m_Dialog;
    std::shared_ptr<CActionLogic> m_Show;
    std::shared_ptr<CActionLogic> m_Hide;
    std::shared_ptr<CActionLogic> m_Menu;
};

TEST_F(DialogActions, ShowOpensOverTheActionsMapAndHideClosesWithItsFlag)
{
    for (const bool cancel : {false, true}) {
        SetField(m_Hide, "Is Cancel", cancel ? "1" : "0");
        EXPECT_TRUE(m_Show->Fire());
        EXPECT_EQ(Stack(m_Game), Strings{"Notice"});
        m_Dialog->Update(0.125f);
        TakeJournal();
        EXPECT_TRUE(m_Hide->Fire());
        const std::string kind = cancel ? "OnCancel" : "OnAccept";
        EXPECT_EQ(TakeJournal(), (Strings{"Notice trigger " + kind, "Notice " + std::string(cancel ? "cancel" : "accept") +
                                                                       " on stack",
                                          "Notice list " + kind, "Notice trigger OnDialogHide"}));
        m_Dialog->Update(0.125f);
        EXPECT_EQ(m_Dialog->GetHierarchy(), m_Dialogs);
    }
}

TEST_F(DialogActions, UnresolvedDialogsAndAMissingMenuAnswerFalse)
{
    Aim(m_Show, "Dialog", nullptr);
    Aim(m_Hide, "Dialog", nullptr);
    EXPECT_FALSE(m_Show->Fire());
    EXPECT_FALSE(m_Hide->Fire());
    EXPECT_FALSE(m_Menu->Fire());
    m_Game->SetProject(nullptr);
    DialogIn<CDialog>(m_Dialogs, "Menu", "CInGameMenuDialog");
    EXPECT_FALSE(m_Menu->Fire());
}

TEST_F(DialogActions, TheInGameMenuActionOpensTheProjectsMenuOverItsMap)
{
    auto menu = DialogIn<CDialog>(m_Dialogs, "Menu", "CInGameMenuDialog");
    EXPECT_TRUE(m_Menu->Fire());
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});
    EXPECT_EQ(menu->GetHierarchy(), m_Game);
}

TEST_F(DialogActions, InProbeModeNoneActsOrCounts)
{
    DialogIn<CDialog>(m_Dialogs, "Menu", "CInGameMenuDialog");
    m_Dialog->Open(m_Game, 0.0f);
    TakeJournal();
    // As a probe pass starts: the result an earlier pass left is cleared.
    SetActionProbeMode(true);
    ResetActionProbe();
    for (const auto& action : {m_Show, m_Hide, m_Menu})
        EXPECT_FALSE(action->Fire()) << action->GetName();
    EXPECT_FALSE(GetActionProbeResult());
    EXPECT_EQ(Stack(m_Game), Strings{"Notice"});
    EXPECT_TRUE(TakeJournal().empty());
}

} // namespace
} // namespace Kelvo::Test
