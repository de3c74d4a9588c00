// The project's display: the window size from the resolution settings, the
// desktop, the switch between window and full screen, the letterbox choice
// and the input mapping.
#include "game/project/Project.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "game/project/DisplayMapping.h"
#include "game/project/interface/IKelvoApp.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/ILowLevelInputSource.h"

#include <cstring>

namespace Kelvo {

namespace {

// Tablets: every one but the iPad has a wide screen.
constexpr int kTabletDeviceClass = 2;

} // namespace

bool CProject::QueryDesktop(SDesktopMetrics& metrics) const
{
    return m_Application && m_Application->GetDesktopMetrics(metrics);
}

bool CProject::IsWideDisplay() const
{
    if (CurrentDeviceClass() == kTabletDeviceClass) {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IDeviceTypeInfo> device = core ? core->GetDeviceTypeInfo() : nullptr;
        return !device || std::strcmp(device->GetName(), "ipad") != 0;
    }
    SDesktopMetrics desktop;
    return QueryDesktop(desktop) && IsWiderThanFourThree(desktop.screenWidth, desktop.screenHeight);
}

bool CProject::IsWidescreenActive() const
{
    return m_WidescreenProject && IsWideDisplay();
}

vec2 CProject::GetNativeResolution() const
{
    return NativeResolutionAt(m_NativeResolution);
}

float CProject::GetNativeWidth() const
{
    return NativeWidthFor(IsWidescreenActive(), m_NativeResolution);
}

vec2 CProject::GetNativeSize() const
{
    if (!m_FullScreen) {
        std::shared_ptr<IInput> input = CurrentInput();
        if (std::shared_ptr<ILowLevelInputSource> source = input ? input->GetLowLevelInputSource() : nullptr)
            return source->GetClientSize();
    }
    return {GetNativeWidth(), kNativeHeight};
}

float CProject::GetAspectRatio() const
{
    if (!IsWidescreenActive())
        return 1.3333334f;
    const vec2 native = GetNativeResolution();
    return native.x / native.y;
}

void CProject::ApplyResolutionSettings()
{
    m_WindowWidth = static_cast<int>(GetNativeWidth());
    m_WindowHeight = static_cast<int>(kNativeHeight);
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr)
        config->GetBool("DISABLE_FULLSCREEN", m_FullScreenDisabled);
    UpdateDesktopSize();
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->SetResolution(m_DesktopWidth, m_DesktopHeight, m_WindowWidth, m_WindowHeight);
}

void CProject::UpdateDesktopSize()
{
    SDesktopMetrics desktop;
    // Without a desktop to ask, what is known stays.
    if (!QueryDesktop(desktop))
        return;
    m_DesktopWidth = desktop.screenWidth;
    m_DesktopHeight = desktop.screenHeight;
    uint32_t modeWidth = 0;
    uint32_t modeHeight = 0;
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (renderer && m_DesktopWidth > 0 && m_DesktopHeight > 0 &&
        renderer->FindDisplayMode(static_cast<uint32_t>(m_DesktopWidth), static_cast<uint32_t>(m_DesktopHeight), 0,
                                  modeWidth, modeHeight)) {
        m_DesktopWidth = static_cast<int>(modeWidth);
        m_DesktopHeight = static_cast<int>(modeHeight);
    }
    m_WindowModeAvailable =
        desktop.largestClientWidth >= m_WindowWidth && desktop.largestClientHeight >= m_WindowHeight;
}

void CProject::SetFullScreen(bool wanted)
{
    if (m_FullScreenDisabled)
        return;
    // A desktop that had no room for the window keeps the game full screen.
    const bool target = !m_WindowModeAvailable || wanted;
    UpdateDesktopSize();
    if (!target && !m_WindowModeAvailable)
        return;
    if (m_FullScreen == target)
        return;
    if (m_Application && m_Application->RequestFullscreenToggle())
        return;
    OnFullScreenToggled(ToggleFullScreenMode());
}

bool CProject::ToggleFullScreenMode()
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    return renderer && renderer->SetFullscreen(!m_FullScreen);
}

void CProject::OnFullScreenToggled(bool switched)
{
    if (!switched)
        return;
    m_FullScreen = !m_FullScreen;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
        cursor->PlatformHook();
    UpdateInputMapping();
}

bool CProject::SetAspectCorrection(bool on)
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (!renderer || !renderer->SetKeepAspectRatio(on))
        return false;
    m_AspectCorrection = on;
    UpdateInputMapping();
    return true;
}

void CProject::UpdateInputMapping()
{
    std::shared_ptr<IInput> input = CurrentInput();
    if (!input)
        return;
    const vec2 window{static_cast<float>(m_WindowWidth), static_cast<float>(m_WindowHeight)};
    vec2 screen{static_cast<float>(m_DesktopWidth), static_cast<float>(m_DesktopHeight)};
    if (m_FullScreen) {
        int32_t width = 0;
        int32_t height = 0;
        std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
        if (renderer && renderer->GetScreenSize(width, height))
            screen = {static_cast<float>(width), static_cast<float>(height)};
    }
    ApplyInputMapping(input->GetPositionsTransformer(),
                      ComputeInputMapping(window, m_FullScreen, m_AspectCorrection, screen), window);
}

bool CProject::IsLetterboxNeeded() const
{
    if (!m_FullScreen || m_WindowHeight == 0 || m_DesktopHeight == 0)
        return false;
    return static_cast<float>(m_WindowWidth) / static_cast<float>(m_WindowHeight) !=
           static_cast<float>(m_DesktopWidth) / static_cast<float>(m_DesktopHeight);
}

void CProject::RepaintCapturedFrame()
{
    if (!m_FullScreen)
        return;
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->DrawCapturedBitmap();
}

} // namespace Kelvo
