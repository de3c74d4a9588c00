// Message and question dialogs and the playing-mode choice: their buttons
// close them as accepted or cancelled after the click sound, each button is
// wired once, and the accept key is theirs except for the playing mode.
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "tests/game/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class MessageDialogs : public DialogTest
{
protected:
    // The dialog of the class with the buttons named (empty: not set), loaded twice.
    std::shared_ptr<CDialog> WithButtons(const std::string& className, bool ok, bool cancel)
    {
        auto dialog = DialogIn<CDialog>(m_Game, className, className);
        if (!dialog)
            return dialog;
        m_Ok = Make<CWidget>(m_Game, className + "Ok", "CWidget", dialog);
        m_Cancel = Make<CWidget>(m_Game, className + "Cancel", "CWidget", dialog);
        if (ok)
            Aim(dialog, "OK Widget", m_Ok);
        if (cancel)
            Aim(dialog, "Cancel Widget", m_Cancel);
        SetField(dialog, "Widget Click Sound", "click.snd");
        dialog->OnLoad();
        dialog->OnLoad();
        dialog->Open(m_Game, 0.0f);
        TakeJournal();
        return dialog;
    }

    std::shared_ptr<CWidget> m_Ok;
    std::shared_ptr<CWidget> m_Cancel;
};

TEST_F(MessageDialogs, ButtonsCloseWithTheirFlagAfterTheClickSound)
{
    const struct
    {
        const char* className;
        bool ok;
        bool cancel;
        const char* clicked;
        Strings events;
    } cases[] = {
        {"CInfoDialog", true, false, "ok", {"CInfoDialog trigger OnAccept", "CInfoDialog list OnAccept"}},
        {"CQuestionDialog", true, true, "ok", {"CQuestionDialog trigger OnAccept", "CQuestionDialog list OnAccept"}},
        {"CQuestionQuitDialog", true, true, "cancel",
         {"CQuestionQuitDialog trigger OnCancel", "CQuestionQuitDialog list OnCancel"}},
        {"CPlayingModeDialog", true, true, "cancel",
         {"CPlayingModeDialog trigger OnCancel", "CPlayingModeDialog list OnCancel"}},
        // Only the cancel button is wired when only it is set.
        {"CQuestionBackToMenuDialog", false, true, "ok", {}},
    };
    for (const auto& entry : cases) {
        const std::string className = entry.className;
        std::shared_ptr<CDialog> dialog = WithButtons(className, entry.ok, entry.cancel);
        ASSERT_TRUE(dialog) << entry.className;
        m_Sounds->m_Calls.clear();
        (std::string(entry.clicked) == "ok" ? m_Ok : m_Cancel)->FireTrigger("OnClick");
        Strings expected = entry.events;
        if (!expected.empty())
            expected.push_back(className + " trigger OnDialogHide");
        EXPECT_EQ(TakeJournal(), expected) << entry.className;
        EXPECT_EQ(m_Sounds->m_Calls, expected.empty() ? Strings{} : Strings{"play(click.snd)"}) << entry.className;
        m_Game->RemoveObject(dialog);
    }
}

TEST_F(MessageDialogs, AnOkClickWithoutASoundStillClosesAsAccepted)
{
    auto dialog = DialogIn<CInfoDialog>(m_Game, "Info", "CInfoDialog");
    dialog->Open(m_Game, 0.0f);
    TakeJournal();
    dialog->OnOKClick();
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
    EXPECT_EQ(TakeJournal(), (Strings{"Info trigger OnAccept", "Info list OnAccept", "Info trigger OnDialogHide"}));
}

TEST_F(MessageDialogs, TheAcceptKeyBelongsToMessagesAndQuestionsOnly)
{
    const struct
    {
        const char* className;
        bool accepts;
    } cases[] = {{"CDialog", false},          {"CInfoDialog", true},        {"CInfoNoSoundCardDialog", true},
                 {"CQuestionDialog", true},   {"CQuestionQuitDialog", true}, {"CPlayingModeDialog", false},
                 {"CInGameMenuDialog", false}, {"CHelpDialog", false}};
    for (const auto& entry : cases) {
        auto dialog = Make<CDialog>(m_Game, entry.className, entry.className);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ClosesOnAcceptKey(), entry.accepts) << entry.className;
        EXPECT_TRUE(dialog->ClosesOnCancelKey()) << entry.className;
        EXPECT_FALSE(dialog->IsUpdatedInBackground()) << entry.className;
    }
}

} // namespace
} // namespace Kelvo::Test
