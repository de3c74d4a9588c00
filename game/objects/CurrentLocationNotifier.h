// A button that shows itself only in the map its "Hierarchy" node names: it
// decides each time its parent becomes visible, so a change of the node or
// of the loaded maps counts from the parent's next showing.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Button.h"

namespace Kelvo {

class CCurrentLocationNotifier : public CButton
{
    KELVO_DECLARE_CLASS(CCurrentLocationNotifier, CButton)

public:
    CCurrentLocationNotifier();
    ~CCurrentLocationNotifier() override;

    // Visible exactly when the node's map is the button's own; unchanged when
    // the node does not resolve or names no map that can be had.
    void RefreshVisibility();

    void Update(float seconds) override;

private:
    reference_ptr<CHierarchyObject> m_Hierarchy;
    bool m_ParentWasVisible = false;
};

} // namespace Kelvo
