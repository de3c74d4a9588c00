// The game-wide item rule that level designers place in a map: whether an
// item used on an object that does not take it falls back into the
// inventory at once. The settings object whose resources were prepared last
// is the current one.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CItemLogicSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemLogicSettings, CHierarchyObject)

public:
    CItemLogicSettings();
    ~CItemLogicSettings() override;

    // The current settings' "Drop Item On Wrong Move"; false when there are none.
    static bool IsDropItemOnWrongMove();

    // Makes the object the current settings.
    void PreloadResources(bool fromFile) override;
    void Destroy() override;

private:
    bool m_DropItemOnWrongMove = false;
};

} // namespace Kelvo
