#include "logic/actions/InterfaceActions.h"

#include "core/base/Paths.h"
#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "widgets/Checkbox.h"
#include "widgets/RadioGroup.h"
#include "widgets/ToggleButton.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CToggleButtonAction, 0)
KELVO_REGISTER_CLASS(CResetRadioGroupAction, 0)
KELVO_REGISTER_CLASS(COpenURLAction, 0)

namespace {

enum EToggleOperation : int32_t
{
    TOGGLE_FLIP = 0,
    TOGGLE_PRESS_IN = 1,
    TOGGLE_RELEASE = 2,
};

} // namespace

bool CToggleButtonAction::DeclareClass(CClassDeclaration<CToggleButtonAction>& c)
{
    using C = CToggleButtonAction;
    c.Field<&C::m_Button>("Button");
    c.Field<&C::m_OperationType>("Operation type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CToggleButtonAction::Execute()
{
    if (auto button = std::dynamic_pointer_cast<CToggleButton>(m_Button.Get())) {
        switch (m_OperationType) {
        case TOGGLE_FLIP: button->SetToggled(!button->IsToggled()); break;
        case TOGGLE_PRESS_IN: button->SetToggled(true); break;
        case TOGGLE_RELEASE: button->SetToggled(false); break;
        default: break;
        }
    }
    // Resolved again: the button's events may have changed the target.
    if (auto box = std::dynamic_pointer_cast<CCheckbox>(m_Button.Get())) {
        switch (m_OperationType) {
        case TOGGLE_FLIP: box->Toggle(); break;
        case TOGGLE_PRESS_IN: box->Check(); break;
        case TOGGLE_RELEASE: box->Uncheck(); break;
        default: break;
        }
    }
    return true;
}

bool CResetRadioGroupAction::DeclareClass(CClassDeclaration<CResetRadioGroupAction>& c)
{
    c.Field<&CResetRadioGroupAction::m_RadioGroup>("RadioGroup");
    return true;
}

bool CResetRadioGroupAction::Execute()
{
    std::shared_ptr<CRadioGroup> group = m_RadioGroup.Get();
    if (!group)
        return false;
    group->Reset();
    return true;
}

bool COpenURLAction::DeclareClass(CClassDeclaration<COpenURLAction>& c)
{
    using C = COpenURLAction;
    c.Field<&C::m_Url>("URL");
    c.Field<&C::m_InternalBrowser>("Internal Browser");
    return true;
}

bool COpenURLAction::Execute()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IJSONManager> variables = core ? core->GetJSONManager() : nullptr;
    if (variables) {
        // A copy: opening the link may reach code that reloads the variables.
        const std::string value = variables->FindString(m_Url);
        if (!value.empty()) {
            OpenUrl(value);
            return true;
        }
    }
    if (!m_Url.empty())
        OpenUrl(m_Url);
    return true;
}

} // namespace Kelvo
