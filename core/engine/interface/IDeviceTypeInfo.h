// Description of one target device: display modes, platform and named
// properties ("DPI", "DragOffset", "Dictionaries", "LowResourcesResolution",
// the per-scene-type atlas downscale and zoom factors).
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo {

struct SDisplayMode
{
    int width = 0;
    int height = 0;
    // Pixel ratio: 2 on double-density screens.
    float scale = 1.0f;
    // Filled by graphics back ends listing their adapters' modes.
    std::uint16_t adapter = 0;
    std::uint16_t refresh = 0;
};

class IDeviceTypeInfo
{
public:
    virtual ~IDeviceTypeInfo() = default;

    virtual int GetId() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetDisplayName() const = 0;
    // 0 Windows, 1 Mac OS X, 2 iOS, 3 Android, 4 Metro, 5 Phone8.
    virtual int GetPlatform() const = 0;
    // The first mode is the reference size.
    virtual const std::vector<SDisplayMode>& GetDisplayModes() const = 0;
    // A null key does nothing; a null value stores the empty text.
    virtual void SetProperty(const char* key, const char* value) = 0;
    // Null for a null or unknown key.
    virtual const char* GetProperty(const char* key) const = 0;
};

} // namespace Kelvo
