// The common base of everything that stands on a timeline: keys and
// timeline actions.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

class CActionKey : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CActionKey, CHierarchyObject)

public:
    virtual bool IsAction() const { return false; }
    virtual bool IsKey() const { return false; }
    // Seconds; -1 where the class has no such time.
    virtual float GetDuration() const { return -1.0f; }
    virtual float GetTimeOffset() const { return -1.0f; }
    virtual void SetDuration(float) {}
    virtual void SetTimeOffset(float) {}
};

} // namespace Kelvo
