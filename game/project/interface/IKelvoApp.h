// What the game project may ask of the application that runs it.
#pragma once

namespace Kelvo {

// The desktop as the host's window sees it.
struct SDesktopMetrics
{
    int screenWidth = 0;
    int screenHeight = 0;
    // The largest client area the work area holds beside the window's frame.
    int largestClientWidth = 0;
    int largestClientHeight = 0;
};

class IKelvoApp
{
public:
    virtual ~IKelvoApp() = default;

    // Asks for a switch between window and full screen after the current
    // frame; false when the application cannot do it (the project then
    // switches the renderer itself).
    virtual bool RequestFullscreenToggle() { return false; }
    // False when the host knows no desktop.
    virtual bool GetDesktopMetrics(SDesktopMetrics&) { return false; }
    // Asks the window to close; the program then ends as on a normal close.
    virtual void RequestClose() {}
    // The game cannot go on with its data (a start-up map that did not load
    // whole): the program ends and then tells the player the data is corrupted.
    virtual void EndForDamagedData() {}
    // Called by the cut-scene widget when a cut-scene starts and ends.
    virtual void Hook2() {}
    virtual void Hook3() {}
};

} // namespace Kelvo
