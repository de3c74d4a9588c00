// A child object that adds behaviour to the widget it sits under; the base
// adds nothing and lets the editor offer exactly the component classes.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CWidgetComponent : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CWidgetComponent, CHierarchyObject)
};

} // namespace Kelvo
