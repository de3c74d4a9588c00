// An image resource: one named picture, either a rectangle of an atlas page
// or a file of its own, sized without loading pixels. Its texture exists only
// while a user handle does. Placeholders made by the image manager take a
// texture handed in later (made in memory, or a render texture's).
#pragma once

#include "graphics/GfxResource.h"
#include "graphics/interface/IGfxImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ITexture;
class IRenderTarget;
class IRenderer;

class CGfxImage : public CGfxResource, public IGfxImage
{
public:
    struct SRect
    {
        float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
        bool operator==(const SRect&) const = default;
    };

    CGfxImage() = default;
    ~CGfxImage() override;

    // A placeholder: dynamic, no content, no name, size 0.
    static std::shared_ptr<CGfxImage> CreatePlaceholder();
    // An unnamed image around a texture made in memory; empty when the
    // texture is empty.
    static std::shared_ptr<CGfxImage> CreateWithTexture(const std::shared_ptr<ITexture>& texture, uint32_t width,
                                                        uint32_t height);

    uint32_t GetWidth() override { return m_Width; }
    uint32_t GetHeight() override { return m_Height; }
    uint32_t GetOriginalWidth() override { return m_PixelWidth; }
    uint32_t GetOriginalHeight() override { return m_PixelHeight; }
    void MapTexCoords(vec2& out, const vec2& in) override;
    bool IsRotated() override { return m_Rotated; }

    void Release() override;
    void Load() override;
    void Unload() override;
    void Refresh() override {}

    // Sizes the image from an atlas entry or the file's header; true when a
    // size is known.
    bool ReadInfo(const std::string& name);
    // The facade's placeholder texture while the image has none.
    std::shared_ptr<ITexture> GetTexture() const;
    std::shared_ptr<ITexture> GetAlphaTexture() const { return m_AlphaTexture; }
    void MapTexCoordsArray(vec2* points, uint32_t count);
    bool IsReady() const { return m_Texture != nullptr; }
    // The name with "_alpha" before its last '.', or appended without one.
    std::string GetAlphaName() const { return MakeAlphaName(m_Name); }
    static std::string MakeAlphaName(const std::string& name);
    bool SetTexture(const std::shared_ptr<ITexture>& texture, uint32_t width, uint32_t height);
    bool AttachRenderTexture(const std::shared_ptr<IRenderTarget>& renderTexture);
    bool ResetContent();

    const std::string& GetName() const { return m_Name; }
    bool IsInAtlas() const { return m_InAtlas; }
    bool HasAlphaCompanion() const { return m_HasAlphaCompanion; }
    bool IsExternalTexture() const { return m_ExternalTexture; }
    const SRect& GetTexRect() const { return m_TexRect; }

private:
    bool ReadFileHeader();
    // Shows only the picture's part of a texture the back end padded.
    void FitRectToTexture();

    bool m_ExternalTexture = false;
    bool m_InAtlas = false;
    bool m_Rotated = false;
    bool m_HasAlphaCompanion = false;
    SRect m_TexRect;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_PixelWidth = 0;
    uint32_t m_PixelHeight = 0;
    std::string m_Name;
    std::shared_ptr<ITexture> m_Texture;
    std::shared_ptr<ITexture> m_AlphaTexture;
};

// Binds the image's texture to stage 0 and, when it has an alpha mask, the
// mask to stage 1, which multiplies the alpha by the mask's and passes the
// colour through; without an image no texture is bound. Stage 1 stays on:
// the drawable switches it off when it gives its states back.
void BindImageStages(IRenderer& renderer, const CGfxImage* image);

} // namespace Kelvo
