// The difficulty choice: casual (0), advanced (1) and expert (3), one toggle
// button each, optionally a custom widget clicked in its place and a
// description label shown only for the chosen level. Opened on its own
// before a game, OK stores the level in the profile; opened from the options
// it only hands the level back through "OnAccept".
#pragma once

#include "game/dialogs/Dialog.h"

#include <array>
#include <cstdint>

namespace Kelvo {

class CToggleButton;

class CDifficultyLevelDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CDifficultyLevelDialog, CDialog)

public:
    static constexpr int32_t kCasual = 0;
    static constexpr int32_t kAdvanced = 1;
    static constexpr int32_t kExpert = 3;

    CDifficultyLevelDialog();
    ~CDifficultyLevelDialog() override;

    virtual void SetOpenedFromOptions() { m_OpenedFromOptions = true; }
    virtual void SetLevel(int32_t level) { m_Level = level; }
    virtual void OnCancelClick();
    virtual void OnOKClick();

    void OnCasualChecked(bool);
    void OnAdvancedChecked(bool);
    void OnExpertChecked(bool);
    void OnCasualClick();
    void OnAdvancedClick();
    void OnExpertClick();

    void OnLoad() override;
    void ShowDirect() override;
    void Close(bool cancel, float seconds) override;
    void OnExitClick() override;

    int32_t GetLevel() const { return m_Level; }
    bool IsOpenedFromOptions() const { return m_OpenedFromOptions; }

private:
    // One level's controls, in field order casual, advanced, expert.
    struct SLevelControls
    {
        int32_t m_Level;
        reference_ptr<CToggleButton>* m_Button;
        reference_ptr<CWidget>* m_CustomWidget;
        reference_ptr<CWidget>* m_Description;
        const char* m_ClickFunction;
        const char* m_CheckedFunction;
    };
    std::array<SLevelControls, 3> Levels();
    void Select(int32_t level);

    bool m_OpenedFromOptions = false;
    reference_ptr<CWidget> m_OkWidget;
    reference_ptr<CWidget> m_CancelWidget;
    reference_ptr<CToggleButton> m_CasualCheckbox;
    reference_ptr<CToggleButton> m_AdvancedCheckbox;
    reference_ptr<CToggleButton> m_ExpertCheckbox;
    reference_ptr<CWidget> m_CasualWidget;
    reference_ptr<CWidget> m_AdvancedWidget;
    reference_ptr<CWidget> m_ExpertWidget;
    reference_ptr<CWidget> m_CasualDescription;
    reference_ptr<CWidget> m_AdvancedDescription;
    reference_ptr<CWidget> m_ExpertDescription;
    int32_t m_Level = 0;
};

} // namespace Kelvo
