// Script actions that open a chosen dialog, close one as accepted or
// cancelled, and open the project's in-game menu, all over the action's own
// map with the dialogs' usual fade. They never count in probe mode.
#pragma once

#include "core/reflection/Reference.h"
#include "game/dialogs/Dialog.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CShowDialogAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CShowDialogAction, CActionLogic)

public:
    CShowDialogAction();
    ~CShowDialogAction() override;
    // False when "Dialog" does not resolve.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }

private:
    reference_ptr<CDialog> m_Dialog;
};

class CHideDialogAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CHideDialogAction, CActionLogic)

public:
    CHideDialogAction();
    ~CHideDialogAction() override;
    // False when "Dialog" does not resolve.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }

private:
    reference_ptr<CDialog> m_Dialog;
    bool m_IsCancel = false;
};

class CShowInGameMenuAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CShowInGameMenuAction, CActionLogic)

public:
    CShowInGameMenuAction();
    ~CShowInGameMenuAction() override;
    // False without a project or an in-game menu in its maps.
    bool Execute() override;
    bool ProbeConditions() override { return false; }
    bool ExecuteProbe() override { return false; }
};

} // namespace Kelvo
