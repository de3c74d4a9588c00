#include "game/dialogs/DifficultyLevelDialog.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/dialogs/ProfileAccess.h"
#include "game/project/interface/IProfileManager.h"
#include "widgets/ToggleButton.h"

namespace Kelvo {

namespace {

constexpr const char* kCustomWidgetText =
    " Custom widget used to select given difficulty level instead of checkbox. \n"
    " Checkbox should ignore input if this object is set";
constexpr const char* kDescriptionText = "Level description labels. If widget is connected to this field it will be "
                                         "shown/hidden automatically according to selected difficulty level.";

} // namespace

KELVO_REGISTER_CLASS(CDifficultyLevelDialog, 0)

bool CDifficultyLevelDialog::DeclareClass(CClassDeclaration<CDifficultyLevelDialog>& c)
{
    using C = CDifficultyLevelDialog;
    c.Field<&C::m_OkWidget>("OK Widget");
    c.Field<&C::m_CancelWidget>("Cancel Widget");
    c.Field<&C::m_CasualCheckbox>(" Casual Checkbox");
    c.Field<&C::m_AdvancedCheckbox>("Advanced Checkbox");
    c.Field<&C::m_ExpertCheckbox>("Expert Checkbox");
    c.Group("Custom Input Widgets");
    c.Field<&C::m_CasualWidget>(" Casual ").Describe(kCustomWidgetText);
    c.Field<&C::m_AdvancedWidget>("Advanced ").Describe(kCustomWidgetText);
    c.Field<&C::m_ExpertWidget>("Expert ").Describe(kCustomWidgetText);
    c.Group("Description Labels");
    c.Field<&C::m_CasualDescription>(" Casual ").Describe(kDescriptionText);
    c.Field<&C::m_AdvancedDescription>("Advanced ").Describe(kDescriptionText);
    c.Field<&C::m_ExpertDescription>("Expert ").Describe(kDescriptionText);
    c.Group("");
    c.Function("OnCancelClick", &C::OnCancelClick);
    c.Function("OnOKClick", &C::OnOKClick);
    c.Function("OnCasualChecked", &C::OnCasualChecked);
    c.Function("OnAdvancedChecked", &C::OnAdvancedChecked);
    c.Function("OnExpertChecked", &C::OnExpertChecked);
    c.Function("OnCasualClick", &C::OnCasualClick);
    c.Function("OnAdvancedClick", &C::OnAdvancedClick);
    c.Function("OnExpertClick", &C::OnExpertClick);
    c.EventField("OnAcceptInGame");
    c.EventField("OnAcceptBeforeGameStart");
    return true;
}

CDifficultyLevelDialog::CDifficultyLevelDialog() = default;
CDifficultyLevelDialog::~CDifficultyLevelDialog() = default;

std::array<CDifficultyLevelDialog::SLevelControls, 3> CDifficultyLevelDialog::Levels()
{
    return {{
        {kCasual, &m_CasualCheckbox, &m_CasualWidget, &m_CasualDescription, "OnCasualClick", "OnCasualChecked"},
        {kAdvanced, &m_AdvancedCheckbox, &m_AdvancedWidget, &m_AdvancedDescription, "OnAdvancedClick",
         "OnAdvancedChecked"},
        {kExpert, &m_ExpertCheckbox, &m_ExpertWidget, &m_ExpertDescription, "OnExpertClick", "OnExpertChecked"},
    }};
}

void CDifficultyLevelDialog::OnLoad()
{
    CDialog::OnLoad();
    if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
        m_Level = profile->GetDifficulty();
    if (!WiresButtons())
        return;
    WireButton(m_OkWidget.Get(), "OnOKClick");
    WireButton(m_CancelWidget.Get(), "OnCancelClick");
    for (const SLevelControls& level : Levels()) {
        std::shared_ptr<CToggleButton> button = level.m_Button->Get();
        if (!button)
            continue;
        if (std::shared_ptr<CWidget> custom = level.m_CustomWidget->Get()) {
            custom->ConnectTriggerOnce("OnClick", LockSelf(), level.m_ClickFunction);
            // The button only shows the choice.
            button->SetNoInput(true);
        } else {
            button->ConnectTriggerOnce("OnCheckboxToggled", LockSelf(), level.m_CheckedFunction);
        }
        if (m_Level == level.m_Level)
            button->PressIn();
    }
}

void CDifficultyLevelDialog::Select(int32_t level)
{
    PlayClickSound();
    m_Level = level;
    for (const SLevelControls& controls : Levels()) {
        if (std::shared_ptr<CToggleButton> button = controls.m_Button->Get()) {
            if (controls.m_Level == level)
                button->PressInSilent();
            else
                button->PressOutSilent();
        }
    }
    for (const SLevelControls& controls : Levels())
        if (std::shared_ptr<CWidget> description = controls.m_Description->Get())
            description->Hide();
    for (const SLevelControls& controls : Levels())
        if (controls.m_Level == level)
            if (std::shared_ptr<CWidget> description = controls.m_Description->Get())
                description->ShowDirect();
}

void CDifficultyLevelDialog::OnCasualClick()
{
    Select(kCasual);
}

void CDifficultyLevelDialog::OnAdvancedClick()
{
    Select(kAdvanced);
}

void CDifficultyLevelDialog::OnExpertClick()
{
    Select(kExpert);
}

// Whichever way the click turned the button, its level is chosen.
void CDifficultyLevelDialog::OnCasualChecked(bool)
{
    Select(kCasual);
}

void CDifficultyLevelDialog::OnAdvancedChecked(bool)
{
    Select(kAdvanced);
}

void CDifficultyLevelDialog::OnExpertChecked(bool)
{
    Select(kExpert);
}

void CDifficultyLevelDialog::ShowDirect()
{
    CDialog::ShowDirect();
    // Without an active profile the level stays as it is.
    if (!m_OpenedFromOptions)
        if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
            m_Level = profile->GetDifficulty();
    switch (m_Level) {
    case kCasual:
        OnCasualClick();
        break;
    case kAdvanced:
        OnAdvancedClick();
        break;
    case kExpert:
        OnExpertClick();
        break;
    default:
        // The older expert switch's 2 selects nothing.
        break;
    }
}

void CDifficultyLevelDialog::OnOKClick()
{
    PlayClickSound();
    // Without a project no game runs yet.
    IDialogSource* project = GetDialogSource();
    const bool inGame = project && project->HasCurrentGameContent();
    if (m_OpenedFromOptions) {
        if (inGame)
            FireActionList("OnAcceptInGame");
    } else if (!inGame) {
        FireActionList("OnAcceptBeforeGameStart");
        if (std::shared_ptr<IProfile> profile = CurrentActiveProfile())
            profile->SetDifficulty(m_Level);
    }
    m_OpenedFromOptions = false;
    Close(false, kFadeSeconds);
}

void CDifficultyLevelDialog::OnCancelClick()
{
    PlayClickSound();
    m_OpenedFromOptions = false;
    Close(true, kFadeSeconds);
}

void CDifficultyLevelDialog::Close(bool cancel, float seconds)
{
    m_OpenedFromOptions = false;
    CDialog::Close(cancel, seconds);
}

void CDifficultyLevelDialog::OnExitClick()
{
    CDialog::OnExitClick();
    m_OpenedFromOptions = false;
}

} // namespace Kelvo
