// The options panel: music, sound and voice-over volumes, the cursor set,
// voice-overs, tutorial, left-handed mode, full screen, aspect correction and
// the difficulty. Every control acts at once; the values found at show are
// remembered, Cancel writes them back and OK keeps the new ones. The
// difficulty alone waits: it is chosen in the difficulty dialog and written
// to the profile by OK. Any control may be missing from the map.
#pragma once

#include "game/dialogs/Dialog.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CScrollBar;

class COptionsDialog : public CDialog
{
    KELVO_DECLARE_CLASS(COptionsDialog, CDialog)

public:
    COptionsDialog();
    ~COptionsDialog() override;

    // Writes the remembered values back without closing.
    virtual void Cancel();
    virtual void OnCancelClick();
    virtual void OnOKClick();
    virtual void OnChangeDifficultyClick();
    // Takes the level of the difficulty dialog held (else the profile's)
    // and shows its name.
    virtual void UpdateDifficulty();

    void OnMusicVolumeChange();
    void OnSoundVolumeChange();
    void OnVoiceoversVolumeChange();
    void OnCursorChecked(bool checked);
    // The older expert switch: 2 when ticked, 0 when cleared, at once.
    void OnDifficultyChecked(bool checked);
    void OnVoiceoversChecked(bool checked);
    void OnFullscreenChecked(bool checked);
    void OnSetAspectCorrectionChecked(bool checked);
    void OnTutorialEnabledChecked(bool checked);
    void OnLeftHandedChecked(bool checked);

    void Update(float seconds) override;
    void CollectFontTexts(FontTextList& texts) override;
    void OnHierarchyDeactivated() override;
    void OnLoad() override;
    void ShowDirect() override;
    bool ClosesOnAcceptKey() override { return true; }

    // Remembers the current values and sets the controls to them.
    void ReadCurrentSettings();
    // The aspect group shows only in full screen on a desktop of another aspect.
    void UpdateAspectCorrectionParent();

    int32_t GetPendingDifficulty() const { return m_PendingDifficulty; }
    const std::shared_ptr<CDialog>& GetHeldDifficultyDialog() const { return m_DifficultyDialog; }

private:
    void Connect(const std::shared_ptr<CHierarchyObject>& control, const char* event, const char* function);
    static void ApplyRange(const std::shared_ptr<CScrollBar>& bar);

    reference_ptr<CScrollBar> m_MusicVolumeBar;
    reference_ptr<CScrollBar> m_SoundVolumeBar;
    reference_ptr<CScrollBar> m_VoiceoversVolumeBar;
    reference_ptr<CWidget> m_CursorCheckbox;
    reference_ptr<CWidget> m_ChangeDifficultyButton;
    reference_ptr<CWidget> m_DifficultyLabel;
    std::shared_ptr<CDialog> m_DifficultyDialog;
    reference_ptr<CWidget> m_VoiceoversCheckbox;
    reference_ptr<CWidget> m_FullscreenCheckbox;
    reference_ptr<CWidget> m_AspectCorrectionCheckbox;
    reference_ptr<CHierarchyObject2D> m_AspectCorrectionParent;
    reference_ptr<CWidget> m_TutorialCheckbox;
    reference_ptr<CWidget> m_LeftHandedCheckbox;
    reference_ptr<CWidget> m_ExpertCheckbox;
    reference_ptr<CWidget> m_OkWidget;
    reference_ptr<CWidget> m_CancelWidget;
    std::string m_CasualText;
    std::string m_AdvancedText;
    std::string m_ExpertText;
    float m_SavedMusicVolume = 0.0f;
    float m_SavedSoundVolume = 0.0f;
    float m_SavedVoiceoversVolume = 0.0f;
    bool m_SavedCustomCursor = false;
    bool m_SavedVoiceoversEnabled = false;
    int32_t m_SavedDifficulty = 1;
    int32_t m_PendingDifficulty = 1;
    bool m_SavedFullScreen = false;
    bool m_SavedAspectCorrection = false;
    bool m_SavedTutorialEnabled = false;
    bool m_SavedLeftHanded = false;
};

} // namespace Kelvo
