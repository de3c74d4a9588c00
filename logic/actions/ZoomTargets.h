// What the close-up and sudden-zoom actions need of the close-up contents,
// the close-up switchers and the sudden zooms. Those classes live on higher
// floors and implement these interfaces; the actions find them by their
// registered names (given at each interface) and call through them.
#pragma once

namespace Kelvo {

// "CZoomContent"
class IZoomExpiry
{
public:
    virtual ~IZoomExpiry() = default;
    // One less on the expiry counter; at 0 the content hides and fires "OnExpired".
    virtual void DecExpiredCounter() = 0;
    // Fires "OnExpired" when the counter stands at 1, so a probe pass sees
    // what the next decrement would trigger.
    virtual void FireExpiredIfLast() = 0;
    // The expiry counter has reached 0.
    virtual bool IsExpired() = 0;
};

// "CZoomSwitcher"
class IZoomContentOpener
{
public:
    virtual ~IZoomContentOpener() = default;
    // Opens the switcher's close-up unless it is shown already.
    virtual void OpenZoomContent() = 0;
};

// "CSuddenZoom"
class ISuddenZoomStarter
{
public:
    virtual ~ISuddenZoomStarter() = default;
    // False when it runs already or cannot start.
    virtual bool Start() = 0;
};

} // namespace Kelvo
