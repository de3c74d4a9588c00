// The project's accept and cancel keys on the game's dialogs: messages and
// questions close as accepted on Enter and as cancelled on Escape, never
// while they fade; the playing-mode choice ignores Enter.
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "platform/input/InputEvent.h"
#include "tests/game/project/ProjectDialogTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class DialogKeys : public ProjectDialogTest
{
protected:
    void SetUp() override
    {
        ProjectDialogTest::SetUp();
        AddDialogMap(2, {{"Info", "CInfoDialog"}, {"Question", "CQuestionDialog"}, {"Mode", "CPlayingModeDialog"}});
        SetInt(m_Main, "Content Type", 2);
        StartAt(m_Kitchen);
    }
    std::shared_ptr<CDialog> Game(const std::string& name) const
    {
        std::shared_ptr<IHierarchy> map = m_Project->GetDialogMap(2);
        return std::dynamic_pointer_cast<CDialog>(map ? map->FindObjectByPath(name) : nullptr);
    }
    // Opened over the current map and faded in.
    std::shared_ptr<CDialog> Opened(const std::string& name)
    {
        std::shared_ptr<CDialog> dialog = Game(name);
        EXPECT_TRUE(dialog) << name;
        if (dialog) {
            dialog->Open(m_Project->GetCurrentHierarchy(), 0.125f);
            dialog->Update(0.125f);
        }
        return dialog;
    }
};

TEST_F(DialogKeys, EnterAcceptsAndEscapeCancelsAMessageOrQuestionOnTop)
{
    const struct
    {
        const char* name;
        int32_t key;
        const char* event;
    } cases[] = {{"Info", KEY_ENTER, "OnAccept"},
                 {"Info", KEY_ESCAPE, "OnCancel"},
                 {"Question", KEY_ENTER, "OnAccept"},
                 {"Question", KEY_EMULATED_PAGE_UP, "OnCancel"}};
    for (const auto& entry : cases) {
        std::shared_ptr<CDialog> dialog = Opened(entry.name);
        ASSERT_TRUE(dialog);
        auto ear = std::dynamic_pointer_cast<CDialogEventWatcher>(
            CurrentMap()->CreateObjectEx(std::string("Ear") + entry.event + entry.name + std::to_string(entry.key),
                                         "CDialogEventWatcher", CurrentMap()->GetRoot()));
        ASSERT_TRUE(ear);
        ASSERT_TRUE(dialog->ConnectTrigger(entry.event, ear, "OpenDialog"));
        m_Project->HandleKey(entry.key, 0);
        EXPECT_EQ(ear->m_Events.size(), 1u) << entry.name << " " << entry.key;
        EXPECT_TRUE(dialog->IsFading()) << entry.name;
        Frame(0.2);
        EXPECT_TRUE(ModalNames().empty()) << entry.name;
        EXPECT_EQ(dialog->GetHierarchy(), m_Project->GetDialogMap(2)) << entry.name;
    }
}

TEST_F(DialogKeys, NeitherKeyActsWhileTheTopDialogFades)
{
    std::shared_ptr<CDialog> dialog = Game("Info");
    dialog->Open(m_Project->GetCurrentHierarchy(), 0.125f);
    m_Project->HandleKey(KEY_ENTER, 0);
    m_Project->HandleKey(KEY_ESCAPE, 0);
    EXPECT_EQ(ModalNames(), Strings{"Info"});
    EXPECT_TRUE(dialog->IsFading());
}

TEST_F(DialogKeys, ThePlayingModeChoiceIgnoresEnterButNotEscape)
{
    Opened("Mode");
    m_Project->HandleKey(KEY_ENTER, 0);
    EXPECT_EQ(ModalNames(), Strings{"Mode"});
    m_Project->HandleKey(KEY_ESCAPE, 0);
    Frame(0.2);
    EXPECT_TRUE(ModalNames().empty());
}

} // namespace
} // namespace Kelvo::Test
