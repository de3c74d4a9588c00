// The script action over a scene scroller: switches its dragging and its
// constant centring, glides it so that a widget (or its own target) comes to
// the centre, and runs "On Finished Actions" once that glide has arrived.
#pragma once

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/Reference.h"
#include "game/chat/scroller/SceneScroller.h"
#include "logic/actions/ActionLogic.h"

#include <cstdint>

namespace Kelvo {

struct SEventCallInfo;

class CSetSceneScrollerAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CSetSceneScrollerAction, CActionLogic)

public:
    // The values of "AutoScrolling".
    enum EAutoScrolling : int32_t
    {
        AUTO_SCROLLING_UNCHANGED = 0,
        AUTO_SCROLLING_ON = 1,
        AUTO_SCROLLING_OFF = 2,
    };

    // Returns at once; the finished actions follow the scroller's arrival.
    bool Execute() override;
    void OnActionEnded(const SEventCallInfo& call);

private:
    reference_ptr<CSceneScroller> m_TargetScroller;
    reference_ptr<CWidget> m_TargetWidget;
    bool m_DisableScrolling = false;
    int32_t m_AutoScrolling = AUTO_SCROLLING_UNCHANGED;
};

} // namespace Kelvo
