#include "core/hierarchy/UpperClassHooks.h"


namespace Kelvo {

namespace {

struct SHookSlots
{
    std::weak_ptr<IMechanicsSoundsHook> m_MechanicsSounds;
    std::function<void(bool)> m_CommentInterrupter;
    std::weak_ptr<IHierarchyInputHook> m_Input;
};

SHookSlots& Slots()
{
    static SHookSlots s_Slots;
    return s_Slots;
}

} // namespace

void SetMechanicsSounds(const std::weak_ptr<IMechanicsSoundsHook>& sounds)
{
    Slots().m_MechanicsSounds = sounds;
}

std::shared_ptr<IMechanicsSoundsHook> GetMechanicsSounds()
{
    return Slots().m_MechanicsSounds.lock();
}

void SetCommentSoundInterrupter(std::function<void(bool force)> interrupter)
{
    Slots().m_CommentInterrupter = std::move(interrupter);
}

void InterruptCommentSound(bool force)
{
    if (Slots().m_CommentInterrupter)
        Slots().m_CommentInterrupter(force);
}

void SetHierarchyInputHook(const std::weak_ptr<IHierarchyInputHook>& hook)
{
    Slots().m_Input = hook;
}

std::shared_ptr<IHierarchyInputHook> GetHierarchyInputHook()
{
    return Slots().m_Input.lock();
}

} // namespace Kelvo
