#include "graphics/GfxImage.h"

#include "graphics/GfxImageServices.h"
#include "graphics/GfxLowLevelAccess.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"
#include "newrenderer/Source/TextureFiles/PvrReader.h"
#include "resources/images/ImageReaders.h"
#include "resources/interface/IMeskAtlasManager.h"

#include <algorithm>

namespace Kelvo {
namespace {

// Pixels per metre at 100 dots per inch (100 / 0.0254), the density the
// game's layout sizes are drawn for.
constexpr double kLayoutPixelsPerMetre = 3937.0078125;

uint32_t AtLeastZero(int value)
{
    return static_cast<uint32_t>(std::max(value, 0));
}

uint32_t AtLayoutDensity(uint32_t pixels, uint32_t perMetre)
{
    return static_cast<uint32_t>(pixels * kLayoutPixelsPerMetre / perMetre + 0.5);
}

float Fraction(uint32_t part, uint32_t whole)
{
    // A texture of no size shows the whole rectangle rather than dividing by 0.
    return whole == 0 ? 1.0f : static_cast<float>(part) / static_cast<float>(whole);
}

} // namespace

CGfxImage::~CGfxImage() = default;

std::shared_ptr<CGfxImage> CGfxImage::CreatePlaceholder()
{
    auto image = std::make_shared<CGfxImage>();
    image->SetOwnerReference(image);
    image->SetDynamic(true);
    image->SetHasContent(false);
    return image;
}

std::shared_ptr<CGfxImage> CGfxImage::CreateWithTexture(const std::shared_ptr<ITexture>& texture, uint32_t width,
                                                        uint32_t height)
{
    auto image = std::make_shared<CGfxImage>();
    image->SetOwnerReference(image);
    if (!image->SetTexture(texture, width, height))
        return nullptr;
    return image;
}

void CGfxImage::MapTexCoords(vec2& out, const vec2& in)
{
    const float w = m_TexRect.right - m_TexRect.left;
    const float h = m_TexRect.bottom - m_TexRect.top;
    if (m_Rotated) {
        out.x = m_TexRect.left + (1.0f - in.y) * w;
        out.y = m_TexRect.top + h * in.x;
    } else {
        out.x = m_TexRect.left + w * in.x;
        out.y = m_TexRect.top + h * in.y;
    }
}

void CGfxImage::MapTexCoordsArray(vec2* points, uint32_t count)
{
    for (uint32_t i = 0; points && i < count; ++i)
        MapTexCoords(points[i], vec2(points[i]));
}

void CGfxImage::Release()
{
    m_Texture.reset();
    m_AlphaTexture.reset();
}

void CGfxImage::Load()
{
    if (m_ExternalTexture || m_Name.empty())
        return;
    const std::shared_ptr<IRenderer> renderer = GetGfxLowLevelRenderer();
    if (!renderer)
        return;
    m_Texture = renderer->LoadTexture(m_Name);
    if (m_Texture && m_HasAlphaCompanion)
        m_AlphaTexture = renderer->LoadTexture(GetAlphaName());
    if (m_Texture && !m_InAtlas)
        FitRectToTexture();
}

void CGfxImage::Unload()
{
    if (m_ExternalTexture)
        return;
    m_Texture.reset();
    m_AlphaTexture.reset();
}

bool CGfxImage::ReadInfo(const std::string& name)
{
    if (name.empty())
        return false;
    m_Name = name;
    const std::shared_ptr<IMeskAtlasManager> atlas = GetImageAtlasManager();
    AtlasRect rect{};
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
    // The name is both the key and where the atlas page's name arrives.
    if (atlas && atlas->FindEntry(m_Name, m_Name, rect, m_Rotated, pixelWidth, pixelHeight, width, height)) {
        m_InAtlas = true;
        m_TexRect = {rect[0], rect[1], rect[2], rect[3]};
        m_PixelWidth = AtLeastZero(pixelWidth);
        m_PixelHeight = AtLeastZero(pixelHeight);
        m_Width = AtLeastZero(width);
        m_Height = AtLeastZero(height);
        m_HasAlphaCompanion = CGfxFileSystem::FileExists(GetAlphaName());
        return true;
    }
    if (!CGfxFileSystem::FileExists(m_Name))
        return false;
    m_InAtlas = false;
    m_Width = m_Height = m_PixelWidth = m_PixelHeight = 0;
    ReadFileHeader();
    return m_PixelWidth != 0 && m_PixelHeight != 0;
}

bool CGfxImage::ReadFileHeader()
{
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(m_Name, true);
    if (!stream)
        return false;
    uint32_t width = 0, height = 0, densityX = 0, densityY = 0;
    bool known = ProbeKvtfHeader(stream, width, height) || ProbePvrHeader(stream, width, height) ||
                 ProbePkmHeader(stream, width, height);
    if (!known) {
        stream->Seek(0);
        // DDS files load as textures on both back ends, but the image
        // library's header query does not know them.
        known = ProbeDdsHeader(*stream, width, height) ||
                QueryImageSize(stream->GetBuffer(), stream->GetSize(), width, height, densityX, densityY);
    }
    if (!known)
        return false;
    m_Width = m_PixelWidth = width;
    m_Height = m_PixelHeight = height;
    if (densityX != 0 && densityY != 0) {
        m_Width = AtLayoutDensity(m_PixelWidth, densityX);
        m_Height = AtLayoutDensity(m_PixelHeight, densityY);
    }
    m_HasAlphaCompanion = CGfxFileSystem::FileExists(GetAlphaName());
    return true;
}

std::shared_ptr<ITexture> CGfxImage::GetTexture() const
{
    return m_Texture ? m_Texture : GetImagePlaceholderTexture();
}

std::string CGfxImage::MakeAlphaName(const std::string& name)
{
    std::string alphaName = name;
    const std::size_t dot = alphaName.rfind('.');
    alphaName.insert(dot == std::string::npos ? alphaName.size() : dot, "_alpha");
    return alphaName;
}

bool CGfxImage::SetTexture(const std::shared_ptr<ITexture>& texture, uint32_t width, uint32_t height)
{
    m_Width = m_PixelWidth = width;
    m_Height = m_PixelHeight = height;
    m_ExternalTexture = true;
    m_InAtlas = false;
    m_Texture = texture;
    if (!m_Texture)
        return false;
    SetHasContent(true);
    FitRectToTexture();
    return true;
}

bool CGfxImage::AttachRenderTexture(const std::shared_ptr<IRenderTarget>& renderTexture)
{
    if (!renderTexture)
        return false;
    m_ExternalTexture = true;
    m_InAtlas = false;
    m_Width = m_PixelWidth = renderTexture->GetWidth();
    m_Height = m_PixelHeight = renderTexture->GetHeight();
    m_Texture = renderTexture->GetTexture();
    if (!m_Texture)
        return false;
    SetHasContent(true);
    FitRectToTexture();
    return true;
}

bool CGfxImage::ResetContent()
{
    m_ExternalTexture = false;
    m_InAtlas = false;
    m_Width = m_Height = m_PixelWidth = m_PixelHeight = 0;
    m_Texture.reset();
    SetHasContent(false);
    m_TexRect = SRect{};
    return true;
}

void CGfxImage::FitRectToTexture()
{
    m_TexRect.left = 0.0f;
    m_TexRect.top = 0.0f;
    m_TexRect.right = Fraction(m_PixelWidth, m_Texture->GetWidth());
    m_TexRect.bottom = Fraction(m_PixelHeight, m_Texture->GetHeight());
}

void BindImageStages(IRenderer& renderer, const CGfxImage* image)
{
    // Stage arguments 4 to 7 read the texture, as 1 does.
    constexpr auto kMaskTexture = static_cast<StageArg>(4);
    if (image && image->GetAlphaTexture()) {
        renderer.EnableStage(1, true);
        renderer.SetTexture(1, image->GetAlphaTexture());
        renderer.SetAlphaArg(1, 0, kMaskTexture);
        renderer.SetAlphaArg(1, 1, StageArg::Current);
        renderer.SetAlphaOp(1, StageOp::Modulate);
        renderer.SetColorArg(1, 0, StageArg::Current);
        renderer.SetColorOp(1, StageOp::SelectArg1);
    }
    renderer.SetTexture(0, image ? image->GetTexture() : nullptr);
}

} // namespace Kelvo
