// The difficulty dialog: one chosen level among three buttons, custom widgets
// and description labels; OK on its own before a game stores the level, from
// the options it only hands it back; every way out forgets the options.
#include "core/reflection/Property.h"
#include "game/dialogs/DifficultyLevelDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "tests/game/dialogs/DialogProfiles.h"
#include "widgets/Label.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class DifficultyDialogTest : public ProfileServicesTest
{
protected:
    void SetUp() override
    {
        ProfileServicesTest::SetUp();
        m_Ann = m_Profiles->Add("Ann");
        m_Ann->m_Difficulty = 1;
        m_Profiles->m_Active = m_Ann;
        m_Dialog = DialogIn<CDifficultyLevelDialog>(m_Dialogs, "Difficulty", "CDifficultyLevelDialog");
        ASSERT_TRUE(m_Dialog);
        const char* buttons[] = {" Casual Checkbox", "Advanced Checkbox", "Expert Checkbox"};
        for (const char* field : buttons) {
            auto button = Make<CToggleButton>(m_Dialogs, field, "CToggleButton", m_Dialog);
            Aim(m_Dialog, field, button);
            m_Buttons.push_back(button);
        }
        const char* levels[] = {" Casual ", "Advanced ", "Expert "};
        for (const char* field : levels) {
            auto label = Make<CLabel>(m_Dialogs, std::string("About") + field, "CLabel", m_Dialog);
            Aim(m_Dialog, "Description Labels", field, label);
            m_Descriptions.push_back(label);
        }
        m_Ok = Make<CWidget>(m_Dialogs, "OK", "CWidget", m_Dialog);
        Aim(m_Dialog, "OK Widget", m_Ok);
        m_Cancel = Make<CWidget>(m_Dialogs, "Cancel", "CWidget", m_Dialog);
        Aim(m_Dialog, "Cancel Widget", m_Cancel);
        AddAction(m_Dialog, "OnAcceptInGame", "in game");
        AddAction(m_Dialog, "OnAcceptBeforeGameStart", "before game");
    }
    static void Aim(const std::shared_ptr<CHierarchyObject>& object, const std::string& group,
                    const std::string& field, const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(field, group);
        ASSERT_TRUE(property) << group << "/" << field;
        property->SetId(target->GetGUID());
    }
    using DialogTest::Aim;

    // The pressed buttons and the shown descriptions, as "P.." and "..S".
    std::string Pressed() const
    {
        std::string state;
        for (const auto& button : m_Buttons)
            state += button->IsToggled() ? "P" : ".";
        return state;
    }
    std::string Described() const
    {
        std::string state;
        for (const auto& label : m_Descriptions)
            state += label->IsVisibleFlagSet() ? "S" : ".";
        return state;
    }
    void OpenAlone()
    {
        m_Dialog->OnLoad();
        m_Dialog->Open(m_Game, 0.0f);
        TakeJournal();
    }

    std::shared_ptr<CMemoryProfile> m_Ann;
    std::shared_ptr<CDifficultyLevelDialog> m_Dialog;
    std::vector<std::shared_ptr<CToggleButton>> m_Buttons;
    std::vector<std::shared_ptr<CLabel>> m_Descriptions;
    std::shared_ptr<CWidget> m_Ok, m_Cancel;
};

TEST_F(DifficultyDialogTest, ExactlyTheChosenLevelIsPressedAndDescribed)
{
    OpenAlone();
    EXPECT_EQ(m_Dialog->GetLevel(), 1);
    EXPECT_EQ(Pressed(), ".P.");
    EXPECT_EQ(Described(), ".S.");
    // A click that releases the chosen button still leaves its level chosen.
    m_Buttons[1]->PressOut();
    EXPECT_EQ(Pressed(), ".P.");
    m_Buttons[2]->PressIn();
    EXPECT_EQ(m_Dialog->GetLevel(), 3);
    EXPECT_EQ(Pressed(), "..P");
    EXPECT_EQ(Described(), "..S");
    m_Buttons[0]->PressIn();
    EXPECT_EQ(m_Dialog->GetLevel(), 0);
    EXPECT_EQ(Pressed(), "P..");
    EXPECT_EQ(Described(), "S..");
}

TEST_F(DifficultyDialogTest, TheOlderSwitchsTwoSelectsNothingAndIsWrittenBackUnchanged)
{
    m_Ann->m_Difficulty = 2;
    OpenAlone();
    EXPECT_EQ(Pressed(), "...");
    m_Ok->FireTrigger("OnClick");
    EXPECT_EQ(m_Ann->m_Difficulty, 2);
}

TEST_F(DifficultyDialogTest, ACustomWidgetTakesTheClickInsteadOfItsButton)
{
    auto custom = Make<CWidget>(m_Dialogs, "Big expert picture", "CWidget", m_Dialog);
    Aim(m_Dialog, "Custom Input Widgets", "Expert ", custom);
    OpenAlone();
    EXPECT_TRUE(m_Buttons[2]->IsNoInput());
    EXPECT_FALSE(m_Buttons[0]->IsNoInput());
    m_Buttons[2]->PressIn();
    EXPECT_EQ(m_Dialog->GetLevel(), 1) << "the button is not wired";
    custom->FireTrigger("OnClick");
    EXPECT_EQ(m_Dialog->GetLevel(), 3);
    EXPECT_EQ(Pressed(), "..P");
}

TEST_F(DifficultyDialogTest, OkBeforeAGameStoresTheLevelAndSaysSo)
{
    OpenAlone();
    m_Buttons[0]->PressIn();
    m_Ok->FireTrigger("OnClick");
    EXPECT_EQ(m_Ann->m_Difficulty, 0);
    EXPECT_EQ(TakeJournal(), (Strings{"before game", "Difficulty trigger OnAccept", "Difficulty list OnAccept",
                                      "Difficulty trigger OnDialogHide"}));
}

TEST_F(DifficultyDialogTest, OkInAGameOnItsOwnStoresNothing)
{
    m_Project->m_InGame = true;
    OpenAlone();
    m_Buttons[0]->PressIn();
    m_Ok->FireTrigger("OnClick");
    EXPECT_EQ(m_Ann->m_Difficulty, 1);
    EXPECT_EQ(TakeJournal(), (Strings{"Difficulty trigger OnAccept", "Difficulty list OnAccept",
                                      "Difficulty trigger OnDialogHide"}));
}

TEST_F(DifficultyDialogTest, WithoutAProfileTheLevelStaysAndOkStoresNothing)
{
    m_Profiles->m_Active.reset();
    m_Dialog->SetLevel(3);
    OpenAlone();
    EXPECT_EQ(Pressed(), "..P");
    m_Ok->FireTrigger("OnClick");
    EXPECT_EQ(TakeJournal().front(), "before game");
    EXPECT_EQ(m_Ann->m_Difficulty, 1);
}

TEST_F(DifficultyDialogTest, EnterDoesNothingEscapeCancels)
{
    OpenAlone();
    m_Dialog->SetOpenedFromOptions();
    EXPECT_FALSE(m_Dialog->ClosesOnAcceptKey());
    ASSERT_TRUE(m_Dialog->ClosesOnCancelKey());
    m_Dialog->CloseDialog(false, 0.0f);
    EXPECT_FALSE(m_Dialog->IsOpenedFromOptions());
    EXPECT_EQ(m_Ann->m_Difficulty, 1);
    EXPECT_EQ(TakeJournal().front(), "Difficulty trigger OnCancel");
}

TEST_F(DifficultyDialogTest, EveryWayOutForgetsTheOptions)
{
    m_Dialog->OnLoad();
    const std::function<void()> exits[] = {
        [&] { m_Ok->FireTrigger("OnClick"); },
        [&] { m_Cancel->FireTrigger("OnClick"); },
        [&] { m_Dialog->OnExitClick(); },
        [&] { m_Dialog->Close(true, 0.0f); },
    };
    for (const auto& leave : exits) {
        m_Dialog->SetOpenedFromOptions();
        m_Dialog->Open(m_Game, 0.0f);
        leave();
        EXPECT_FALSE(m_Dialog->IsOpenedFromOptions());
        m_Dialog->Update(0.2f);
    }
}

// The options dialog's side of the choice.
class OptionsDifficultyTest : public DifficultyDialogTest
{
protected:
    void SetUp() override
    {
        DifficultyDialogTest::SetUp();
        m_Dialog->OnLoad();
        m_Options = DialogIn<COptionsDialog>(m_Dialogs, "Options", "COptionsDialog");
        ASSERT_TRUE(m_Options);
        m_Change = Make<CWidget>(m_Dialogs, "Change", "CWidget", m_Options);
        Aim(m_Options, "Change difficulty button", m_Change);
        m_Label = Make<CLabel>(m_Dialogs, "Level", "CLabel", m_Options);
        Aim(m_Options, "Current difficulty label", m_Label);
        m_Options->OnLoad();
        m_Options->Open(m_Game, 0.0f);
        TakeJournal();
    }

    std::shared_ptr<COptionsDialog> m_Options;
    std::shared_ptr<CWidget> m_Change;
    std::shared_ptr<CLabel> m_Label;
};

TEST_F(OptionsDifficultyTest, AcceptedTheLevelWaitsInTheOptionsUntilOk)
{
    m_Change->FireTrigger("OnClick");
    m_Dialog->Update(0.2f);
    TakeJournal();
    EXPECT_EQ(Stack(m_Game), (Strings{"Options", "Difficulty"}));
    EXPECT_TRUE(m_Dialog->IsOpenedFromOptions());
    EXPECT_EQ(Pressed(), ".P.") << "the options' pending level";
    m_Buttons[2]->PressIn();
    m_Ok->FireTrigger("OnClick");
    // No event of its own before a game, the profile untouched.
    EXPECT_EQ(TakeJournal(), (Strings{"Difficulty trigger OnAccept", "Difficulty list OnAccept",
                                      "Difficulty trigger OnDialogHide"}));
    EXPECT_EQ(m_Ann->m_Difficulty, 1);
    EXPECT_EQ(m_Options->GetPendingDifficulty(), 3);
    EXPECT_EQ(m_Label->GetText(), "Expert");
    EXPECT_FALSE(m_Options->GetHeldDifficultyDialog());
    m_Options->OnOKClick();
    EXPECT_EQ(m_Ann->m_Difficulty, 3);
}

TEST_F(OptionsDifficultyTest, InAGameTheChoiceRaisesItsInGameEvent)
{
    m_Project->m_InGame = true;
    m_Change->FireTrigger("OnClick");
    m_Dialog->Update(0.2f);
    TakeJournal();
    m_Ok->FireTrigger("OnClick");
    EXPECT_EQ(TakeJournal().front(), "in game");
    EXPECT_EQ(m_Ann->m_Difficulty, 1);
}

TEST_F(OptionsDifficultyTest, ACancelledChoiceStaysHeldAndIsTakenAtTheNextShow)
{
    m_Change->FireTrigger("OnClick");
    m_Dialog->Update(0.2f);
    TakeJournal();
    m_Buttons[0]->PressIn();
    m_Cancel->FireTrigger("OnClick");
    EXPECT_EQ(m_Options->GetPendingDifficulty(), 1);
    EXPECT_EQ(m_Options->GetHeldDifficultyDialog(), m_Dialog);
    m_Dialog->Update(0.2f);
    m_Options->Close(true, 0.0f);
    m_Options->Open(m_Game, 0.0f);
    EXPECT_EQ(m_Options->GetPendingDifficulty(), 0) << "the held dialog's level, not the profile's";
    EXPECT_EQ(m_Label->GetText(), "Casual");
    // The connection went with it: a later accept changes nothing here.
    m_Dialog->SetLevel(3);
    m_Dialog->FireTrigger("OnAccept");
    EXPECT_EQ(m_Options->GetPendingDifficulty(), 0);
}

} // namespace
} // namespace Kelvo::Test
