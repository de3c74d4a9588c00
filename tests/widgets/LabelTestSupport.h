// Doubles for the label tests: a font whose characters are all 10 pixels
// wide (newlines 0), text drawables measured with it, a renderer that makes
// them and serves the fonts by name, and a fixture that makes
// labels in a map.
#pragma once

#include "core/base/Utf8.h"
#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "graphics/interface/IGfxFont.h"
#include "tests/support/TableLocale.h"
#include "tests/widgets/FieldText.h"
#include "tests/widgets/input/RecordingRenderer.h"
#include "widgets/BaseLabel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CFixedFont : public IGfxFont
{
public:
    float Advance(uint32_t code) const { return code == '\n' ? 0.0f : m_Advance; }

    std::int32_t GetSize() override { return 20; }
    std::int32_t GetGenerationSize() override { return 20; }
    std::int32_t GetAscent() override { return m_Ascent; }
    std::int32_t GetDescent() override { return m_Descent; }
    std::int32_t GetLineSpacing() override { return m_LineSpacing; }
    std::int32_t GetHeight() override { return m_Ascent - m_Descent; }
    std::int32_t GetMetricA() override { return m_Ascent; }
    std::int32_t GetMetricB() override { return m_Descent; }
    std::int32_t GetMetricSpan() override { return m_Ascent - m_Descent; }
    bool HasShadow() override { return false; }
    const vec2& GetShadowOffset() override { return m_Shadow; }
    const color& GetShadowColor() override { return m_ShadowColour; }
    void GetCharAdvances(const std::string& text, std::int32_t count, float* positions, float* advances) override
    {
        const char* at = text.data();
        const char* end = at + text.size();
        float pen = 0.0f;
        for (std::int32_t i = 0; i < count; ++i) {
            const float advance = at < end ? Advance(Utf8DecodeNext(at, end)) : 0.0f;
            if (positions)
                positions[i] = pen;
            if (advances)
                advances[i] = advance;
            pen += advance;
        }
    }
    float GetTextWidth(const std::string& text, float*, float*) override
    {
        return MeasureText(Utf8Length(text), text, nullptr, nullptr);
    }
    float MeasureText(std::int32_t count, const std::string& text, float*, float*) override
    {
        const char* at = text.data();
        const char* end = at + text.size();
        float width = 0.0f;
        for (std::int32_t i = 0; i < count && at < end; ++i)
            width += Advance(Utf8DecodeNext(at, end));
        return width;
    }
    void Reload() override {}

    float m_Advance = 10.0f;
    std::int32_t m_Ascent = 16;
    std::int32_t m_Descent = -4;
    std::int32_t m_LineSpacing = 20;

private:
    vec2 m_Shadow;
    color m_ShadowColour;
};

// One line of a label; its width is the font's measure of its text.
class CLineDrawable : public CRecordedText
{
public:
    explicit CLineDrawable(std::map<std::string, std::shared_ptr<CFixedFont>>& fonts) : m_Fonts(fonts) {}

    const std::string& GetFontName() override { return m_FontName; }
    bool SetFont(const std::string& name) override
    {
        m_FontName = name;
        return true;
    }
    std::shared_ptr<IGfxFont> GetFont() override
    {
        auto found = m_Fonts.find(m_FontName);
        return found == m_Fonts.end() ? nullptr : found->second;
    }
    float GetTextWidth() override
    {
        std::shared_ptr<IGfxFont> font = GetFont();
        return font ? font->GetTextWidth(m_Text, nullptr, nullptr) : 0.0f;
    }
    bool SetTextFlag(bool on) override
    {
        m_Snapped = on;
        return true;
    }
    bool GetTextFlag() override { return m_Snapped; }
    bool SetRenderOrder(int32_t order) override
    {
        m_Order = order;
        return true;
    }

    float X() { return GetTransform().m[3][0]; }
    float Y() { return GetTransform().m[3][1]; }

    std::map<std::string, std::shared_ptr<CFixedFont>>& m_Fonts;
    bool m_Snapped = true;
    int32_t m_Order = -1;
    std::string m_FontName;
};

class CLabelRenderer : public CRecordingRenderer
{
public:
    CLabelRenderer() { m_Fonts["Default"] = std::make_shared<CFixedFont>(); }

    std::shared_ptr<IGfxFont> GetFont(const std::string& name) override
    {
        auto found = m_Fonts.find(name);
        return found == m_Fonts.end() ? nullptr : found->second;
    }
    std::shared_ptr<IGfxText2D> CreateText2D() override
    {
        if (m_RefuseTexts)
            return nullptr;
        m_Texts.push_back(std::make_shared<CLineDrawable>(m_Fonts));
        return m_Texts.back();
    }
    std::shared_ptr<IGfxImage2D> CreateImage2D() override
    {
        return m_RefuseImages ? nullptr : CRecordingRenderer::CreateImage2D();
    }

    std::map<std::string, std::shared_ptr<CFixedFont>> m_Fonts;
    std::vector<std::shared_ptr<CLineDrawable>> m_Texts;
    bool m_RefuseTexts = false;
    bool m_RefuseImages = false;
};

class LabelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_LocaleSystem = m_Dictionary;
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_LocaleSystem.reset();
        MeskServices().m_Renderer.reset();
        SetMeskInstance(nullptr);
    }

    template <class T = CBaseLabel>
    std::shared_ptr<T> Make(const std::string& className, float width = 100.0f)
    {
        auto label = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx("L", className, nullptr));
        EXPECT_NE(label, nullptr) << className;
        if (label)
            label->SetWidth(width);
        return label;
    }
    static void SetField(CBaseLabel& label, const std::string& name, const std::string& text)
    {
        SetFieldText(label, name, text);
    }
    static CLineDrawable& Line(CBaseLabel& label, size_t k)
    {
        return dynamic_cast<CLineDrawable&>(*label.GetLines().at(k));
    }
    static std::vector<std::string> Texts(CBaseLabel& label)
    {
        label.Update(0.0f);
        std::vector<std::string> texts;
        for (size_t k = 0; k < label.GetLines().size(); ++k)
            texts.push_back(Line(label, k).m_Text);
        return texts;
    }
    static std::vector<float> Xs(CBaseLabel& label)
    {
        label.Update(0.0f);
        std::vector<float> xs;
        for (size_t k = 0; k < label.GetLines().size(); ++k)
            xs.push_back(Line(label, k).X());
        return xs;
    }
    static std::vector<float> Ys(CBaseLabel& label)
    {
        label.Update(0.0f);
        std::vector<float> ys;
        for (size_t k = 0; k < label.GetLines().size(); ++k)
            ys.push_back(Line(label, k).Y());
        return ys;
    }
    CFixedFont& Font() { return *m_Renderer->m_Fonts["Default"]; }

    CMesk m_Core;
    std::shared_ptr<CLabelRenderer> m_Renderer = std::make_shared<CLabelRenderer>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

// A fixture holding one label of the class, made in a map with the width.
template <class T, float Width = 100.0f>
class LabelOf : public LabelFixture
{
protected:
    void SetUp() override
    {
        LabelFixture::SetUp();
        m_Label = Make<T>(T::GetStaticTypeInfo()->GetName(), Width);
        ASSERT_NE(m_Label, nullptr);
    }
    std::shared_ptr<T> m_Label;
};

} // namespace Kelvo::test
