// What the project asks of a close-up scene when it switches locations and
// re-attaches contents after a map change. The close-up scenes live below the
// project and implement it.
#pragma once

namespace Kelvo {

class IZoomSceneHook
{
public:
    virtual ~IZoomSceneHook() = default;
    // Starts closing the shown content; with onlyPopUps only a pop-up that is
    // not held by its "Force One Scene" property. True when a close started.
    virtual bool CloseOnLeave(bool onlyPopUps) = 0;
    // Takes over the map's free contents, hidden, under the nodes for their kinds.
    virtual void AttachContent() = 0;
    // Hands every content below the scene back to its remembered parent.
    virtual void DetachContent() = 0;
    // "Visible" and "Was Visible".
    virtual bool IsSceneVisible() = 0;
    virtual bool WasVisible() = 0;
};

} // namespace Kelvo
