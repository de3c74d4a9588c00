// Render targets of the null back end: windows and render textures that
// keep their size and answer success without drawing.
#pragma once

#include "newrenderer/Source/LowLevel/Null/NullTexture.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <memory>

namespace Kelvo {

class cNullRenderTarget : public cRenderTarget
{
public:
    // Needs a null renderer and real sizes; the same size answers true at
    // once, another one releases and makes the target again.
    bool Resize(std::uint16_t width, std::uint16_t height) override;
    bool ReadPixels(void*, std::uint32_t) override { return false; }
    bool EnableBackup(bool) override { return true; }
    virtual bool BeginScene() { return true; }
    virtual bool EndScene() { return true; }
    virtual bool FlipBuffer() { return true; }

protected:
    virtual bool CanRemake() { return true; }
    // Makes the target again at the stored size.
    virtual bool Remake() = 0;
};

class cNullRenderWindow : public cNullRenderTarget
{
public:
    void Release() override {}
    ResourceKind GetResourceType() override { return ResourceKind::RenderWindow; }
    std::shared_ptr<ITexture> GetTexture() override { return {}; }
    virtual bool Create();

protected:
    bool Remake() override { return Create(); }
};

class cNullRenderTexture : public cNullRenderTarget
{
public:
    void Release() override;
    ResourceKind GetResourceType() override { return ResourceKind::RenderTexture; }
    std::shared_ptr<ITexture> GetTexture() override { return m_Texture; }
    virtual bool Create(std::uint16_t width, std::uint16_t height, std::shared_ptr<cNullTexture> texture);
    // Makes the texture renderable again at the stored size.
    virtual bool Recreate();

protected:
    bool CanRemake() override { return m_Texture != nullptr; }
    bool Remake() override { return Recreate(); }

private:
    std::shared_ptr<cNullTexture> m_Texture;
};

} // namespace Kelvo
