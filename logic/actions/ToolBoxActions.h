// Actions that show or hide a tool box, sliding or at once.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "widgets/ToolBox.h"

namespace Kelvo {

// The fields both actions share.
class CToolBoxActionBase : public CActionLogic
{
public:
    reference_ptr<CToolBox> m_Target;
    bool m_Instant = false;
};

class CShowToolBoxAction : public CToolBoxActionBase
{
    KELVO_DECLARE_CLASS(CShowToolBoxAction, CActionLogic)

public:
    // False when "Target ToolBox" does not resolve.
    bool Execute() override;
};

class CHideToolBoxAction : public CToolBoxActionBase
{
    KELVO_DECLARE_CLASS(CHideToolBoxAction, CActionLogic)

public:
    // False when "Target ToolBox" does not resolve.
    bool Execute() override;
};

} // namespace Kelvo
