// Actions on interface widgets and the system: toggle, press or release a
// toggle button or check box, release every button of a radio group, open a
// web address in the desktop's browser.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "widgets/RadioGroup.h"

#include <string>

namespace Kelvo {

class CToggleButtonAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CToggleButtonAction, CActionLogic)

public:
    // "Operation type" 0 toggles, 1 presses in (checks), 2 releases
    // (unchecks), others do nothing; true whatever happened.
    bool Execute() override;

    reference_ptr<CWidget> m_Button;
    int32_t m_OperationType = 0;
};

class CResetRadioGroupAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CResetRadioGroupAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CRadioGroup> m_RadioGroup;
};

class COpenURLAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(COpenURLAction, CActionLogic)

public:
    // A "URL" that is a key of the game's variables opens the variable's
    // value; another text opens as it is. True even when nothing opened.
    bool Execute() override;
    // Never a probe hit.
    bool ProbeConditions() override { return false; }

    std::string m_Url;
    // Kept for the maps; every address goes to the desktop's browser.
    bool m_InternalBrowser = false;
};

} // namespace Kelvo
