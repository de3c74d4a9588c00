#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Module.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9Texture.h"
#include "newrenderer/Source/LowLevel/MatrixBuilders.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/Direct3D9.h"
#include "platform/sys/d3d9/Surface.h"
#include "platform/sys/d3d9/SwapChain.h"
#include "platform/sys/window/InputState.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {

namespace {

using CreateFunction = IDirect3D9* (*)(UINT);

// A fresh Direct3D object through the loaded module, or null.
IDirect3D9* CreateFromModule()
{
    HMODULE module = GetD3D9Module();
    if (!module)
        return nullptr;
    auto create = reinterpret_cast<CreateFunction>(GetProcAddress(module, "Direct3DCreate9"));
    return create ? create(D3D_SDK_VERSION) : nullptr;
}

const char* DeviceErrorName(HRESULT result)
{
    switch (result) {
    case D3DERR_DEVICELOST: return "D3DERR_DEVICELOST";
    case D3DERR_OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DERR_NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    default: return "Unknown";
    }
}

const char* YesNo(bool value)
{
    return value ? "Yes" : "No";
}

std::uint64_t ModeKey(const SD3D9DisplayMode& mode)
{
    return (std::uint64_t(2048 - mode.refresh) << 32) + (std::uint64_t(mode.width) << 16) + mode.height;
}

} // namespace

cD3D9BaseRenderer::cD3D9BaseRenderer()
{
    m_Material.Diffuse = {1, 1, 1, 1};
    m_Material.Ambient = {1, 1, 1, 1};
}

cD3D9BaseRenderer::~cD3D9BaseRenderer()
{
    if (m_Device)
        ReleaseDevice();
}

bool cD3D9BaseRenderer::CreateD3D()
{
    if (m_D3D)
        return true;
    HMODULE module = GetD3D9Module();
    if (!module) {
        D3D9Log(3, "Failed to load d3d9.dll module.");
        return false;
    }
    auto create = reinterpret_cast<CreateFunction>(GetProcAddress(module, "Direct3DCreate9"));
    if (!create) {
        D3D9Log(3, "Failed to import \"Direct3DCreate9\" from d3d9.dll module.");
        FreeD3D9Module();
        return false;
    }
    m_D3D = create(D3D_SDK_VERSION);
    if (!m_D3D) {
        FreeD3D9Module();
        return false;
    }
    return true;
}

bool cD3D9BaseRenderer::Init(const OsWinData& window, std::uint32_t width, std::uint32_t height)
{
    if (!window.window)
        return false;
    m_Window = static_cast<HWND>(window.window);
    SetFocus(m_Window);
    if (!CreateD3D())
        return false;

    m_D3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &m_Caps);
    D3DADAPTER_IDENTIFIER9 identifier{};
    m_D3D->GetAdapterIdentifier(0, 0, &identifier);
    m_VSyncSupported = (m_Caps.PresentationIntervals & D3DPRESENT_INTERVAL_ONE) != 0;
    m_NonPow2Supported = (m_Caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL)) == 0;
    m_MaxTextureSize = std::min(m_Caps.MaxTextureWidth, m_Caps.MaxTextureHeight);
    // The state arrays have eight stages, whatever the device offers.
    m_StageCount = static_cast<std::int32_t>(std::min<DWORD>(m_Caps.MaxSimultaneousTextures, SRenderState::kStages));
    m_RenderTargetCount = m_Caps.NumSimultaneousRTs;
    m_HardwareTnL = (m_Caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
    m_LowResCursor = (m_Caps.CursorCaps & D3DCURSORCAPS_LOWRES) != 0;
    m_ColorCursor = (m_Caps.CursorCaps & D3DCURSORCAPS_COLOR) != 0;
    m_VertexColorSupported = true;
    m_StageColorSupport = (m_Caps.PrimitiveMiscCaps & D3DPMISCCAPS_PERSTAGECONSTANT) != 0;
    LogCapabilities();

    m_PresentParams = WindowedPresentParams(m_Window, width, height);
    m_PresentParams.EnableAutoDepthStencil = m_DepthBuffer;
    m_PresentParams.PresentationInterval = m_VSyncSupported ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    m_State.vsyncEnabled = m_VSyncSupported;

    DWORD flags = 0;
    UINT adapter = 0;
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    SelectDeviceInitMode(flags, adapter, type);
    if (CreateDevice(flags, adapter, type)) {
        m_AdapterIndex = adapter;
    } else {
        if (CreateDevice(D3DCREATE_SOFTWARE_VERTEXPROCESSING, 0, D3DDEVTYPE_HAL)) {
            D3D9Log(3, "Failed to create hardware device - using software instead (HAL)");
        } else if (CreateDevice(D3DCREATE_SOFTWARE_VERTEXPROCESSING, 0, D3DDEVTYPE_REF)) {
            D3D9Log(3, "Failed to create hardware device - using software instead (REF)");
        } else {
            m_D3D->Release();
            m_D3D = nullptr;
            FreeD3D9Module();
            D3D9Log(3, "Failed to create device ");
            return false;
        }
        m_AdapterIndex = 0;
    }

    D3D9Log(1, "Device created !");
    m_Device->SetRenderState(D3DRS_COLORVERTEX, 1);
    m_DeviceReady = true;
    SetInstance(this);
    m_AdapterState = 0;

    D3DADAPTER_IDENTIFIER9 used{};
    m_D3D->GetAdapterIdentifier(m_AdapterIndex, 0, &used);
    m_AdapterDeviceName.assign(used.DeviceName, strnlen(used.DeviceName, sizeof(used.DeviceName)));
    m_AdapterMonitor = m_D3D->GetAdapterMonitor(m_AdapterIndex);

    InitDeviceState();
    CheckDisplayModes();

    matrix4 projection;
    BuildPerspectiveProjection(projection, 45.0f, height ? float(width) / float(height) : 1.0f, 0.001f, 1000.0f);
    SetProjTransform(projection);
    SetDefaultView();
    SetWorldTransform(matrix4());

    CreateDefaultWindow();
    DoEnableAlphaBlend(true);
    DoEnableZBuffer(false);

    m_DevViewport = {0, 0, width, height, 0.0f, 1.0f};
    m_State.viewport[0] = 0;
    m_State.viewport[1] = 0;
    m_State.viewport[2] = static_cast<std::int32_t>(width);
    m_State.viewport[3] = static_cast<std::int32_t>(height);

    DoSetMinFilter(0, TextureFilter::Linear);
    DoSetMagFilter(0, TextureFilter::Linear);
    CheckDXCall(m_Device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR), "cD3D9BaseRenderer::Init", __LINE__,
        kD3D9BaseFile);
    D3DMATERIAL9 ambientOnly{};
    ambientOnly.Ambient = {1, 1, 1, 1};
    m_Device->SetMaterial(&ambientOnly);
    m_Device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);

    LogAdapter(m_AdapterIndex);

    m_Stats.deviceStatsValid = 0;
    // The device layer offers no resource-manager query, so the statistics
    // of the device stay unfilled.
    m_ResourceQuery = false;
    D3D9Log(1, "Resource query %s", m_ResourceQuery ? "created" : "can't be created");

    D3D9Log(1, "Available display modes : ");
    for (const SD3D9DisplayMode& mode : m_DisplayModes)
        D3D9Log(1, "  %dx%d @%d", mode.width, mode.height, mode.refresh);
    return true;
}

void cD3D9BaseRenderer::LogCapabilities()
{
    D3D9Log(1, "Direct3D 9 Info:");
    D3D9Log(1, "  Vsync support:      %s", YesNo(m_VSyncSupported));
    D3D9Log(1, "  NPOT support:       %s", YesNo(m_NonPow2Supported));
    D3D9Log(1, "  Stage color support:%s", YesNo(m_StageColorSupport));
    D3D9Log(1, "  Max texture width:  %d", int(m_Caps.MaxTextureWidth));
    D3D9Log(1, "  Max texture height: %d", int(m_Caps.MaxTextureHeight));
    D3D9Log(1, "  Max multitexture:   %d", int(m_Caps.MaxSimultaneousTextures));
    D3D9Log(1, "  Max render targets: %d", int(m_Caps.NumSimultaneousRTs));
    D3D9Log(1, "  Hardware T&L:       %s", YesNo(m_HardwareTnL));
    D3D9Log(1, "  Vertex color:       %s", YesNo(m_VertexColorSupported));
}

void cD3D9BaseRenderer::LogAdapter(UINT adapter)
{
    D3DADAPTER_IDENTIFIER9 id{};
    m_D3D->GetAdapterIdentifier(adapter, 0, &id);
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(id.DriverVersion) >> 32);
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(id.DriverVersion));
    D3D9Log(1, "Direct3D 9 Adapter info:");
    D3D9Log(1, "  Display:            %.32s", id.DeviceName);
    D3D9Log(1, "  Device:             %.512s", id.Description);
    D3D9Log(1, "  Driver:             %.512s", id.Driver);
    D3D9Log(1, "  Version:            %d.%d.%d.%d", int(high >> 16), int(high & 0xFFFF), int(low >> 16),
        int(low & 0xFFFF));
    D3D9Log(1, "  Vendor ID:          0x%04x", unsigned(id.VendorId));
    D3D9Log(1, "  Device ID:          0x%04x", unsigned(id.DeviceId));
    D3D9Log(1, "  SubSys ID:          0x%04x", unsigned(id.SubSysId));
    D3D9Log(1, "  Revision ID:        0x%04x", unsigned(id.Revision));
}

void cD3D9BaseRenderer::SelectDeviceInitMode(DWORD& flags, UINT& adapter, D3DDEVTYPE& type)
{
    if (m_HardwareTnL) {
        flags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    } else {
        flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        D3D9Log(1, "Driver does'n support hardware T&L - using software mode");
    }
    flags |= D3DCREATE_MULTITHREADED;
    adapter = 0;
    type = D3DDEVTYPE_HAL;
}

bool cD3D9BaseRenderer::CreateDevice(DWORD flags, UINT adapter, D3DDEVTYPE type)
{
    D3D9Log(1, "CreateDevice with %08X , %d , %dx%d , Format 0x%08X , %08X", unsigned(flags), int(adapter),
        int(m_PresentParams.BackBufferWidth), int(m_PresentParams.BackBufferHeight),
        unsigned(m_PresentParams.BackBufferFormat), unsigned(type));
    const HRESULT result = m_D3D->CreateDevice(adapter, type, m_Window, flags, &m_PresentParams, &m_Device);
    if (Failed(result)) {
        m_Device = nullptr;
        D3D9Log(3, "    Error : %s", DeviceErrorName(result));
        return false;
    }
    return true;
}

void cD3D9BaseRenderer::CheckDisplayModes()
{
    IDirect3D9* d3d = CreateFromModule();
    if (!d3d) {
        D3D9Log(3, "CheckDisplayModes failed: can't create additional D3D");
        return;
    }
    m_DisplayModes.clear();
    EnumDisplayModes(d3d, m_AdapterIndex, m_DisplayModes);
    d3d->Release();
}

void cD3D9BaseRenderer::EnumDisplayModes(IDirect3D9* d3d, UINT adapter, std::vector<SD3D9DisplayMode>& list)
{
    const UINT count = d3d->GetAdapterModeCount(adapter, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode{};
        if (Failed(d3d->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, i, &mode)))
            continue;
        const SD3D9DisplayMode record{static_cast<std::uint16_t>(mode.Width), static_cast<std::uint16_t>(mode.Height),
            static_cast<std::uint16_t>(mode.RefreshRate)};
        const std::uint64_t key = ModeKey(record);
        auto place = std::find_if(list.begin(), list.end(),
            [key](const SD3D9DisplayMode& entry) { return ModeKey(entry) >= key; });
        list.insert(place, record);
    }
}

bool cD3D9BaseRenderer::GetDisplayModes(std::vector<SDisplayMode>& modes)
{
    IDirect3D9* d3d = CreateFromModule();
    if (!d3d)
        return false;
    const UINT adapters = d3d->GetAdapterCount();
    for (UINT adapter = 0; adapter < adapters; ++adapter) {
        std::vector<SD3D9DisplayMode> list;
        EnumDisplayModes(d3d, adapter, list);
        for (const SD3D9DisplayMode& mode : list) {
            SDisplayMode entry;
            entry.width = mode.width;
            entry.height = mode.height;
            entry.adapter = static_cast<std::uint16_t>(adapter);
            entry.refresh = mode.refresh;
            modes.push_back(entry);
        }
    }
    d3d->Release();
    return true;
}

void cD3D9BaseRenderer::FindFullscreenMode(std::uint32_t& width, std::uint32_t& height) const
{
    for (auto mode = m_DisplayModes.rbegin(); mode != m_DisplayModes.rend(); ++mode) {
        if (mode->width <= width && mode->height <= height && mode->refresh == 60) {
            width = mode->width;
            height = mode->height;
            return;
        }
    }
}

bool cD3D9BaseRenderer::SetDisplayMode(bool fullscreen, std::uint32_t width, std::uint32_t height)
{
    if ((m_PresentParams.Windowed != 0) == !fullscreen)
        return IsFullscreen();
    CheckDisplayModes();
    if (fullscreen)
        FindFullscreenMode(width, height);
    const BOOL wasWindowed = m_PresentParams.Windowed;
    m_PresentParams.Windowed = fullscreen ? 0 : 1;
    m_PresentParams.BackBufferWidth = width;
    m_PresentParams.BackBufferHeight = height;
    if (!ChangePresentPars())
        m_PresentParams.Windowed = wasWindowed;
    m_Fullscreen = !m_PresentParams.Windowed;
    return !wasWindowed;
}

bool cD3D9BaseRenderer::SetFullscreen(bool fullscreen)
{
    return SetDisplayMode(fullscreen, m_PresentParams.BackBufferWidth, m_PresentParams.BackBufferHeight);
}

bool cD3D9BaseRenderer::ResizeBackBuffer(std::uint32_t width, std::uint32_t height)
{
    if (width == m_PresentParams.BackBufferWidth && height == m_PresentParams.BackBufferHeight)
        return true;
    if (IsFullscreen())
        FindFullscreenMode(width, height);
    m_PresentParams.BackBufferWidth = width;
    m_PresentParams.BackBufferHeight = height;
    return m_DeviceReady ? ChangePresentPars() : false;
}

bool cD3D9BaseRenderer::EnableVSync(bool enable)
{
    if (!m_VSyncSupported)
        return false;
    const bool previous = m_State.vsyncEnabled;
    m_State.vsyncEnabled = enable;
    m_PresentParams.PresentationInterval = enable ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    ChangePresentPars();
    return previous;
}

bool cD3D9BaseRenderer::BeginScene()
{
    Lock();
    HRESULT result = D3DERR_DEVICELOST;
    int attempts = 0;
    while (m_Device) {
        if (IsRecreateNeeded())
            break;
        result = m_Device->TestCooperativeLevel();
        if (result == D3D_OK)
            break;
        if (result == D3DERR_DEVICENOTRESET) {
            ChangePresentPars();
            if (++attempts < 5)
                continue;
            break;
        }
        D3D9Log(0, "Device is lost");
        m_DeviceReady = false;
        m_SceneInProgress = false;
        FreeD3DData(true);
        ValidateAdapter();
        Unlock();
        return true;
    }
    m_DeviceReady = result == D3D_OK;
    if (!m_DeviceReady) {
        Unlock();
        return false;
    }
    if (m_ReloadPending)
        ReloadResources();
    if (m_Device && !m_SceneInProgress) {
        if (m_CurrentTarget != m_BoundTarget)
            DoSetRenderTarget(m_CurrentTarget);
        auto* target = dynamic_cast<cD3D9RenderTarget*>(m_BoundTarget.get());
        m_SceneInProgress = target && target->BeginScene();
        if (m_SceneInProgress) {
            ++m_FrameCounter;
            m_Stats.deviceStatsValid = 0;
            m_Stats.texturesUsed = {};
            m_Stats.vertexBuffersUsed = {};
            m_Stats.indexBuffersUsed = {};
            return true;
        }
    }
    Unlock();
    return false;
}

bool cD3D9BaseRenderer::EndScene()
{
    if (!m_Device || !m_SceneInProgress)
        return false;
    auto* target = dynamic_cast<cD3D9RenderTarget*>(m_BoundTarget.get());
    if (!target || !target->EndScene()) {
        // A failed close leaves no scene open, so the next frame can begin.
        m_SceneInProgress = false;
        Unlock();
        return false;
    }
    target->FlipBuffer();
    m_SceneInProgress = false;
    Unlock();
    if ((GetAsyncKeyState('T') & 0x8000) && (GetAsyncKeyState(VK_CONTROL) & 0x8000))
        DebugDump();
    return true;
}

bool cD3D9BaseRenderer::KeepPicture()
{
    if (!m_Device)
        return false;
    IDirect3DSwapChain9* chain = nullptr;
    if (Failed(m_Device->GetSwapChain(0, &chain)) || !chain)
        return false;
    const HRESULT result = chain->Present(nullptr, nullptr, nullptr, nullptr, D3DPRESENT_DONOTFLIP);
    chain->Release();
    return Succeeded(result);
}

bool cD3D9BaseRenderer::ChangePresentPars()
{
    if (!m_Device)
        return false;
    FreeD3DData(true);
    D3D9Log(0, "Performing device reset ...");
    m_DeviceReady = CheckDXCall(m_Device->Reset(&m_PresentParams), "cD3D9BaseRenderer::ChangePresentPars", __LINE__,
        kD3D9BaseFile);
    if (!m_DeviceReady) {
        D3D9Log(0, "Device reset failed");
        m_ReloadPending = true;
        ValidateAdapter();
        return false;
    }
    ReloadResources();
    m_AdapterState = 0;
    m_RecreateNeeded = false;
    return true;
}

void cD3D9BaseRenderer::FreeD3DData(bool lostOnly)
{
    Lock();
    Unlock();
    D3D9Log(0, "FreeD3DData");
    DoSetRenderTarget(m_MainWindow);
    DoSetVertexBuffer({});
    DoSetIndexBuffer({});
    if (m_MainWindow)
        m_MainWindow->Release();
    if (m_MemorySurface) {
        m_MemorySurface->Release();
        m_MemorySurface = nullptr;
    }
    m_ResourceQuery = false;
    m_DevVertexDef.reset();
    m_DevVertexBuffer.reset();
    m_DevIndexBuffer.reset();
    for (std::int32_t stage = 0; stage < m_StageCount; ++stage)
        DoSetTexture(static_cast<std::uint8_t>(stage), {});
    for (const auto& resource : LiveResources())
        if (!lostOnly || !resource->IsDynamic())
            resource->Release();
}

void cD3D9BaseRenderer::ReloadResources()
{
    if (!m_DeviceReady)
        return;
    Lock();
    Unlock();
    D3D9Log(0, "Recreating resources ...");
    CreateDefaultWindow();
    if (auto callback = m_Callback.lock())
        callback->OnRendererEvent(1);
    RestoreRenderState();
    // A reset to a smaller back buffer (leaving full screen) leaves the kept
    // viewport outside it; the device's own reset covers the whole buffer.
    const DWORD width = m_PresentParams.BackBufferWidth;
    const DWORD height = m_PresentParams.BackBufferHeight;
    if (std::uint64_t(m_DevViewport.X) + m_DevViewport.Width > width ||
        std::uint64_t(m_DevViewport.Y) + m_DevViewport.Height > height) {
        m_DevViewport.X = 0;
        m_DevViewport.Y = 0;
        m_DevViewport.Width = width;
        m_DevViewport.Height = height;
    }
    CheckDXCall(m_Device->SetViewport(&m_DevViewport), "cD3D9BaseRenderer::ReloadResources", __LINE__, kD3D9BaseFile);
    DoSetProjTransform(m_State.projection);
    DoSetViewTransform(m_State.view);
    DoSetWorldTransform(m_State.world);
    for (const auto& resource : LiveResources()) {
        if (resource->GetResourceType() == ResourceKind::RenderWindow) {
            if (auto* window = dynamic_cast<cD3D9RenderWindow*>(resource.get()))
                window->Recreate();
        } else if (resource->GetResourceType() == ResourceKind::RenderTexture) {
            if (auto* texture = dynamic_cast<cD3D9RenderTexture*>(resource.get()))
                texture->Recreate();
        }
    }
    m_ReloadPending = false;
}

void cD3D9BaseRenderer::CreateDefaultWindow()
{
    if (auto* main = dynamic_cast<cD3D9RenderWindow*>(m_MainWindow.get())) {
        main->Create(m_PresentParams.BackBufferWidth, m_PresentParams.BackBufferHeight);
        return;
    }
    auto window = std::make_shared<cD3D9RenderWindow>(m_Window);
    window->SetDefaultWindow(true);
    m_MainWindow = window;
    m_BoundTarget = window;
    m_CurrentTarget = window;
    window->Create(m_PresentParams.BackBufferWidth, m_PresentParams.BackBufferHeight);
}

std::uint32_t cD3D9BaseRenderer::ValidateAdapter()
{
    if (m_AdapterState == 1)
        return 1;
    IDirect3D9* d3d = CreateFromModule();
    if (!d3d)
        return 2;
    const UINT count = d3d->GetAdapterCount();
    std::string currentName;
    HMONITOR currentMonitor = nullptr;
    if (m_AdapterIndex < count) {
        D3DADAPTER_IDENTIFIER9 id{};
        d3d->GetAdapterIdentifier(m_AdapterIndex, 0, &id);
        currentName.assign(id.DeviceName, strnlen(id.DeviceName, sizeof(id.DeviceName)));
        currentMonitor = m_D3D ? m_D3D->GetAdapterMonitor(m_AdapterIndex) : nullptr;
        m_AdapterState = currentName == m_AdapterDeviceName && currentMonitor == m_AdapterMonitor ? 0 : 1;
    } else {
        m_AdapterState = count == 0 ? 2 : 1;
    }
    d3d->Release();
    if (m_AdapterState != 0) {
        D3D9Log(3, "Video adapter isn't valid anymore !");
        D3D9Log(3, "    Cur Adapters count %d", int(count));
        D3D9Log(3, "    Old Adapter : %d - %s ( 0x%08X )", int(m_AdapterIndex), m_AdapterDeviceName.c_str(),
            unsigned(reinterpret_cast<std::uintptr_t>(m_AdapterMonitor)));
        if (m_AdapterIndex < count)
            D3D9Log(3, "    Cur Adapter : %d - %s ( 0x%08X )", int(m_AdapterIndex),
                currentName.empty() ? "<NO NAME>" : currentName.c_str(),
                unsigned(reinterpret_cast<std::uintptr_t>(currentMonitor)));
        if (count == 0)
            D3D9Log(3, "There is no available video adapters");
    }
    m_RecreateNeeded = m_AdapterState == 1;
    return m_AdapterState;
}

IDirect3DSurface9* cD3D9BaseRenderer::GetMemorySurface(D3DFORMAT format, std::uint32_t width, std::uint32_t height)
{
    Lock();
    Unlock();
    if (m_MemorySurface) {
        D3DSURFACE_DESC desc{};
        m_MemorySurface->GetDesc(&desc);
        if (desc.Format == format && desc.Width == width && desc.Height == height)
            return m_MemorySurface;
        m_MemorySurface->Release();
        m_MemorySurface = nullptr;
    }
    if (m_Device) {
        D3D9Log(1, "Creating new mem surface");
        if (Failed(m_Device->CreateOffscreenPlainSurface(width, height, format, D3DPOOL_SYSTEMMEM, &m_MemorySurface,
                nullptr)))
            m_MemorySurface = nullptr;
    }
    return m_MemorySurface;
}

void cD3D9BaseRenderer::ReleaseDevice()
{
    Lock();
    Unlock();
    FreeD3DData(false);
    m_ResourceQuery = false;
    if (m_BoundTarget)
        m_BoundTarget->Release();
    m_BoundTarget.reset();
    cRendererCommon::Shutdown();
    m_Device->Release();
    m_Device = nullptr;
    m_DeviceReady = false;
    m_SceneInProgress = false;
    if (m_D3D)
        m_D3D->Release();
    m_D3D = nullptr;
    FreeD3D9Module();
}

bool cD3D9BaseRenderer::Shutdown()
{
    if (m_Device)
        ReleaseDevice();
    else
        cRendererCommon::Shutdown();
    return true;
}

std::shared_ptr<ITexture> cD3D9BaseRenderer::LoadTexture(const std::string& fileName)
{
    if (auto live = std::dynamic_pointer_cast<ITexture>(FindResourceByName(fileName)))
        return live;
    std::shared_ptr<ITexture> texture = TakeFromTextureCache(fileName);
    if (!texture) {
        std::shared_ptr<cD3D9Texture> loaded(new cD3D9Texture, ReleaseCachedTexture);
        loaded->SetName(fileName);
        if (!loaded->LoadFromFile(fileName))
            return {};
        loaded->SetCacheable(true);
        texture = loaded;
    }
    RegisterResource(texture, fileName);
    return texture;
}

std::shared_ptr<ITexture> cD3D9BaseRenderer::CreateTexture(std::uint16_t width, std::uint16_t height,
                                                          const std::uint32_t* pixels, std::uint32_t format)
{
    std::shared_ptr<cD3D9Texture> texture(new cD3D9Texture, ReleaseCachedTexture);
    if (!texture->Create(width, height, pixels, format))
        return {};
    texture->SetName(MakeDynamicName());
    RegisterResource(texture, texture->GetName());
    return texture;
}

std::shared_ptr<ITexture> cD3D9BaseRenderer::CreateBackupTexture(std::uint16_t width, std::uint16_t height)
{
    std::shared_ptr<cD3D9Texture> texture(new cD3D9Texture, ReleaseCachedTexture);
    if (!texture->Create(width, height, nullptr))
        return {};
    texture->SetName(MakeDynamicName());
    RegisterResource(texture, texture->GetName());
    return texture;
}

std::shared_ptr<IRenderTarget> cD3D9BaseRenderer::CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                                     const std::string& name)
{
    if (FindResourceByName(name))
        return {};
    std::shared_ptr<cD3D9RenderTexture> target(new cD3D9RenderTexture, DeleteRendererResource);
    std::shared_ptr<cD3D9Texture> texture(new cD3D9Texture, ReleaseCachedTexture);
    texture->SetName(name.empty() ? MakeDynamicName() : name);
    if (!target->Create(width, height, texture))
        return {};
    RegisterResource(target, {});
    RegisterResource(texture, texture->GetName());
    return target;
}

} // namespace Kelvo
