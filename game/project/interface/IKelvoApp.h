// What the game project may ask of the application that runs it.
#pragma once

namespace Kelvo {

class IKelvoApp
{
public:
    virtual ~IKelvoApp() = default;

    // Asks for a switch between window and full screen after the current
    // frame; false when the application cannot do it (the project then
    // switches the renderer itself).
    virtual bool RequestFullscreenToggle() { return false; }
    // Called by the cut-scene widget when a cut-scene starts and ends.
    virtual void Hook2() {}
    virtual void Hook3() {}
};

} // namespace Kelvo
