// Doubles for the overlay, splash screen, tap indicator and dock tests:
// image and text drawables that keep what they are told, a renderer making
// them beside the scene doubles, a dictionary, and a fixture with all of it
// installed around one map.
#pragma once

#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/MeskServices.h"
#include "graphics/GfxObject.h"
#include "tests/support/Scene2DDoubles.h"

#include <map>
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

class COverlayImage : public CGfxObject, public IGfxImage2D
{
public:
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
    const std::string& GetImageName() override { return m_Image; }
    bool SetImage(const std::string& fileName) override
    {
        m_Image = fileName;
        return true;
    }
    bool SetTexRect(float left, float top, float right, float bottom) override
    {
        m_TexRect = {left, top, right, bottom};
        return true;
    }
    void Update() override {}
    float GetSourceWidth() override { return 0.0f; }
    float GetSourceHeight() override { return 0.0f; }
    bool SetScale(float x, float y) override
    {
        m_Scale = {x, y};
        return true;
    }
    bool PlayAnimation(bool) override { return false; }

    color m_Color;
    int32_t m_BlendMode = -1;
    std::string m_Image;
    STexRect m_TexRect;
    vec2 m_Scale;
};

// A text whose laid-out width and font height a test sets.
class COverlayText : public CGfxObject, public IGfxText2D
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
    const std::string& GetText() override { return m_Text; }
    bool SetText(const std::string& text) override
    {
        m_Text = text;
        ++m_TextSets;
        return true;
    }
    const std::string& GetFontName() override { return m_Font; }
    bool SetFont(const std::string& font) override
    {
        m_Font = font;
        return true;
    }
    float GetTextWidth() override { return m_TextWidth; }
    float GetFontHeight() override { return m_FontHeight; }

    color m_Color;
    std::string m_Text;
    int m_TextSets = 0;
    std::string m_Font;
    float m_TextWidth = 120.0f;
    float m_FontHeight = 24.0f;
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

// Texts by id; an unknown id answers itself.
class CDictionaryDouble : public ILocaleSystem
{
public:
    void LoadDictionaryFiles(const std::vector<std::string>&) override {}
    void LoadDictionaries(const std::string&) override {}
    bool GetText(const char* id, std::string& out) override
    {
        auto found = m_Texts.find(id);
        out = found == m_Texts.end() ? id : found->second;
        return found != m_Texts.end();
    }
    std::string Translate(const char* id) override
    {
        std::string out;
        GetText(id, out);
        return out;
    }
    std::string ExpandReferences(const std::string& text) override { return text; }
    bool HasText(const char* id) override { return m_Texts.count(id) != 0; }
    void GetUsedCharacters(std::set<uint32_t>&) override {}
    std::shared_ptr<ILocaleEditor> GetEditor() override { return {}; }
    void SetLocaleFlag(uint32_t) override {}
    uint8_t GetLocaleFlag() override { return 0; }

    std::map<std::string, std::string> m_Texts;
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
    std::shared_ptr<CDictionaryDouble> m_Dictionary = std::make_shared<CDictionaryDouble>();
};

} // namespace Kelvo::test
