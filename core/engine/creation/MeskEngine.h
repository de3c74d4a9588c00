// Engine creation and teardown: one call brings the core and every service
// up in a fixed order, one call takes them down in another fixed order. Both
// run under one process-wide lock; a second creation returns the first core.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

class IDeviceTypeInfo;
class IHost;
class IMesk;

// What the application passes to CreateMeskEngine. Texts are zero-terminated;
// a null text and a number below 0 mean "not given".
struct SMeskEngineRecord
{
    // Kept for IMesk::GetHost and handed to the renderer.
    IHost* m_Host = nullptr;
    // Base name of the configuration file; null takes the program's own name.
    const char* m_ConfigFileName = nullptr;
    // The device description to run as; null takes "windows".
    const char* m_DeviceName = nullptr;
    // A build whose resources set configures the load information.
    const char* m_BuildName = nullptr;
    // 0 decide from the device and screen, 1 low resources, anything else not.
    int32_t m_LowResourcesMode = 0;
    // Written to "CURRENT_LANGUAGE".
    const char* m_Language = nullptr;
    // Used for the low-resources decision only when both are above 0.
    float m_ScreenWidth = -1.0f;
    float m_ScreenHeight = -1.0f;
    const char* m_ModuleText = nullptr;
    // Written to the configuration key of the same name.
    int32_t m_UseSave = -1;
    int32_t m_NoMusic = -1;
    int32_t m_NoSound = -1;
    int32_t m_FakeDE = -1;
    int32_t m_UseAtlas = -1;
    // Non-zero: the output's DPI comes from the device description.
    int32_t m_DeviceEmulation = 0;
    // Written to "RendererType".
    const char* m_RendererType = nullptr;
    // Written to "FileSystem.RootPaths".
    const char* m_RootPaths = nullptr;
};

// The core, or null when a required package is missing (the start-up failure
// text then holds "no_packs"); what a failed creation made is taken down again.
// Creation installs nothing: services come from the makers the subsystems
// installed before, and a slot left empty leaves its service empty.
IMesk* CreateMeskEngine(const SMeskEngineRecord& record);
// Stores the result through out as well.
IMesk* CreateMeskEngineInto(IMesk** out, const SMeskEngineRecord& record);
// Without a core only the platform layer's host pointer is cleared. The game
// variables outlive it.
void DestroyMeskEngine();
void ShutdownMeskEngine();

// Called first by the teardown, in the order added; a callback added while
// they run is called in the same teardown.
void AddShutdownCallback(void (*callback)());

void SetStartupFailureText(const std::string& text);
std::string GetStartupFailureText();

// The low-resources decision for the record's mode: mode 0 compares the
// screen size (the given one, else the device's first display mode) with the
// device's "LowResourcesResolution".
bool DecideLowResources(int32_t mode, const IDeviceTypeInfo* device, float screenWidth, float screenHeight);
// The renderer kind of a "RendererType" text, ASCII case ignored: 3 for a
// missing, empty or unknown name.
int32_t GetRendererKind(const std::string& rendererType);

} // namespace Kelvo
