#include "scenario/NonWideScene2D.h"
#include "scenario/TextOverlay.h"
#include "scenario/TextureOverlay.h"
#include "tests/scenario/OverlayTestSupport.h"
#include "tests/support/ReflectedCalls.h"

#include "core/reflection/FunctionDef.h"
#include "core/reflection/Property.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::test {
namespace {

std::string FieldText(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    std::shared_ptr<IProperty> property = object->FindProperty(name, "");
    return property ? property->GetText() : "<none>";
}

using Kelvo::Test::CallByName;

class TextOverlayTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        m_Dictionary->m_Texts = {{"GREETING", "Hello"}, {"FAREWELL", "Goodbye"}};
        m_Scene = Make<CNonWideScene2D>("Scene");
        m_Overlay = Make<CTextOverlay>("Text", m_Scene);
        m_Text = Drawable<COverlayText>(m_Overlay);
        ASSERT_TRUE(m_Text);
    }

    std::shared_ptr<CNonWideScene2D> m_Scene;
    std::shared_ptr<CTextOverlay> m_Overlay;
    std::shared_ptr<COverlayText> m_Text;
};

TEST_F(TextOverlayTest, FieldsAndTheirDefaults)
{
    EXPECT_EQ(FieldText(m_Overlay, "Space Width"), "1");
    EXPECT_EQ(FieldText(m_Overlay, "Font Name"), "Default");
    EXPECT_EQ(FieldText(m_Overlay, "Caption"), "");
    EXPECT_TRUE(m_Overlay->FindProperty("Font Name", "")->IsFontName());
    EXPECT_TRUE(m_Overlay->FindProperty("Caption", "")->IsString14());
    // One drawable, shown nothing until the fields are applied at load.
    EXPECT_EQ(m_Overlay->GetGfxObjects().size(), 1u);
    EXPECT_EQ(m_Text->m_Text, "");
}

TEST_F(TextOverlayTest, LoadingShowsTheLocalisedCaptionInItsFontAndSize)
{
    SetField(m_Overlay, "Caption", "GREETING");
    SetField(m_Overlay, "Color", "1:0.5:0.25:0.5");
    m_Overlay->OnLoad();
    EXPECT_EQ(m_Text->m_Text, "Hello");
    EXPECT_EQ(m_Text->m_Font, "Default");
    EXPECT_FLOAT_EQ(m_Overlay->GetWidth(), 120.0f);
    EXPECT_FLOAT_EQ(m_Overlay->GetHeight(), 24.0f);
    EXPECT_EQ(m_Text->m_Color, (color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_TRUE(m_Text->m_Visible);
    // A key the dictionary lacks shows as itself.
    SetField(m_Overlay, "Caption", "NO_SUCH_KEY");
    EXPECT_EQ(m_Text->m_Text, "NO_SUCH_KEY");
}

TEST_F(TextOverlayTest, ItsSizeFollowsTheTextAtTheNextFrame)
{
    m_Overlay->OnLoad();
    SetField(m_Overlay, "Width", "300");
    SetField(m_Overlay, "Height", "90");
    EXPECT_FLOAT_EQ(m_Overlay->GetWidth(), 300.0f);
    m_Map->Update(0.02f);
    EXPECT_FLOAT_EQ(m_Overlay->GetWidth(), 120.0f);
    EXPECT_FLOAT_EQ(m_Overlay->GetHeight(), 24.0f);
    // A longer text gives a wider overlay, without any field being set.
    m_Text->m_Width = 250.0f;
    m_Map->Update(0.02f);
    EXPECT_FLOAT_EQ(m_Overlay->GetWidth(), 250.0f);
}

TEST_F(TextOverlayTest, EachFieldChangeReachesTheDrawable)
{
    m_Overlay->OnLoad();
    SetField(m_Overlay, "Caption", "FAREWELL");
    EXPECT_EQ(m_Text->m_Text, "Goodbye");
    SetField(m_Overlay, "Font Name", "Title");
    EXPECT_EQ(m_Text->m_Font, "Title");
    SetField(m_Overlay, "Color", "0:1:0:1");
    EXPECT_EQ(m_Text->m_Color, (color{0, 1, 0, 1}));
    // "Space Width" is stored and shown only.
    const int textSets = m_Text->m_TextSets;
    SetField(m_Overlay, "Space Width", "3");
    EXPECT_EQ(FieldText(m_Overlay, "Space Width"), "3");
    EXPECT_EQ(m_Text->m_TextSets, textSets);
    EXPECT_EQ(m_Text->m_Text, "Goodbye");
    EXPECT_EQ(m_Text->m_Font, "Title");
    EXPECT_EQ(m_Text->m_Color, (color{0, 1, 0, 1}));
}

TEST_F(TextOverlayTest, RefreshingTheAppearanceLooksTheCaptionUpAgain)
{
    SetField(m_Overlay, "Caption", "GREETING");
    m_Overlay->OnLoad();
    m_Dictionary->m_Texts["GREETING"] = "Hallo";
    EXPECT_EQ(m_Text->m_Text, "Hello");
    m_Overlay->RefreshAppearance();
    EXPECT_EQ(m_Text->m_Text, "Hallo");
}

TEST_F(TextOverlayTest, ItFollowsItsParentsVisibilityAndColour)
{
    auto parent = Make<CHierarchyObject2D>("Parent", m_Scene);
    auto overlay = Make<CTextOverlay>("Child", parent);
    std::shared_ptr<COverlayText> text = Drawable<COverlayText>(overlay);
    ASSERT_TRUE(text);
    overlay->OnLoad();
    parent->Hide();
    EXPECT_FALSE(text->m_Visible);
    parent->ShowDirect();
    EXPECT_TRUE(text->m_Visible);
    SetField(parent, "Force Color", "true");
    SetField(parent, "Color", "1:1:1:0.5");
    m_Map->Update(0.02f);
    EXPECT_FLOAT_EQ(text->m_Color.a, 0.5f);
}

TEST_F(TextOverlayTest, DestroyingTheOverlayDropsItsDrawable)
{
    m_Overlay->Destroy();
    EXPECT_EQ(m_Overlay->GetTextDrawable(), nullptr);
    // Nothing is done without it.
    m_Overlay->OnLoad();
    m_Overlay->RefreshAppearance();
    m_Overlay->Update(0.02f);
}

class TextureOverlayTest : public OverlayTest
{
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        m_Scene = Make<CNonWideScene2D>("Scene");
        m_Overlay = MakeOverlay("Texture");
        m_Image = Drawable<COverlayImage>(m_Overlay);
        ASSERT_TRUE(m_Image);
    }
    std::shared_ptr<CTextureOverlay> MakeOverlay(const std::string& name)
    {
        auto overlay = Make<CTextureOverlay>(name, m_Scene);
        SetField(overlay, "Width", "200");
        SetField(overlay, "Height", "100");
        SetField(overlay, "Texture Name", "door.png");
        overlay->OnLoad();
        return overlay;
    }

    std::shared_ptr<CNonWideScene2D> m_Scene;
    std::shared_ptr<CTextureOverlay> m_Overlay;
    std::shared_ptr<COverlayImage> m_Image;
};

TEST_F(TextureOverlayTest, FieldsAndTheirDefaults)
{
    auto fresh = Make<CTextureOverlay>("Fresh", m_Scene);
    const std::pair<const char*, const char*> defaults[] = {
        {"Texture Name", ""},       {"Alpha Blend Mode", "0"},  {"Color texture", ""}, {"Coords (Top)", "0"},
        {"Coords (Bottom)", "1"},   {"Coords (Left)", "0"},     {"Coords (Right)", "1"},
    };
    for (const auto& [name, text] : defaults)
        EXPECT_EQ(FieldText(fresh, name), text) << name;
    EXPECT_TRUE(fresh->FindProperty("Texture Name", "")->IsFileName());
    EXPECT_TRUE(fresh->FindProperty("Color texture", "")->IsFileName());
    // Made in code, it shows the whole texture.
    fresh->OnLoad();
    std::shared_ptr<COverlayImage> image = Drawable<COverlayImage>(fresh);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->m_TexRect, (STexRect{0, 0, 1, 1}));
}

TEST_F(TextureOverlayTest, LoadingAppliesEveryField)
{
    EXPECT_EQ(m_Image->m_Scale, (vec2{200, 100}));
    EXPECT_EQ(m_Image->m_Image, "door.png");
    EXPECT_EQ(m_Image->m_BlendMode, 0);
    EXPECT_EQ(m_Image->m_Color, (color{1, 1, 1, 1}));
    EXPECT_TRUE(m_Image->m_Visible);
}

TEST_F(TextureOverlayTest, EachFieldChangeReachesTheDrawable)
{
    SetField(m_Overlay, "Width", "50");
    EXPECT_EQ(m_Image->m_Scale, (vec2{50, 100}));
    SetField(m_Overlay, "Height", "40");
    EXPECT_EQ(m_Image->m_Scale, (vec2{50, 40}));
    SetField(m_Overlay, "Texture Name", "window.png");
    EXPECT_EQ(m_Image->m_Image, "window.png");
    SetField(m_Overlay, "Alpha Blend Mode", "2");
    EXPECT_EQ(m_Image->m_BlendMode, 2);
    SetField(m_Overlay, "Color", "1:0:0:1");
    EXPECT_EQ(m_Image->m_Color, (color{1, 0, 0, 1}));
    const std::pair<const char*, STexRect> coords[] = {
        {"Coords (Top)", {0, 0.25f, 1, 1}},
        {"Coords (Bottom)", {0, 0.25f, 1, 0.75f}},
        {"Coords (Left)", {0.1f, 0.25f, 1, 0.75f}},
        {"Coords (Right)", {0.1f, 0.25f, 0.9f, 0.75f}},
    };
    const std::pair<const char*, const char*> values[] = {
        {"Coords (Top)", "0.25"}, {"Coords (Bottom)", "0.75"}, {"Coords (Left)", "0.1"}, {"Coords (Right)", "0.9"}};
    for (size_t i = 0; i < std::size(coords); ++i) {
        SetField(m_Overlay, values[i].first, values[i].second);
        EXPECT_EQ(m_Image->m_TexRect, coords[i].second) << coords[i].first;
    }
}

TEST_F(TextureOverlayTest, ALeftCoordinateOfAHalfStretchesTheRightHalfOverTheRectangle)
{
    SetField(m_Overlay, "Coords (Left)", "0.5");
    EXPECT_EQ(m_Image->m_TexRect, (STexRect{0.5f, 0, 1, 1}));
    // The rectangle keeps its size.
    EXPECT_EQ(m_Image->m_Scale, (vec2{200, 100}));
}

TEST_F(TextureOverlayTest, TheColourTextureChangesNothingVisible)
{
    SetField(m_Overlay, "Color texture", "tint.png");
    EXPECT_EQ(FieldText(m_Overlay, "Color texture"), "tint.png");
    EXPECT_EQ(m_Image->m_Image, "door.png");
    EXPECT_EQ(m_Image->m_Color, (color{1, 1, 1, 1}));
    EXPECT_EQ(m_Image->m_TexRect, (STexRect{0, 0, 1, 1}));
    EXPECT_EQ(m_Image->m_BlendMode, 0);
}

TEST_F(TextureOverlayTest, FadeTestAdvancesOnePhaseSharedByAllOverlays)
{
    auto other = MakeOverlay("Other");
    std::shared_ptr<COverlayImage> otherImage = Drawable<COverlayImage>(other);
    const float start = CTextureOverlay::GetFadeTestPhase();
    // Called by name, as a map's wiring calls it.
    ASSERT_TRUE(CallByName(m_Overlay, "FadeTest"));
    ASSERT_TRUE(CallByName(other, "FadeTest"));
    EXPECT_NEAR(CTextureOverlay::GetFadeTestPhase(), start + 0.1f, 1e-5f);
    const float first = std::fabs(std::sin(start + 0.05f));
    const float second = std::fabs(std::sin(start + 0.1f));
    EXPECT_EQ(m_Overlay->GetColor(), (color{first, first, first, first}));
    EXPECT_EQ(other->GetColor(), (color{second, second, second, second}));
    EXPECT_EQ(otherImage->m_Color, (color{second, second, second, second}));
}

TEST_F(TextureOverlayTest, HidingAParentHidesTheImageAndShowingItShowsItAgain)
{
    auto parent = Make<CHierarchyObject2D>("Parent", m_Scene);
    auto overlay = Make<CTextureOverlay>("Child", parent);
    overlay->OnLoad();
    std::shared_ptr<COverlayImage> image = Drawable<COverlayImage>(overlay);
    ASSERT_TRUE(image);
    parent->Hide();
    EXPECT_FALSE(image->m_Visible);
    parent->ShowDirect();
    EXPECT_TRUE(image->m_Visible);
}

} // namespace
} // namespace Kelvo::test
