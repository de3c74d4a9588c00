// Fires "On level enter" when its map becomes active: on every activation,
// or with "On enter only once" on the first one only, remembered with the
// map's saved state.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CLevelActions : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CLevelActions, CHierarchyObject)

public:
    CLevelActions();
    ~CLevelActions() override;

    void OnHierarchyActivated() override;

    bool IsAlreadyInvoked() const { return m_AlreadyInvoked; }

private:
    bool m_OnEnterOnlyOnce = true;
    bool m_AlreadyInvoked = false;
};

} // namespace Kelvo
