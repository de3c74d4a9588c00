#include "game/dialogs/OptionsDialog.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/dialogs/DifficultyLevelDialog.h"
#include "game/dialogs/ProfileAccess.h"
#include "game/project/interface/IProfileManager.h"
#include "platform/input/ICursor.h"
#include "scenario/CutsceneServices.h"
#include "sound/interface/ISoundManager.h"
#include "sound/music/MusicManager.h"
#include "widgets/Checkbox.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/ToggleButton.h"

namespace Kelvo {

namespace {

constexpr const char* kToggled = "OnCheckboxToggled";

// Toggle buttons and check boxes take the state without raising events;
// other widgets are left alone.
void SetCheckState(const std::shared_ptr<CWidget>& widget, bool on)
{
    if (auto toggle = std::dynamic_pointer_cast<CToggleButton>(widget))
        toggle->SetToggledSilent(on);
    else if (auto checkbox = std::dynamic_pointer_cast<CCheckbox>(widget))
        checkbox->SetChecked(on);
}

std::shared_ptr<ISoundManager> Sounds()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetSoundManager() : nullptr;
}

std::shared_ptr<ICursor> Cursor()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetCursor() : nullptr;
}

void SetCommentVoicesEnabled(bool enabled)
{
    if (std::shared_ptr<ICommentVoices> voices = GetCommentVoices())
        voices->SetCommentSoundsEnabled(enabled);
}

} // namespace

KELVO_REGISTER_CLASS(COptionsDialog, 0)

bool COptionsDialog::DeclareClass(CClassDeclaration<COptionsDialog>& c)
{
    using C = COptionsDialog;
    c.Field<&C::m_MusicVolumeBar>("Music volume scrollbar");
    c.Field<&C::m_SoundVolumeBar>("Sound volume scrollbar");
    c.Field<&C::m_VoiceoversVolumeBar>("Voiceovers volume scrollbar")
        .Describe("Voiceovers volume control, if not connected voiceovers will use sound volume");
    c.Field<&C::m_FullscreenCheckbox>("Fullscreen checkbox");
    c.Field<&C::m_AspectCorrectionCheckbox>("Aspect correction checkbox");
    c.Field<&C::m_AspectCorrectionParent>("Aspect correction parent");
    c.Field<&C::m_CursorCheckbox>("Cursor checkbox");
    c.Field<&C::m_ExpertCheckbox>("Expert mode checkbox").Describe("DEPRECATED");
    c.Field<&C::m_ChangeDifficultyButton>("Change difficulty button");
    c.Field<&C::m_DifficultyLabel>("Current difficulty label");
    c.Group("Difficulty level texts");
    c.Field<&C::m_CasualText>("Casual").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_AdvancedText>("Advanced").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ExpertText>("Expert").EditAs(FIELD_FLAG_STRING_14);
    c.Group("");
    c.Field<&C::m_VoiceoversCheckbox>("Voiceovers checkbox");
    c.Field<&C::m_TutorialCheckbox>("Tutorial enabled checkbox");
    c.Field<&C::m_LeftHandedCheckbox>("Left handed mode checkbox");
    c.Field<&C::m_OkWidget>("OK Widget");
    c.Field<&C::m_CancelWidget>("Cancel Widget");
    c.Function("OnCancelClick", &C::OnCancelClick);
    c.Function("OnOKClick", &C::OnOKClick);
    c.Function("OnChangeDifficultyClick", &C::OnChangeDifficultyClick);
    c.Function("Cancel", &C::Cancel);
    c.Function("OnMusicVolumeChange", &C::OnMusicVolumeChange);
    c.Function("OnSoundVolumeChange", &C::OnSoundVolumeChange);
    c.Function("OnVoiceoversVolumeChange", &C::OnVoiceoversVolumeChange);
    c.Function("OnCursorChecked", &C::OnCursorChecked);
    c.Function("OnDifficultyChecked", &C::OnDifficultyChecked);
    c.Function("OnVoiceoversChecked", &C::OnVoiceoversChecked);
    c.Function("OnFullscreenChecked", &C::OnFullscreenChecked);
    c.Function("OnSetAspectCorrectionChecked", &C::OnSetAspectCorrectionChecked);
    c.Function("OnTutorialEnabledChecked", &C::OnTutorialEnabledChecked);
    c.Function("OnLeftHandedChecked", &C::OnLeftHandedChecked);
    c.Function("UpdateDifficulty", &C::UpdateDifficulty);
    return true;
}

COptionsDialog::COptionsDialog() = default;
COptionsDialog::~COptionsDialog() = default;

// --- Load and show ---

void COptionsDialog::Connect(const std::shared_ptr<CHierarchyObject>& control, const char* event,
                             const char* function)
{
    if (control)
        control->ConnectTriggerOnce(event, LockSelf(), function);
}

void COptionsDialog::ApplyRange(const std::shared_ptr<CScrollBar>& bar)
{
    if (!bar)
        return;
    bar->SetRange(0.0f, 1.0f);
    bar->SetStep(0.1f);
}

void COptionsDialog::OnLoad()
{
    CDialog::OnLoad();
    if (!WiresButtons())
        return;
    WireButton(m_OkWidget.Get(), "OnOKClick");
    WireButton(m_CancelWidget.Get(), "OnCancelClick");
    const std::shared_ptr<CScrollBar> music = m_MusicVolumeBar.Get();
    const std::shared_ptr<CScrollBar> sound = m_SoundVolumeBar.Get();
    const std::shared_ptr<CScrollBar> voices = m_VoiceoversVolumeBar.Get();
    ApplyRange(music);
    Connect(music, "On change value", "OnMusicVolumeChange");
    ApplyRange(sound);
    Connect(sound, "On change value", "OnSoundVolumeChange");
    ApplyRange(voices);
    // Without a bar of their own the voices follow the sound bar.
    Connect(voices ? voices : sound, "On change value", "OnVoiceoversVolumeChange");
    Connect(m_CursorCheckbox.Get(), kToggled, "OnCursorChecked");
    Connect(m_ExpertCheckbox.Get(), kToggled, "OnDifficultyChecked");
    WireButton(m_ChangeDifficultyButton.Get(), "OnChangeDifficultyClick");
    Connect(m_VoiceoversCheckbox.Get(), kToggled, "OnVoiceoversChecked");
    Connect(m_FullscreenCheckbox.Get(), kToggled, "OnFullscreenChecked");
    Connect(m_AspectCorrectionCheckbox.Get(), kToggled, "OnSetAspectCorrectionChecked");
    Connect(m_TutorialCheckbox.Get(), kToggled, "OnTutorialEnabledChecked");
    Connect(m_LeftHandedCheckbox.Get(), kToggled, "OnLeftHandedChecked");
    ReadCurrentSettings();
}

void COptionsDialog::ShowDirect()
{
    CDialog::ShowDirect();
    ReadCurrentSettings();
}

void COptionsDialog::ReadCurrentSettings()
{
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        m_SavedMusicVolume = music->GetMusicVolume();
    if (std::shared_ptr<ISoundManager> sounds = Sounds()) {
        m_SavedSoundVolume = sounds->GetSoundVolume();
        m_SavedVoiceoversVolume = sounds->GetAmbientVolume();
    }
    if (std::shared_ptr<ICursor> cursor = Cursor())
        m_SavedCustomCursor = cursor->IsCustomPresetActive();
    const std::shared_ptr<IProfile> profile = CurrentActiveProfile();
    m_SavedDifficulty = profile ? profile->GetDifficulty() : 0;
    m_SavedVoiceoversEnabled = true;
    IDialogSource* project = GetDialogSource();
    m_SavedFullScreen = project && project->IsFullScreen();
    m_SavedAspectCorrection = project && project->IsAspectCorrection();
    m_SavedTutorialEnabled = true;
    m_SavedLeftHanded = false;

    // Each change raises the bar's event: the managers get their own volumes
    // back and the profile takes them.
    if (std::shared_ptr<CScrollBar> bar = m_MusicVolumeBar.Get())
        bar->SetValue(m_SavedMusicVolume);
    if (std::shared_ptr<CScrollBar> bar = m_SoundVolumeBar.Get())
        bar->SetValue(m_SavedSoundVolume);
    if (std::shared_ptr<CScrollBar> bar = m_VoiceoversVolumeBar.Get())
        bar->SetValue(m_SavedVoiceoversVolume);
    SetCheckState(m_CursorCheckbox.Get(), m_SavedCustomCursor);
    SetCheckState(m_FullscreenCheckbox.Get(), m_SavedFullScreen);
    SetCheckState(m_AspectCorrectionCheckbox.Get(), m_SavedAspectCorrection);

    if (profile) {
        UpdateDifficulty();
        // Only the older switch's own value ticks it; the dialog's 3 does not.
        SetCheckState(m_ExpertCheckbox.Get(), m_SavedDifficulty == 2);
        m_SavedVoiceoversEnabled = profile->IsVoiceoversEnabled();
        SetCheckState(m_VoiceoversCheckbox.Get(), m_SavedVoiceoversEnabled);
        m_SavedTutorialEnabled = profile->IsTutorialEnabled();
        SetCheckState(m_TutorialCheckbox.Get(), m_SavedTutorialEnabled);
        m_SavedLeftHanded = profile->IsLeftHandedMode();
        SetCheckState(m_LeftHandedCheckbox.Get(), m_SavedLeftHanded);
    }
    UpdateAspectCorrectionParent();
}

void COptionsDialog::Update(float seconds)
{
    CDialog::Update(seconds);
    if (!IsVisibleInTree() || IsInToolsMap())
        return;
    IDialogSource* project = GetDialogSource();
    if (!project)
        return;
    // The box follows the real state however it was changed.
    SetCheckState(m_FullscreenCheckbox.Get(), project->IsFullScreen());
    UpdateAspectCorrectionParent();
}

void COptionsDialog::UpdateAspectCorrectionParent()
{
    std::shared_ptr<CHierarchyObject2D> parent = m_AspectCorrectionParent.Get();
    if (!parent || IsInToolsMap())
        return;
    IDialogSource* project = GetDialogSource();
    if (project && project->NeedsAspectCorrection())
        parent->ShowDirect();
    else
        parent->Hide();
}

void COptionsDialog::OnHierarchyDeactivated()
{
    CDialog::Hide();
}

// --- Live changes ---

void COptionsDialog::OnMusicVolumeChange()
{
    std::shared_ptr<CScrollBar> bar = m_MusicVolumeBar.Get();
    if (!bar)
        return;
    const float value = bar->GetValue();
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        music->SetMusicVolume(value);
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetMusicVolume(value);
}

void COptionsDialog::OnSoundVolumeChange()
{
    std::shared_ptr<CScrollBar> bar = m_SoundVolumeBar.Get();
    if (!bar)
        return;
    const float value = bar->GetValue();
    if (std::shared_ptr<ISoundManager> sounds = Sounds())
        sounds->SetSoundVolume(value);
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetSoundVolume(value);
}

void COptionsDialog::OnVoiceoversVolumeChange()
{
    std::shared_ptr<CScrollBar> bar = m_VoiceoversVolumeBar.Get();
    if (!bar)
        bar = m_SoundVolumeBar.Get();
    if (!bar)
        return;
    const float value = bar->GetValue();
    if (std::shared_ptr<ISoundManager> sounds = Sounds())
        sounds->SetAmbientVolume(value);
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetVoiceoversVolume(value);
}

void COptionsDialog::OnCursorChecked(bool checked)
{
    if (std::shared_ptr<ICursor> cursor = Cursor())
        cursor->SetCustomPresetActive(checked);
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetCustomCursor(checked);
}

void COptionsDialog::OnDifficultyChecked(bool checked)
{
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetDifficulty(checked ? 2 : 0);
}

void COptionsDialog::OnVoiceoversChecked(bool checked)
{
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetVoiceoversEnabled(checked);
    SetCommentVoicesEnabled(checked);
}

void COptionsDialog::OnTutorialEnabledChecked(bool checked)
{
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetTutorialEnabled(checked);
}

void COptionsDialog::OnLeftHandedChecked(bool checked)
{
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        profile->SetLeftHandedMode(checked);
}

void COptionsDialog::OnSetAspectCorrectionChecked(bool checked)
{
    if (IDialogSource* project = GetDialogSource())
        project->SetAspectCorrection(checked);
}

void COptionsDialog::OnFullscreenChecked(bool checked)
{
    IDialogSource* project = GetDialogSource();
    if (!project)
        return;
    if (checked || project->CanRunWindowed()) {
        project->SetFullScreen(checked);
        return;
    }
    // The desktop cannot hold the window: say so and stay in full screen.
    project->ShowBadScreenSizeDialog();
    SetCheckState(m_FullscreenCheckbox.Get(), true);
}

// --- Closing ---

void COptionsDialog::OnOKClick()
{
    PlayClickSound();
    if (m_ChangeDifficultyButton.Get())
        if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
            profile->SetDifficulty(m_PendingDifficulty);
    // Written now: a program killed before its end keeps what was accepted.
    if (std::shared_ptr<IProfileManager> profiles = CurrentProfileManager())
        profiles->SaveProfiles();
    Close(false, kFadeSeconds);
}

void COptionsDialog::OnCancelClick()
{
    PlayClickSound();
    Cancel();
    Close(true, kFadeSeconds);
}

void COptionsDialog::Cancel()
{
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile()) {
        profile->SetMusicVolume(m_SavedMusicVolume);
        profile->SetSoundVolume(m_SavedSoundVolume);
        profile->SetVoiceoversVolume(m_SavedVoiceoversVolume);
        profile->SetCustomCursor(m_SavedCustomCursor);
        // With the difficulty dialog the profile was never changed before OK.
        if (!m_ChangeDifficultyButton.Get())
            profile->SetDifficulty(m_SavedDifficulty);
        profile->SetTutorialEnabled(m_SavedTutorialEnabled);
        profile->SetLeftHandedMode(m_SavedLeftHanded);
        profile->SetVoiceoversEnabled(m_SavedVoiceoversEnabled);
    }
    if (std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance())
        music->SetMusicVolume(m_SavedMusicVolume);
    if (std::shared_ptr<ISoundManager> sounds = Sounds()) {
        sounds->SetSoundVolume(m_SavedSoundVolume);
        sounds->SetAmbientVolume(m_SavedVoiceoversVolume);
    }
    if (std::shared_ptr<ICursor> cursor = Cursor())
        cursor->SetCustomPresetActive(m_SavedCustomCursor);
    if (IDialogSource* project = GetDialogSource()) {
        project->SetAspectCorrection(m_SavedAspectCorrection);
        project->SetFullScreen(m_SavedFullScreen);
    }
    SetCommentVoicesEnabled(m_SavedVoiceoversEnabled);
}

// --- The difficulty ---

void COptionsDialog::OnChangeDifficultyClick()
{
    PlayClickSound();
    m_DifficultyDialog = FindDialogByClass("CDifficultyLevelDialog");
    if (!m_DifficultyDialog)
        return;
    if (auto difficulty = std::dynamic_pointer_cast<CDifficultyLevelDialog>(m_DifficultyDialog)) {
        difficulty->SetOpenedFromOptions();
        difficulty->SetLevel(m_PendingDifficulty);
    }
    m_DifficultyDialog->ConnectTriggerOnce("OnAccept", LockSelf(), "UpdateDifficulty");
    m_DifficultyDialog->Open(GetHierarchy(), kFadeSeconds);
}

void COptionsDialog::UpdateDifficulty()
{
    if (std::shared_ptr<CDialog> held = std::move(m_DifficultyDialog)) {
        held->DisconnectTrigger("OnAccept", LockSelf(), "UpdateDifficulty");
        if (auto difficulty = std::dynamic_pointer_cast<CDifficultyLevelDialog>(held))
            m_PendingDifficulty = difficulty->GetLevel();
    } else if (std::shared_ptr<IProfile> profile = CurrentActiveProfile()) {
        m_PendingDifficulty = profile->GetDifficulty();
    }
    auto label = std::dynamic_pointer_cast<CLabel>(m_DifficultyLabel.Get());
    if (!label)
        return;
    auto textOr = [](const std::string& field, const char* word) { return field.empty() ? std::string(word) : field; };
    switch (m_PendingDifficulty) {
    case 0:
        label->SetTextKey(textOr(m_CasualText, "Casual"));
        break;
    case 1:
        label->SetTextKey(textOr(m_AdvancedText, "Advanced"));
        break;
    // The older switch stores 2, the difficulty dialog 3: both are expert.
    case 2:
    case 3:
        label->SetTextKey(textOr(m_ExpertText, "Expert"));
        break;
    default:
        label->SetTextKey("");
        break;
    }
}

void COptionsDialog::CollectFontTexts(FontTextList& texts)
{
    CDialog::CollectFontTexts(texts);
    auto label = std::dynamic_pointer_cast<CLabel>(m_DifficultyLabel.Get());
    if (!label)
        return;
    const std::string& font = label->GetFontName();
    for (const std::string& text : {m_CasualText, m_AdvancedText, m_ExpertText})
        texts.emplace_back(font, text);
    for (const char* word : {"Casual", "Advanced", "Expert"})
        texts.emplace_back(font, word);
}

} // namespace Kelvo
