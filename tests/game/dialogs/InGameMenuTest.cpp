// The in-game menu: continue closes it as accepted, options and help open
// over it, and the back-to-menu question closes it when accepted, however
// often it was cancelled before.
#include "core/reflection/EventCallInfo.h"
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "tests/game/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {

namespace {

using Strings = std::vector<std::string>;

class InGameMenu : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_Menu = DialogIn<CInGameMenuDialog>(m_Dialogs, "Menu", "CInGameMenuDialog");
        ASSERT_TRUE(m_Menu);
        const char* fields[] = {"Continue Widget", "Options Widget", "Help Widget", "Back To Menu Widget Widget"};
        for (const char* field : fields) {
            auto button = Make<CWidget>(m_Dialogs, field, "CWidget", m_Menu);
            Aim(m_Menu, field, button);
            m_Buttons.push_back(button);
        }
        SetField(m_Menu, "Widget Click Sound", "click.snd");
        // Loaded twice, wired once.
        m_Menu->OnLoad();
        m_Menu->OnLoad();
        m_Menu->Open(m_Game, 0.0f);
        TakeJournal();
    }
    void Click(size_t button) { m_Buttons[button]->FireTrigger("OnClick"); }

    std::shared_ptr<CInGameMenuDialog> m_Menu;
    std::vector<std::shared_ptr<CWidget>> m_Buttons;
};

TEST_F(InGameMenu, ContinueFadesTheMenuOutAsAccepted)
{
    Click(0);
    EXPECT_EQ(TakeJournal(), (Strings{"Menu trigger OnAccept", "Menu list OnAccept", "Menu trigger OnDialogHide"}));
    EXPECT_EQ(m_Sounds->m_Calls, Strings{"play(click.snd)"});
    EXPECT_TRUE(m_Menu->IsFading());
    m_Menu->Update(0.125f);
    EXPECT_TRUE(Stack(m_Game).empty());
    EXPECT_EQ(m_Menu->GetHierarchy(), m_Dialogs);
}

TEST_F(InGameMenu, OptionsAndHelpOpenOverTheMenuWhichStaysOpenBelow)
{
    auto options = DialogIn<CDialog>(m_Dialogs, "Options", "COptionsDialog");
    auto help = DialogIn<CDialog>(m_Dialogs, "Help", "CHelpDialog");
    ASSERT_TRUE(options && help);
    Click(1);
    EXPECT_EQ(Stack(m_Game), (Strings{"Menu", "Options"}));
    options->Update(0.125f);
    options->Close(true, 0.0f);
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});
    Click(2);
    EXPECT_EQ(Stack(m_Game), (Strings{"Menu", "Help"}));
    EXPECT_EQ(m_Sounds->m_Calls, (Strings{"play(click.snd)", "play(click.snd)"}));
}

TEST_F(InGameMenu, WithoutTheQuestionTheQuitButtonOnlyPlaysItsSound)
{
    Click(3);
    EXPECT_EQ(m_Sounds->m_Calls, Strings{"play(click.snd)"});
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(InGameMenu, AcceptingTheQuestionClosesTheMenuOnceAlsoAfterACancelledOne)
{
    auto question = DialogIn<CQuestionBackToMenuDialog>(m_Dialogs, "Question", "CQuestionBackToMenuDialog");
    Click(3);
    EXPECT_EQ(Stack(m_Game), (Strings{"Menu", "Question"}));
    question->Update(0.125f);
    question->OnCancelClick();
    question->Update(0.125f);
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});

    Click(3);
    question->Update(0.125f);
    TakeJournal();
    question->OnOKClick();
    EXPECT_EQ(TakeJournal(), (Strings{"Question trigger OnAccept", "Menu trigger OnAccept", "Menu list OnAccept",
                                      "Menu trigger OnDialogHide", "Question list OnAccept",
                                      "Question trigger OnDialogHide"}));
    question->Update(0.125f);
    m_Menu->Update(0.125f);
    EXPECT_TRUE(Stack(m_Game).empty());
    // The connection went with its use.
    question->Open(m_Game, 0.0f);
    question->OnOKClick();
    EXPECT_EQ(std::count(DialogJournal().begin(), DialogJournal().end(), "Menu trigger OnAccept"), 0);
}

TEST_F(InGameMenu, AChildsHideOpensTheMenuAgainOverTheChildsMapOnce)
{
    auto help = DialogIn<CDialog>(m_Dialogs, "Help", "CHelpDialog");
    m_Menu->Close(false, 0.0f);
    help->Open(m_Game, 0.0f);
    ASSERT_TRUE(help->ConnectTrigger("OnDialogHide", m_Menu, "OnChildHide"));
    help->Close(false, 0.125f);
    help->Update(0.125f);
    EXPECT_EQ(Stack(m_Game), Strings{"Menu"});
    m_Menu->Update(0.125f);
    m_Menu->Close(false, 0.0f);
    help->Open(m_Game, 0.0f);
    help->Close(false, 0.0f);
    EXPECT_TRUE(Stack(m_Game).empty());
}

} // namespace
} // namespace Kelvo::Test
