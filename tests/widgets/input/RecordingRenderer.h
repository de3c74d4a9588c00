// A renderer that records what the input and cursor code tell it, with image
// sizes a test sets and 2D image drawables that record their calls.
#pragma once

#include "graphics/interface/IGfxImage.h"
#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxRenderer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {

class CRecordedImage : public IGfxImage
{
public:
    CRecordedImage(uint32_t width, uint32_t height) : m_Width(width), m_Height(height) {}
    uint32_t GetWidth() override { return m_Width; }
    uint32_t GetHeight() override { return m_Height; }

private:
    uint32_t m_Width;
    uint32_t m_Height;
};

// Its visibility is the graphic object's own, which IsVisible answers, and
// is kept in m_Visible too.
class CRecordedDrawable : public CGfxObject, public IGfxImage2D
{
public:
    bool SetVisibleImpl(bool visible) override
    {
        m_Visible = visible;
        return CGfxObject::SetVisibleImpl(visible);
    }
    bool Activate() override { return !std::exchange(m_Active, true); }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    bool SetImage(const std::string& fileName) override
    {
        m_Image = fileName;
        return false;
    }
    void Update() override {}
    float GetSourceWidth() override { return m_SourceWidth; }
    float GetSourceHeight() override { return m_SourceHeight; }
    bool SetScale(float x, float y) override
    {
        m_Scale = {x, y};
        return true;
    }
    bool PlayAnimation(bool loop) override
    {
        m_Playing = loop;
        return true;
    }

    bool m_Visible = true;
    bool m_Active = false;
    bool m_Playing = false;
    int32_t m_BlendMode = 0;
    color m_Color;
    std::string m_Image;
    vec2 m_Scale;
    float m_SourceWidth = 0.0f;
    float m_SourceHeight = 0.0f;
};

// A text drawable that keeps its text, colour and visibility (the graphic
// object's own, kept in m_Visible too).
class CRecordedText : public CGfxObject, public IGfxText2D
{
public:
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return 0; }
    bool SetBlendMode(int32_t) override { return true; }
    bool SetVisibleImpl(bool visible) override
    {
        m_Visible = visible;
        return CGfxObject::SetVisibleImpl(visible);
    }
    const std::string& GetText() override { return m_Text; }
    bool SetText(const std::string& text) override
    {
        m_Text = text;
        ++m_TextSets;
        return true;
    }

    color m_Color;
    bool m_Visible = true;
    std::string m_Text;
    int m_TextSets = 0;
};

// A caption with a measured width and a font height a test sets.
class CMeasuredText : public CRecordedText
{
public:
    float GetTextWidth() override { return m_Width; }
    float GetFontHeight() override { return m_FontHeight; }

    float m_Width = 41.0f;
    float m_FontHeight = 20.0f;
};

class CRecordingRenderer : public IGfxRenderer
{
public:
    struct SLine
    {
        std::string text;
        color colour;
    };

    bool Shutdown() override { return true; }
    bool FreeUnusedResources(bool) override { return true; }
    std::shared_ptr<IGfxImage> GetImage(const std::string& fileName) override
    {
        auto it = m_ImageSizes.find(fileName);
        return it == m_ImageSizes.end() ? nullptr
                                        : std::make_shared<CRecordedImage>(uint32_t(it->second.x), uint32_t(it->second.y));
    }
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CRecordedDrawable>();
        drawable->m_SourceWidth = m_DrawableSize.x;
        drawable->m_SourceHeight = m_DrawableSize.y;
        m_Drawables.push_back(drawable);
        return drawable;
    }
    void DrawDebugText(const std::string& text, const color& colour) override { m_Lines.push_back({text, colour}); }
    void SetBorderObject(std::shared_ptr<IGfxObject> drawable) override { m_Border = drawable; }
    void SetBorderOffset(const vec2& offset) override { m_BorderOffset = offset; }
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    void DrawCapturedBitmap() override {}
    void RequestScreenshot() override {}
    bool SetFullscreen(bool) override { return false; }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& line : m_Lines)
            out.push_back(line.text);
        return out;
    }

    std::map<std::string, vec2> m_ImageSizes;
    vec2 m_DrawableSize{32, 32};
    std::vector<std::shared_ptr<CRecordedDrawable>> m_Drawables;
    std::vector<SLine> m_Lines;
    std::shared_ptr<IGfxObject> m_Border;
    vec2 m_BorderOffset;
};

// Image drawables that also keep their texture corners.
class CCornerDrawable : public CRecordedDrawable
{
public:
    bool SetTexCoords(const vec2& topLeft, const vec2& topRight, const vec2& bottomLeft,
                      const vec2& bottomRight) override
    {
        m_Corners = {topLeft, topRight, bottomLeft, bottomRight};
        return true;
    }
    std::array<vec2, 4> m_Corners{};
};

// Makes corner-keeping image drawables and keeps them.
class CCornerRenderer : public CRecordingRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        auto drawable = std::make_shared<CCornerDrawable>();
        m_Made.push_back(drawable);
        return drawable;
    }
    std::vector<std::shared_ptr<CCornerDrawable>> m_Made;
};

} // namespace Kelvo::test
