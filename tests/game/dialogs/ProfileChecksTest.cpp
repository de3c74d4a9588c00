// The start-up check: no sound card is reported first and the profile step
// waits for it; corrupted profiles are listed by position and deleted at
// once; with no profile left the new-profile dialog opens; the profile
// dialog's own first open runs the same check once.
#include "core/engine/interface/MeskServices.h"
#include "game/dialogs/ProfileChecks.h"
#include "sound/interface/IAudioDevice.h"
#include "tests/game/dialogs/ProfileDialogFixture.h"
#include "tests/support/TableLocale.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

class CPresentAudioDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override { return {}; }
    std::shared_ptr<IMusicLow> CreateMusic() override { return {}; }
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void FadeOut(float) override {}
    void FadeIn(float) override {}
    bool CanSyncVideo() override { return false; }
};

class ProfileChecksTest : public ProfileDialogsTest
{
protected:
    void SetUp() override
    {
        ProfileDialogsTest::SetUp();
        MeskServices().m_AudioDevice = std::make_shared<CPresentAudioDevice>();
        m_Report = DialogIn<CInfoCorruptedProfilesDialog>(m_Dialogs, "Corrupted", "CInfoCorruptedProfilesDialog");
        ASSERT_TRUE(m_Report);
        std::shared_ptr<IProperty> lines = m_Report->FindProperty("Profile Labels", "");
        ASSERT_TRUE(lines);
        for (int i = 0; i < 2; ++i) {
            m_Lines.push_back(Make<CLabel>(m_Dialogs, "Line" + std::to_string(i), "CLabel", m_Report));
            lines->InsertElementId(i, m_Lines.back()->GetGUID());
        }
        m_NoSound = DialogIn<CDialog>(m_Dialogs, "NoSound", "CInfoNoSoundCardDialog");
        m_Action = Make<CCheckProfilesAction>(m_Game, "Check", "CCheckProfilesAction");
        ASSERT_TRUE(m_Action);
        m_Profile->OnLoad();
        TakeJournal();
    }
    void TearDown() override
    {
        MeskServices().m_AudioDevice.reset();
        ProfileDialogsTest::TearDown();
    }
    std::vector<std::string> Lines() const
    {
        return {m_Lines[0]->GetText(), m_Lines[1]->GetText()};
    }
    // Lets the opening fades end, as a player's click would wait for them.
    void SettleChecks()
    {
        Settle();
        m_Report->Update(0.2f);
        m_NoSound->Update(0.2f);
    }
    void CloseReport()
    {
        SettleChecks();
        m_Report->Close(false, 0.0f);
        SettleChecks();
    }

    std::shared_ptr<CInfoCorruptedProfilesDialog> m_Report;
    std::vector<std::shared_ptr<CLabel>> m_Lines;
    std::shared_ptr<CDialog> m_NoSound;
    std::shared_ptr<CCheckProfilesAction> m_Action;
};

TEST_F(ProfileChecksTest, ACorruptedProfileIsListedByPositionAndDeletedAtOnce)
{
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Profiles->Add("Bob", true);
    EXPECT_TRUE(m_Action->Execute());
    EXPECT_EQ(Lines(), (Strings{"CORRUPTED_PROFILE_NAME 2", ""}));
    EXPECT_EQ(m_Profiles->Names(), Strings{"Ann"});
    EXPECT_EQ(Stack(m_Game), Strings{"Corrupted"});
    EXPECT_TRUE(m_Profile->IsCorruptedDialogOpen());
    EXPECT_EQ(m_Profiles->m_PlatformNotices, 1);

    CloseReport();
    EXPECT_TRUE(Stack(m_Game).empty()) << "the profile dialog stays closed";
    EXPECT_FALSE(m_Profile->IsCorruptedDialogOpen());
    EXPECT_EQ(LabelTexts(), (Strings{"Ann", "", ""}));
    EXPECT_EQ(m_Profiles->m_PlatformNotices, 2);
    EXPECT_EQ(Lines(), (Strings{"", ""})) << "hiding empties the report";
    EXPECT_EQ(m_Report->GetLineCount(), 0);
}

TEST_F(ProfileChecksTest, TheLineIsTheTranslatedTextAndThePosition)
{
    MeskServices().m_LocaleSystem =
        std::make_shared<CTableLocale>(std::map<std::string, std::string>{{"CORRUPTED_PROFILE_NAME", "Damaged profile"}});
    m_Profiles->Add("Ann", true);
    m_Profiles->m_Active = m_Profiles->Add("Bob");
    m_Action->Execute();
    MeskServices().m_LocaleSystem.reset();
    EXPECT_EQ(Lines(), (Strings{"Damaged profile 1", ""}));
}

TEST_F(ProfileChecksTest, WithOnlyCorruptedProfilesTheNewProfileDialogFollowsTheReport)
{
    for (const char* name : {"Ann", "Bob", "Cid"})
        m_Profiles->Add(name, true);
    m_Action->Execute();
    EXPECT_EQ(Lines(), (Strings{"CORRUPTED_PROFILE_NAME 1", "CORRUPTED_PROFILE_NAME 2"})) << "the third line is dropped";
    EXPECT_TRUE(m_Profiles->Names().empty());
    CloseReport();
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
}

TEST_F(ProfileChecksTest, WithNoProfilesTheNewProfileDialogOpensDirectly)
{
    m_Action->Execute();
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
    EXPECT_FALSE(OnStack(m_Game, m_Profile));
    EXPECT_EQ(m_Action->GetStep(), 2);
}

TEST_F(ProfileChecksTest, WithoutASoundCardTheProfileStepWaitsForTheWarning)
{
    MeskServices().m_AudioDevice.reset();
    m_Action->Execute();
    EXPECT_EQ(Stack(m_Game), Strings{"NoSound"});
    EXPECT_EQ(m_Action->GetStep(), 1);
    EXPECT_FALSE(m_Profile->IsCheckDone());

    SettleChecks();
    m_NoSound->Close(false, 0.0f);
    EXPECT_TRUE(m_Profile->IsCheckDone());
    EXPECT_EQ(Stack(m_Game), Strings{"NewProfile"});
    EXPECT_EQ(m_Action->GetStep(), 2);
    // The connection is gone: hiding the warning again changes nothing.
    SettleChecks();
    m_NoSound->Open(m_Game, 0.0f);
    m_NoSound->Close(false, 0.0f);
    EXPECT_EQ(m_Action->GetStep(), 2);
}

TEST_F(ProfileChecksTest, WithoutTheWarningDialogTheProfileStepRunsAtOnce)
{
    MeskServices().m_AudioDevice.reset();
    m_Dialogs->RemoveObject(m_NoSound);
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Action->Execute();
    EXPECT_TRUE(m_Profile->IsCheckDone());
}

TEST_F(ProfileChecksTest, HealthyProfilesOpenNothingAndTheListLaterOpensWithoutASecondCheck)
{
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Action->Execute();
    EXPECT_TRUE(Stack(m_Game).empty());
    EXPECT_TRUE(m_Profile->IsCheckDone());
    m_Profiles->Add("Bob", true);
    m_Profile->Open(m_Game, 0.0f);
    EXPECT_EQ(Stack(m_Game), Strings{"Profiles"});
    EXPECT_EQ(m_Profiles->Names(), (Strings{"Ann", "Bob"})) << "no second check";
}

TEST_F(ProfileChecksTest, TheListsFirstOpenChecksInItsPlace)
{
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Profiles->Add("Bob", true);
    m_Profile->Open(m_Game, 0.0f);
    EXPECT_EQ(Stack(m_Game), Strings{"Corrupted"});
    CloseReport();
    m_Profile->Open(m_Game, 0.0f);
    EXPECT_EQ(Stack(m_Game), Strings{"Profiles"});
}

TEST_F(ProfileChecksTest, RunningTheActionAgainChecksAgain)
{
    m_Profiles->m_Active = m_Profiles->Add("Ann");
    m_Action->Execute();
    m_Profiles->Add("Bob", true);
    m_Action->Execute();
    EXPECT_EQ(m_Profiles->Names(), Strings{"Ann"});
    EXPECT_EQ(Stack(m_Game), Strings{"Corrupted"});
}

TEST_F(ProfileChecksTest, TheReportsFontsCarryDigitsAndTheText)
{
    FontTextList texts;
    m_Report->CollectFontTexts(texts);
    const std::string font = m_Lines[0]->GetFontName();
    const FontTextList tail(texts.end() - 4, texts.end());
    EXPECT_EQ(tail, (FontTextList{{font, " 0123456789"}, {font, "CORRUPTED_PROFILE_NAME"}, {font, " 0123456789"},
                                  {font, "CORRUPTED_PROFILE_NAME"}}));
}

} // namespace
} // namespace Kelvo::Test
