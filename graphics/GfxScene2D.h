// The scene every part of the engine creates: its objects join the frame's
// main render queue, or the overlay queue drawn after it.
#pragma once

#include "graphics/GfxScene.h"
#include "graphics/interface/IGfxScene2D.h"

namespace Kelvo {

class CGfxRenderQueue;

class CGfxScene2D : public CGfxScene, public IGfxScene2D
{
public:
    // True: the main queue, which skips objects under the frame's minimum
    // key. False: the overlay queue, which never skips them.
    bool IsMainQueue() const { return m_MainQueue; }
    void SetMainQueue(bool mainQueue) { m_MainQueue = mainQueue; }

    // This scene's objects, then each child 2D scene's, depth first; children
    // that died are dropped from the child list on the way.
    virtual void CollectObjectsRecursive(CGfxRenderQueue& queue);
    // The living objects the queue admits, in insertion order (sorting is the
    // frame's); child scenes are left alone.
    virtual void CollectObjects(CGfxRenderQueue& queue);

private:
    bool m_MainQueue = true;
};

} // namespace Kelvo
