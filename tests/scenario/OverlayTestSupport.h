// Doubles for the overlay and splash screen tests: image and text drawables
// that keep what they are told, a renderer making them beside the scene
// doubles, and a fixture with them and a dictionary installed around one map.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "tests/support/Scene2DDoubles.h"
#include "tests/support/TableLocale.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

struct STexRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    bool operator==(const STexRect&) const = default;
};

// An image drawable that also keeps its texture rectangle.
class COverlayImage : public CRecordedDrawable
{
public:
    COverlayImage() { m_BlendMode = -1; }
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_TexRect = {left, top, right, bottom};
        return true;
    }

    STexRect m_TexRect;
};

// A measured text that also keeps its font and counts the texts set.
class COverlayText : public CMeasuredText
{
public:
    COverlayText()
    {
        m_Width = 120.0f;
        m_FontHeight = 24.0f;
    }
    bool SetText(const std::string& text) override
    {
        ++m_TextSets;
        return CMeasuredText::SetText(text);
    }
    bool SetFont(const std::string& font) override
    {
        m_Font = font;
        return true;
    }

    int m_TextSets = 0;
    std::string m_Font;
};

class COverlayRenderer : public CSceneRendererDouble
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        m_Images.push_back(std::make_shared<COverlayImage>());
        return m_Images.back();
    }
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        m_Texts.push_back(std::make_shared<COverlayText>());
        return m_Texts.back();
    }

    std::vector<std::shared_ptr<COverlayImage>> m_Images;
    std::vector<std::shared_ptr<COverlayText>> m_Texts;
};

class OverlayTest : public Scene2DTest
{
protected:
    void SetUp() override
    {
        Scene2DTest::SetUp();
        MeskServices().m_Renderer = m_Overlays;
        MeskServices().m_LocaleSystem = m_Dictionary;
    }
    void TearDown() override
    {
        Scene2DTest::TearDown();
        MeskServices().m_LocaleSystem.reset();
        MeskServices().m_JSONManager.reset();
    }
    // The drawable of the type the object holds, n-th among its own.
    template <class D>
    std::shared_ptr<D> Drawable(const std::shared_ptr<CHierarchyObject2D>& object, size_t n = 0) const
    {
        size_t seen = 0;
        for (const auto& attached : object->GetGfxObjects())
            if (auto typed = std::dynamic_pointer_cast<D>(attached))
                if (seen++ == n)
                    return typed;
        return nullptr;
    }
    // Advances the map in frames of a sixtieth of a second.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1.0e-4f; t += kFrame)
            m_Map->Update(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    std::shared_ptr<COverlayRenderer> m_Overlays = std::make_shared<COverlayRenderer>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
};

} // namespace Kelvo::test
