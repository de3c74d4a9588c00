// The back end that draws nothing. It keeps the whole render-state layer
// working, creates resources that record sizes and formats, and answers
// success to presentation, so the graphics layer runs unchanged without a
// device.
#pragma once

#include "newrenderer/Source/LowLevel/RendererCommon.h"

namespace Kelvo {

class cNullRenderer : public cRendererCommon
{
public:
    ~cNullRenderer() override;

    bool Init(const OsWinData& window, std::uint32_t width, std::uint32_t height) override;
    bool GetDisplayModes(std::vector<SDisplayMode>&) override { return true; }
    bool EnableHalfPixelOffset(bool) override { return true; }
    bool SetDisplayMode(bool, std::uint32_t, std::uint32_t) override { return true; }
    bool SetFullscreen(bool) override { return true; }
    bool EnableVSync(bool) override { return true; }
    RendererType GetRendererType() override { return RendererType::Null; }
    bool IsFullscreen() override { return false; }
    void Clear(bool, bool) override {}
    bool BeginScene() override;
    bool EndScene() override;
    void RenderIndexed(PrimitiveType, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void RenderIndexed(PrimitiveType, std::uint32_t, std::uint32_t) override {}
    void Render(PrimitiveType, std::uint32_t, std::uint32_t) override {}
    void Render(PrimitiveType) override {}
    std::shared_ptr<IVertexDef> CreateVertexDef(std::uint32_t format) override;
    std::shared_ptr<IVertexBuffer> CreateVertexBuffer(const std::shared_ptr<IVertexDef>& def,
                                                      std::uint32_t count) override;
    std::shared_ptr<IIndexBuffer> CreateIndexBuffer(std::uint32_t count, bool indices32) override;
    std::shared_ptr<IRenderTarget> CreateRenderWindow(const OsWinData& window) override;
    std::shared_ptr<IRenderTarget> CreateRenderTexture(std::uint16_t width, std::uint16_t height,
                                                       const std::string& name) override;
    std::shared_ptr<ITexture> LoadTexture(const std::string& fileName) override;
    // Refused without pixels: the null back end has no empty textures.
    std::shared_ptr<ITexture> CreateTexture(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels,
                                            std::uint32_t format) override;
    bool RenderToBitmap(std::uint32_t, std::uint32_t) override { return false; }
    bool DrawBitmapToWindow() override { return false; }
    void DebugDump() override {}
    // One thread drives the null back end.
    void Lock() override {}
    void Unlock() override {}

    // The main window and current target, once; later calls change nothing.
    virtual void CreateMainRenderWindow(std::uint32_t width, std::uint32_t height);
};

} // namespace Kelvo
