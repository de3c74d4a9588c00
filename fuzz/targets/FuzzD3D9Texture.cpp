#include "fuzz/FuzzImages.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzTextures.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Renderer.h"
#include "platform/sys/window/Window.h"
#include "platform/sys/window/WindowBackend.h"

namespace Kelvo::Fuzz {
namespace {

// A Direct3D 9 back end on a headless window, made on first use and kept:
// making a device costs more than a load. It is made again when another
// back end has taken the renderer's place meanwhile, as in the test suite,
// which runs every target in one process.
class CD3D9Back
{
public:
    IRenderer* Get()
    {
        if (m_Renderer && cRendererCommon::GetInstance() == m_Renderer.get())
            return m_Renderer.get();
        m_Renderer.reset();
        if (!m_Window) {
            SelectWindowBackend(WindowBackend::Headless);
            WNDCLASS windowClass{};
            windowClass.lpfnWndProc = &DefWindowProc;
            windowClass.lpszClassName = "KelvoFuzzTextures";
            RegisterClass(&windowClass);
            m_Window = CreateWindowEx(0, "KelvoFuzzTextures", "Fuzz", WS_CAPTION, 0, 0, 64, 48, nullptr, nullptr,
                                      nullptr, nullptr);
        }
        auto renderer = std::dynamic_pointer_cast<cRendererCommon>(CreateD3D9Renderer());
        OsWinData window;
        window.window = m_Window;
        if (m_Window && renderer && renderer->Init(window, 64, 48))
            m_Renderer = renderer;
        return m_Renderer.get();
    }

private:
    HWND m_Window = nullptr;
    std::shared_ptr<cRendererCommon> m_Renderer;
};

} // namespace

// The bytes as a texture file of the Direct3D 9 back end, which reads and
// converts the pixels of engine containers, DDS, PVR and PKM files and of
// any image the image readers decode (JPEG through libjpeg-turbo) into
// device textures.
int FuzzD3D9Texture(const uint8_t* data, size_t size)
{
    if (ClaimsTooManyPixels(data, size))
        return 0;
    // Kept for the process: the device outlives every input.
    static CD3D9Back* back = new CD3D9Back;
    if (IRenderer* renderer = back->Get())
        LoadFuzzTexture(*renderer, data, size);
    return 0;
}

} // namespace Kelvo::Fuzz
