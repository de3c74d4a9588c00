// The options dialog: what it reads at show, what each control changes at
// once, what Cancel writes back, what OK adds, the difficulty label, the
// full-screen box that a small desktop ticks again, and the per-frame sync.
#include "core/reflection/Property.h"
#include "game/dialogs/MessageDialogs.h"
#include "game/dialogs/OptionsDialog.h"
#include "sound/music/MusicManager.h"
#include "tests/game/dialogs/DialogProfiles.h"
#include "widgets/Checkbox.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kelvo::Test {
namespace {

using Strings = std::vector<std::string>;

// Ticks or clears a box as the player does: with its events.
void PlayerTicks(const std::shared_ptr<CWidget>& box, bool on)
{
    if (auto checkbox = std::dynamic_pointer_cast<CCheckbox>(box))
        on ? checkbox->Check() : checkbox->Uncheck();
    else if (auto toggle = std::dynamic_pointer_cast<CToggleButton>(box))
        on ? toggle->PressIn() : toggle->PressOut();
}

bool Ticked(const std::shared_ptr<CWidget>& box)
{
    if (auto checkbox = std::dynamic_pointer_cast<CCheckbox>(box))
        return checkbox->IsChecked();
    auto toggle = std::dynamic_pointer_cast<CToggleButton>(box);
    return toggle && toggle->IsToggled();
}

class OptionsDialogTest : public ProfileServicesTest
{
protected:
    void SetUp() override
    {
        ProfileServicesTest::SetUp();
        CMusicManager::Create();
        CMusicManager::GetInstance()->SetMusicVolume(0.6f);
        m_Sounds->m_SoundVolume = 0.7f;
        m_Sounds->m_AmbientVolume = 0.8f;
        m_Project->m_FullScreen = true;

        m_Ann = m_Profiles->Add("Ann");
        m_Ann->m_Difficulty = 1;
        m_Ann->m_CustomCursor = true;
        m_Ann->m_VoiceoversEnabled = true;
        m_Ann->m_TutorialEnabled = false;
        m_Ann->m_LeftHanded = true;
        m_Profiles->m_Active = m_Ann;

        m_Options = DialogIn<COptionsDialog>(m_Dialogs, "Options", "COptionsDialog");
        ASSERT_TRUE(m_Options);
        m_Music = Control<CScrollBar>("Music volume scrollbar", "CScrollBar");
        m_Sound = Control<CScrollBar>("Sound volume scrollbar", "CScrollBar");
        m_Voice = Control<CScrollBar>("Voiceovers volume scrollbar", "CScrollBar");
        m_CursorBox = Control<CWidget>("Cursor checkbox", "CCheckbox");
        m_VoiceBox = Control<CWidget>("Voiceovers checkbox", "CToggleButton");
        m_FullBox = Control<CWidget>("Fullscreen checkbox", "CCheckbox");
        m_AspectBox = Control<CWidget>("Aspect correction checkbox", "CToggleButton");
        m_TutorialBox = Control<CWidget>("Tutorial enabled checkbox", "CCheckbox");
        m_LeftBox = Control<CWidget>("Left handed mode checkbox", "CToggleButton");
        m_ExpertBox = Control<CWidget>("Expert mode checkbox", "CCheckbox");
        m_Label = Control<CLabel>("Current difficulty label", "CLabel");
        m_AspectGroup = Control<CPanel>("Aspect correction parent", "CPanel");
        m_Change = Control<CWidget>("Change difficulty button", "CWidget");
        m_Ok = Control<CWidget>("OK Widget", "CWidget");
        m_Cancel = Control<CWidget>("Cancel Widget", "CWidget");
        SetField(m_Options, "Widget Click Sound", "click.snd");
    }
    void TearDown() override
    {
        CMusicManager::Shutdown();
        ProfileServicesTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> Control(const std::string& field, const std::string& className)
    {
        auto control = Make<T>(m_Dialogs, field, className, m_Options);
        Aim(m_Options, field, control);
        return control;
    }
    // Wires the controls, then opens the dialog over the game.
    void Open()
    {
        m_Options->OnLoad();
        m_Options->Open(m_Game, 0.0f);
        TakeJournal();
    }
    void SetLevelText(const std::string& field, const std::string& key)
    {
        std::shared_ptr<IProperty> property = m_Options->FindProperty(field, "Difficulty level texts");
        ASSERT_TRUE(property) << field;
        EXPECT_TRUE(property->SetText(key)) << field;
    }
    static float MusicVolume() { return CMusicManager::GetInstance()->GetMusicVolume(); }

    std::shared_ptr<CMemoryProfile> m_Ann;
    std::shared_ptr<COptionsDialog> m_Options;
    std::shared_ptr<CScrollBar> m_Music, m_Sound, m_Voice;
    std::shared_ptr<CWidget> m_CursorBox, m_VoiceBox, m_FullBox, m_AspectBox, m_TutorialBox, m_LeftBox, m_ExpertBox;
    std::shared_ptr<CLabel> m_Label;
    std::shared_ptr<CPanel> m_AspectGroup;
    std::shared_ptr<CWidget> m_Change, m_Ok, m_Cancel;
};

TEST_F(OptionsDialogTest, ShowSetsTheControlsAndHandsTheManagersVolumesToTheProfile)
{
    Open();
    EXPECT_FLOAT_EQ(m_Music->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(m_Sound->GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(m_Voice->GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(m_Music->GetMaxValue(), 1.0f);
    // The bars' change events carried the managers' volumes into the profile.
    EXPECT_FLOAT_EQ(m_Ann->m_MusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(m_Ann->m_SoundVolume, 0.7f);
    EXPECT_FLOAT_EQ(m_Ann->m_VoiceoversVolume, 0.8f);
    EXPECT_FALSE(Ticked(m_CursorBox)) << "the cursor service's flag, not the profile's";
    EXPECT_TRUE(Ticked(m_FullBox));
    EXPECT_FALSE(Ticked(m_AspectBox));
    EXPECT_TRUE(Ticked(m_VoiceBox));
    EXPECT_FALSE(Ticked(m_TutorialBox));
    EXPECT_TRUE(Ticked(m_LeftBox));
    EXPECT_FALSE(Ticked(m_ExpertBox));
    EXPECT_EQ(m_Label->GetText(), "Advanced");
    // Setting the boxes raised nothing.
    EXPECT_EQ(m_Voices->m_Enabled, -1);
    EXPECT_TRUE(m_Project->m_DisplayCalls.empty());
}

TEST_F(OptionsDialogTest, TheExpertBoxTicksForTheOlderSwitchsTwoOnly)
{
    for (int32_t difficulty : {0, 1, 2, 3}) {
        m_Ann->m_Difficulty = difficulty;
        Open();
        EXPECT_EQ(Ticked(m_ExpertBox), difficulty == 2) << difficulty;
        m_Options->Close(true, 0.0f);
    }
}

TEST_F(OptionsDialogTest, EachControlActsAtOnce)
{
    Open();
    m_Music->SetValue(0.1f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.1f);
    EXPECT_FLOAT_EQ(m_Ann->m_MusicVolume, 0.1f);
    m_Sound->SetValue(0.2f);
    EXPECT_FLOAT_EQ(m_Sounds->m_SoundVolume, 0.2f);
    EXPECT_FLOAT_EQ(m_Ann->m_SoundVolume, 0.2f);
    EXPECT_FLOAT_EQ(m_Sounds->m_AmbientVolume, 0.8f) << "the voices have a bar of their own";
    m_Voice->SetValue(0.3f);
    EXPECT_FLOAT_EQ(m_Sounds->m_AmbientVolume, 0.3f);
    EXPECT_FLOAT_EQ(m_Ann->m_VoiceoversVolume, 0.3f);

    PlayerTicks(m_CursorBox, true);
    EXPECT_TRUE(m_Cursor->m_Custom);
    EXPECT_TRUE(m_Ann->m_CustomCursor);
    PlayerTicks(m_VoiceBox, false);
    EXPECT_FALSE(m_Ann->m_VoiceoversEnabled);
    EXPECT_EQ(m_Voices->m_Enabled, 0);
    PlayerTicks(m_TutorialBox, true);
    EXPECT_TRUE(m_Ann->m_TutorialEnabled);
    PlayerTicks(m_LeftBox, false);
    EXPECT_FALSE(m_Ann->m_LeftHanded);
    PlayerTicks(m_AspectBox, true);
    PlayerTicks(m_FullBox, false);
    EXPECT_EQ(m_Project->m_DisplayCalls, (Strings{"aspect 1", "full screen 0"}));
}

TEST_F(OptionsDialogTest, WithoutAVoiceBarTheSoundBarSetsSoundAndVoices)
{
    Aim(m_Options, "Voiceovers volume scrollbar", nullptr);
    Open();
    m_Sound->SetValue(0.25f);
    EXPECT_FLOAT_EQ(m_Sounds->m_SoundVolume, 0.25f);
    EXPECT_FLOAT_EQ(m_Sounds->m_AmbientVolume, 0.25f);
    EXPECT_FLOAT_EQ(m_Ann->m_SoundVolume, 0.25f);
    EXPECT_FLOAT_EQ(m_Ann->m_VoiceoversVolume, 0.25f);
}

TEST_F(OptionsDialogTest, CancelWritesBackEveryRememberedValue)
{
    Aim(m_Options, "Change difficulty button", nullptr);
    Open();
    // Read at show: music 0.6, sound 0.7, voices 0.8, cursor off, voice-overs
    // on, tutorial off, left hand on, full screen on, aspect off, difficulty 1.
    m_Music->SetValue(0.1f);
    m_Sound->SetValue(0.2f);
    m_Voice->SetValue(0.3f);
    PlayerTicks(m_CursorBox, true);
    PlayerTicks(m_VoiceBox, false);
    PlayerTicks(m_TutorialBox, true);
    PlayerTicks(m_LeftBox, false);
    PlayerTicks(m_FullBox, false);
    PlayerTicks(m_AspectBox, true);
    PlayerTicks(m_ExpertBox, true);
    ASSERT_EQ(m_Ann->m_Difficulty, 2);
    m_Project->m_DisplayCalls.clear();

    m_Cancel->FireTrigger("OnClick");

    const struct
    {
        const char* what;
        std::function<bool()> restored;
    } cases[] = {
        {"music volume", [&] { return MusicVolume() == 0.6f && m_Ann->m_MusicVolume == 0.6f; }},
        {"sound volume", [&] { return m_Sounds->m_SoundVolume == 0.7f && m_Ann->m_SoundVolume == 0.7f; }},
        {"voice volume", [&] { return m_Sounds->m_AmbientVolume == 0.8f && m_Ann->m_VoiceoversVolume == 0.8f; }},
        {"cursor set", [&] { return !m_Cursor->m_Custom && !m_Ann->m_CustomCursor; }},
        {"voice-overs", [&] { return m_Voices->m_Enabled == 1 && m_Ann->m_VoiceoversEnabled; }},
        {"tutorial", [&] { return !m_Ann->m_TutorialEnabled; }},
        {"left hand", [&] { return m_Ann->m_LeftHanded; }},
        {"full screen", [&] { return m_Project->m_FullScreen; }},
        {"aspect", [&] { return !m_Project->m_AspectCorrection; }},
        {"difficulty without the difficulty dialog", [&] { return m_Ann->m_Difficulty == 1; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.restored()) << c.what;
    EXPECT_EQ(m_Project->m_DisplayCalls, (Strings{"aspect 0", "full screen 1"}));
    EXPECT_EQ(TakeJournal(), (Strings{"Options trigger OnCancel", "Options list OnCancel", "Options trigger OnDialogHide"}));
    EXPECT_EQ(m_Sounds->m_Calls, Strings{"play(click.snd)"});
}

TEST_F(OptionsDialogTest, CancelLeavesTheDifficultyToTheDifficultyDialog)
{
    Open();
    PlayerTicks(m_ExpertBox, true);
    m_Ann->m_Difficulty = 3;
    m_Cancel->FireTrigger("OnClick");
    EXPECT_EQ(m_Ann->m_Difficulty, 3);
}

TEST_F(OptionsDialogTest, OkKeepsTheLiveChangesAndWritesThePendingDifficulty)
{
    Open();
    m_Music->SetValue(0.1f);
    PlayerTicks(m_TutorialBox, true);
    m_Ann->m_Difficulty = 0;
    m_Ok->FireTrigger("OnClick");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.1f);
    EXPECT_TRUE(m_Ann->m_TutorialEnabled);
    EXPECT_EQ(m_Ann->m_Difficulty, 1) << "the pending level read at show";
    EXPECT_EQ(TakeJournal(), (Strings{"Options trigger OnAccept", "Options list OnAccept", "Options trigger OnDialogHide"}));
}

TEST_F(OptionsDialogTest, EnterKeepsTheLiveChangesWithoutWritingTheDifficulty)
{
    Open();
    m_Music->SetValue(0.1f);
    m_Ann->m_Difficulty = 0;
    ASSERT_TRUE(m_Options->ClosesOnAcceptKey());
    m_Options->CloseDialog(true, 0.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.1f);
    EXPECT_EQ(m_Ann->m_Difficulty, 0);
    EXPECT_FALSE(OnStack(m_Game, m_Options));
}

TEST_F(OptionsDialogTest, TheLabelNamesThePendingDifficulty)
{
    const struct
    {
        int32_t difficulty;
        const char* casualField;
        const char* expertField;
        const char* text;
    } cases[] = {
        {0, "", "", "Casual"},
        {0, "KEY_CASUAL", "", "KEY_CASUAL"},
        {1, "", "", "Advanced"},
        {2, "", "KEY_EXPERT", "KEY_EXPERT"},
        {3, "", "KEY_EXPERT", "KEY_EXPERT"},
        {3, "", "", "Expert"},
        {7, "KEY_CASUAL", "KEY_EXPERT", ""},
    };
    for (const auto& c : cases) {
        SetLevelText("Casual", c.casualField);
        SetLevelText("Expert", c.expertField);
        m_Ann->m_Difficulty = c.difficulty;
        m_Label->SetTextKey("old");
        m_Options->UpdateDifficulty();
        EXPECT_EQ(m_Label->GetText(), c.text) << c.difficulty << " " << c.casualField << c.expertField;
    }
}

TEST_F(OptionsDialogTest, ASmallDesktopKeepsFullScreenAndSaysSo)
{
    auto info = DialogIn<CDialog>(m_Dialogs, "BadSize", "CInfoBadScreenSizeDialog");
    Open();
    m_Project->m_CanRunWindowed = false;
    PlayerTicks(m_FullBox, false);
    EXPECT_TRUE(Ticked(m_FullBox));
    EXPECT_TRUE(m_Project->m_FullScreen);
    EXPECT_TRUE(m_Project->m_DisplayCalls.empty());
    EXPECT_EQ(Stack(m_Game), (Strings{"Options", "BadSize"}));
}

TEST_F(OptionsDialogTest, EachFrameTheBoxesFollowTheDisplay)
{
    Open();
    EXPECT_FALSE(m_AspectGroup->IsVisibleFlagSet()) << "the desktop has the game's aspect";
    m_Project->m_FullScreen = false;
    m_Options->Update(0.01f);
    EXPECT_FALSE(Ticked(m_FullBox));
    m_Project->m_FullScreen = true;
    m_Project->m_NeedsAspectCorrection = true;
    m_Options->Update(0.01f);
    EXPECT_TRUE(Ticked(m_FullBox));
    EXPECT_TRUE(m_AspectGroup->IsVisibleFlagSet());
    m_Project->m_NeedsAspectCorrection = false;
    m_Options->Update(0.01f);
    EXPECT_FALSE(m_AspectGroup->IsVisibleFlagSet());
}

TEST_F(OptionsDialogTest, WithoutAProfileOnlyTheServicesChange)
{
    m_Profiles->m_Active.reset();
    m_Label->SetTextKey("old");
    Open();
    EXPECT_EQ(m_Label->GetText(), "old") << "the label is refreshed only with a profile";
    m_Music->SetValue(0.1f);
    PlayerTicks(m_CursorBox, true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.1f);
    EXPECT_TRUE(m_Cursor->m_Custom);
    m_Cancel->FireTrigger("OnClick");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_FALSE(m_Cursor->m_Custom);
    // Remembered as a fresh show without a profile: voice-overs on.
    EXPECT_EQ(m_Voices->m_Enabled, 1);
    EXPECT_FLOAT_EQ(m_Ann->m_MusicVolume, 0.0f);
}

TEST_F(OptionsDialogTest, TheLabelsFontCarriesEveryName)
{
    SetLevelText("Casual", "KEY_CASUAL");
    FontTextList texts;
    m_Options->CollectFontTexts(texts);
    const std::string font = m_Label->GetFontName();
    const FontTextList tail(texts.end() - 6, texts.end());
    EXPECT_EQ(tail, (FontTextList{{font, "KEY_CASUAL"}, {font, ""}, {font, ""}, {font, "Casual"}, {font, "Advanced"},
                                  {font, "Expert"}}));
}

} // namespace
} // namespace Kelvo::Test
