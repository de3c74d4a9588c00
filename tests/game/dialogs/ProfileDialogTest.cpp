// The profile dialog: its labels show the manager's profiles, one click
// selects, a second chooses and closes, the buttons open the new-profile
// dialog or the information and question dialogs, and deleting the last
// profile leads to a new one. The new-profile dialog proposes a free name,
// refuses bad ones and cannot be dismissed without an active profile.
#include "core/engine/interface/MeskServices.h"
#include "game/dialogs/ProfileChecks.h"
#include "platform/input/InputEvent.h"
#include "tests/game/EventListener.h"
#include "tests/game/dialogs/ProfileDialogFixture.h"
#include "tests/support/TableLocale.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {

namespace {

using Strings = std::vector<std::string>;

class ProfileListTest : public ProfileDialogsTest
{
protected:
    void SetUp() override
    {
        ProfileDialogsTest::SetUp();
        m_Profiles->Add("Ann");
        m_Profiles->m_Active = m_Profiles->Add("Bob");
        Load();
    }
};

TEST_F(ProfileListTest, TheLabelsShowTheProfilesAndTheActiveOneIsSelected)
{
    EXPECT_EQ(LabelTexts(), (Strings{"Ann", "Bob", ""}));
    EXPECT_EQ(m_Profile->GetSelectedIndex(), 1);
    EXPECT_EQ(m_Profile->GetListedCount(), 2);
    EXPECT_EQ(m_NameLabel->GetText(), "Bob");
    EXPECT_TRUE(m_Panel->IsVisibleFlagSet());
    EXPECT_EQ(m_Panel->GetGlobalPosition(), m_Labels[1]->GetGlobalPosition());
    EXPECT_GT(m_Profiles->m_Saves, 0);
    EXPECT_EQ(GetProfileDialog(), m_Profile);
}

TEST_F(ProfileListTest, AFirstClickSelectsASecondChoosesAndCloses)
{
    OpenProfiles();
    Click(m_Labels[0]);
    EXPECT_EQ(m_Panel->GetGlobalPosition(), m_Labels[0]->GetGlobalPosition());
    EXPECT_EQ(m_Profiles->ActiveName(), "Bob");
    EXPECT_EQ(m_NameLabel->GetText(), "Bob");
    EXPECT_EQ(m_Sounds->m_Calls, Strings{"play(pick.snd)"});
    EXPECT_TRUE(TakeJournal().empty());

    Click(m_Labels[0]);
    EXPECT_EQ(m_Profiles->ActiveName(), "Ann");
    EXPECT_EQ(m_NameLabel->GetText(), "Ann");
    EXPECT_EQ(TakeJournal().front(), "Profiles trigger OnAccept");
}

TEST_F(ProfileListTest, AnEmptyLabelDoesAndPlaysNothing)
{
    OpenProfiles();
    m_Labels[2]->FireTrigger("OnMouseEnter");
    Click(m_Labels[2]);
    Click(m_Labels[2]);
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
    EXPECT_EQ(m_Profile->GetSelectedIndex(), 1);
    EXPECT_TRUE(OnStack(m_Game, m_Profile));
}

TEST_F(ProfileListTest, HoverSoundsStopOnLeavingButAreReplacedWithoutStopping)
{
    OpenProfiles();
    m_Labels[0]->FireTrigger("OnMouseEnter");
    m_Labels[1]->FireTrigger("OnMouseEnter");
    ASSERT_EQ(m_Sounds->m_Copies.size(), 2u);
    EXPECT_FALSE(m_Sounds->m_Copies[0]->m_Stopped);
    m_Labels[1]->FireTrigger("OnMouseLeave");
    EXPECT_TRUE(m_Sounds->m_Copies[1]->m_Stopped);
    EXPECT_FALSE(m_Sounds->m_Copies[0]->m_Stopped);
}

TEST_F(ProfileListTest, TheSelectButtonClosesThenChooses)
{
    OpenProfiles();
    Click(m_Labels[0]);
    Click(m_Select);
    EXPECT_EQ(m_Profiles->ActiveName(), "Ann");
    EXPECT_FALSE(OnStack(m_Game, m_Profile) && !m_Profile->IsFading());
}

TEST_F(ProfileListTest, NothingSelectedDeleteAndSelectSaySo)
{
    m_Profiles->m_Active.reset();
    Load();
    EXPECT_FALSE(m_Panel->IsVisibleFlagSet());
    EXPECT_EQ(m_NameLabel->GetText(), "");
    OpenProfiles();
    Click(m_Delete);
    EXPECT_EQ(Stack(m_Game), (Strings{"Profiles", "NoSelection"}));
    Settle();
    m_NoSelection->Close(false, 0.0f);
    Click(m_Select);
    EXPECT_EQ(Stack(m_Game), (Strings{"Profiles", "NoSelection"}));
    EXPECT_EQ(m_Profiles->Names(), (Strings{"Ann", "Bob"}));
}

TEST_F(ProfileListTest, TheNewButtonOpensTheNewProfileDialogUntilTheListIsFull)
{
    OpenProfiles();
    Click(m_New);
    Settle();
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
    m_Create->Close(true, 0.0f);
    Settle();
    ASSERT_EQ(Stack(m_Game), Strings{"Profiles"}) << "a cancel goes back to the list";

    m_Profiles->Add("Cid");
    m_Profile->OnLoad();
    Click(m_New);
    EXPECT_EQ(Stack(m_Game), (Strings{"Profiles", "ListFull"}));
}

TEST_F(ProfileListTest, AListenerBehindTheListOnTheNewProfileDialogsHideHearsItToo)
{
    OpenProfiles();
    Click(m_New);
    Settle();
    ASSERT_EQ(Stack(m_Game), Strings{"NewProfile"});
    const std::shared_ptr<test::CEventListener> listener = test::ListenTo(m_Create, "OnHide");
    ASSERT_TRUE(listener);
    m_Create->Close(true, 0.0f);
    Settle();
    EXPECT_EQ(Stack(m_Game), Strings{"Profiles"});
    EXPECT_EQ(listener->m_Heard, 1);
}

TEST_F(ProfileListTest, AnAcceptedQuestionDeletesTheSelectedProfile)
{
    OpenProfiles();
    Click(m_Labels[0]);
    Click(m_Delete);
    ASSERT_EQ(Stack(m_Game), (Strings{"Profiles", "DeleteQuestion"}));
    Settle();
    m_Question->Close(false, 0.0f);
    EXPECT_EQ(m_Profiles->Names(), Strings{"Bob"});
    EXPECT_EQ(LabelTexts(), (Strings{"Bob", "", ""}));
    EXPECT_EQ(m_Profile->GetSelectedIndex(), 0);
    EXPECT_TRUE(OnStack(m_Game, m_Profile));
}

TEST_F(ProfileListTest, DeletingTheLastProfileLeadsToANewOne)
{
    m_Profiles->m_Profiles.erase(m_Profiles->m_Profiles.begin());
    Load();
    OpenProfiles();
    Click(m_Delete);
    Settle();
    // As its OK button closes it: with the fade.
    m_Question->Close(false, CDialog::kFadeSeconds);
    Settle();
    EXPECT_TRUE(m_Profiles->Names().empty());
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
}

TEST_F(ProfileListTest, AQuestionAcceptedWithNothingSelectedDeletesNothing)
{
    m_Profiles->m_Active.reset();
    Load();
    m_Question->Open(m_Game, 0.0f);
    m_Question->Close(false, 0.0f);
    EXPECT_EQ(m_Profiles->Names(), (Strings{"Ann", "Bob"}));
}

TEST_F(ProfileListTest, MoreProfilesThanLabelsChangeAndSaveNothing)
{
    for (const char* name : {"Cid", "Dan"})
        m_Profiles->Add(name);
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    const int saves = m_Profiles->m_Saves;
    m_Profile->OnLoad();
    EXPECT_EQ(LabelTexts(), (Strings{"Ann", "Bob", ""}));
    EXPECT_EQ(m_Profile->GetSelectedIndex(), 1);
    EXPECT_EQ(m_Profile->GetListedCount(), 2);
    EXPECT_EQ(m_Profiles->m_Saves, saves);
}

TEST_F(ProfileListTest, EveryFontThatShowsANameCarriesTheCharset)
{
    std::vector<std::string> fonts;
    ASSERT_TRUE(m_Profile->CollectTextKeys("Valid charset for profile name", 0, fonts));
    EXPECT_EQ(fonts.size(), 5u) << "three labels, the active name and the edit box";
    EXPECT_EQ(fonts.back(), m_Box->GetFontName());
    FontTextList texts;
    m_Profile->CollectFontTexts(texts);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts.back(), (std::pair<std::string, std::string>{m_Box->GetFontName(), m_Profile->GetValidCharset()}));
}

TEST_F(ProfileListTest, TheRegistrationGoesWithTheDialog)
{
    ASSERT_EQ(GetProfileDialog(), m_Profile);
    m_Profile->Destroy();
    EXPECT_FALSE(GetProfileDialog());
}

// --- The new-profile dialog ---

class NewProfileTest : public ProfileDialogsTest
{
protected:
    void OpenCreate()
    {
        m_Profile->OnLoad();
        m_Profile->CheckProfiles(m_Game);
        Settle();
        TakeJournal();
    }
};

TEST_F(NewProfileTest, WithoutAnActiveProfileItCannotBeDismissed)
{
    OpenCreate();
    ASSERT_EQ(Stack(m_Game), Strings{"NewProfile"});
    EXPECT_EQ(m_CreateCancel->GetColor(), (color{0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_FALSE(m_CreateCancel->IsInputEnabled());
    EXPECT_FALSE(m_Create->ClosesOnCancelKey());
    m_Create->CloseDialog(false, 0.0f);
    m_Create->OnCancelClick();
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(NewProfileTest, ItProposesTheFirstFreeNameWhichTheFirstKeyReplaces)
{
    m_Profiles->Add("base");
    m_Profiles->Add("base1");
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    m_Profile->OnLoad();
    m_Profile->CheckProfiles(m_Game);
    m_Create->Open(m_Game, 0.0f);
    EXPECT_EQ(m_Box->GetText(), "base2");
    EXPECT_EQ(m_Box->GetCaretPosition(), 5);
    EXPECT_EQ(m_Box->GetValidCharset(), m_Profile->GetValidCharset());
    EXPECT_EQ(m_CreateCancel->GetColor(), (color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_TRUE(m_CreateCancel->IsInputEnabled());
    m_Box->SetActive(true);
    m_Box->HandleCharInput('Z');
    EXPECT_EQ(m_Box->GetText(), "Z");
}

TEST_F(NewProfileTest, TheProposalIsTheTranslatedDefault)
{
    MeskServices().m_LocaleSystem = std::make_shared<CTableLocale>(std::map<std::string, std::string>{{"base", "Gracz"}});
    m_Profiles->Add("Gracz");
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    EXPECT_EQ(m_Create->MakeDefaultPlayerName(), "Gracz1");
    MeskServices().m_LocaleSystem.reset();
    EXPECT_EQ(m_Create->MakeDefaultPlayerName(), "base");
}

// A dictionary without the key (cut, or not shipped) proposes a plain word,
// not the key, and still counts up past the names taken.
TEST_F(NewProfileTest, AMissingTextProposesPlayerNotTheKey)
{
    MeskServices().m_LocaleSystem = std::make_shared<CTableLocale>();
    m_Profiles->Add("Player");
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    m_Profile->OnLoad();
    m_Profile->CheckProfiles(m_Game);
    m_Create->Open(m_Game, 0.0f);
    EXPECT_EQ(m_Box->GetText(), "Player1");
    MeskServices().m_LocaleSystem.reset();
}

TEST_F(NewProfileTest, AnEmptyDefaultLeavesTheBoxEmpty)
{
    SetField(m_Create, "Default Player Name", "");
    m_Box->SetText("old");
    OpenCreate();
    EXPECT_EQ(m_Box->GetText(), "");
}

TEST_F(NewProfileTest, OkCreatesTheProfileActiveAndFirst)
{
    m_Profiles->Add("Ann");
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    m_Profile->OnLoad();
    m_Profile->CheckProfiles(m_Game);
    m_Create->Open(m_Game, 0.0f);
    m_Box->SetText("Zed");
    // The accept key in the edit box acts as OK.
    m_Box->FireTrigger("OnAccept");
    EXPECT_EQ(m_Profiles->Names(), (Strings{"Zed", "Ann"}));
    EXPECT_EQ(m_Profiles->ActiveName(), "Zed");
    EXPECT_TRUE(m_Create->IsProfileCreated());
    EXPECT_EQ(LabelTexts(), (Strings{"Zed", "Ann", ""}));
    EXPECT_EQ(m_Profile->GetSelectedIndex(), 0);
    Settle();
    EXPECT_TRUE(Stack(m_Game).empty()) << "an accepted close does not reopen the list";
}

TEST_F(NewProfileTest, TheFirstProfileMadeIsToldToThePlatform)
{
    OpenCreate();
    m_Box->SetText("Zed");
    Click(m_CreateOk);
    Settle();
    EXPECT_EQ(m_Profiles->ActiveName(), "Zed");
    EXPECT_EQ(m_Profiles->m_PlatformNotices, 1);
}

// The refused name stays in the box, and the first key typed after the word
// replaces it as a whole (typing on made "AnnJo"); a caret key keeps it for
// correction.
TEST_F(NewProfileTest, ARefusedNameSaysSoStaysInViewAndTheNextKeyReplacesIt)
{
    m_Profiles->Add("Ann");
    m_Profiles->m_Active = m_Profiles->m_Profiles[0];
    m_Profile->OnLoad();
    m_Profile->CheckProfiles(m_Game);
    m_Create->Open(m_Game, 0.0f);
    m_Box->SetActive(true);
    for (const char* name : {"Ann", " \t", ""}) {
        // As typed: the caret at its end, the proposal's replacement done.
        m_Box->SetTextCursorAtEnd(name);
        m_Box->HandleKeyDown(KEY_RIGHT);
        ASSERT_FALSE(m_Box->IsClearOnFirstEdit());
        Click(m_CreateOk);
        EXPECT_EQ(Stack(m_Game), (Strings{"NewProfile", "BadName"})) << name;
        EXPECT_EQ(m_Box->GetText(), name);
        Settle();
        m_BadName->Close(false, 0.0f);
        m_Box->HandleCharInput('J');
        EXPECT_EQ(m_Box->GetText(), "J") << "the first key after refusing \"" << name << "\"";
    }
    m_Box->SetTextCursorAtEnd("Ann");
    Click(m_CreateOk);
    Settle();
    m_BadName->Close(false, 0.0f);
    m_Box->HandleKeyDown(KEY_LEFT);
    m_Box->HandleCharInput('e');
    EXPECT_EQ(m_Box->GetText(), "Anen") << "a caret key keeps the refused name for correction";
    // Letter case tells names apart.
    m_Box->SetText("ann");
    Click(m_CreateOk);
    EXPECT_EQ(m_Profiles->Names(), (Strings{"ann", "Ann"}));
}

TEST_F(NewProfileTest, ACancelWithAProfileGoesBackToTheListAndEmptiesTheBox)
{
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Profile->OnLoad();
    m_Profile->CheckProfiles(m_Game);
    m_Create->Open(m_Game, 0.0f);
    ASSERT_TRUE(m_Create->ClosesOnCancelKey());
    m_Create->CloseDialog(false, 0.0f);
    EXPECT_EQ(m_Box->GetText(), "");
    EXPECT_EQ(Stack(m_Game), Strings{"Profiles"});
    EXPECT_FALSE(m_Create->IsProfileCreated());
    EXPECT_EQ(m_Profiles->m_PlatformNotices, 1) << "the check's notice only";
}

} // namespace
} // namespace Kelvo::Test
