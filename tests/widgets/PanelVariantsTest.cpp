#include "tests/widgets/PanelTestSupport.h"
#include "widgets/UVPanel.h"
#include "widgets/WidePanel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

using test::CAnimatedDrawable;
using test::CRecordedWideImage;

using UVPanelTest = test::PanelFixture;

std::shared_ptr<CAnimatedDrawable> ImageOf(const CPanel& panel)
{
    return std::dynamic_pointer_cast<CAnimatedDrawable>(panel.GetImage());
}

TEST_F(UVPanelTest, HandsItsRectangleAndTilingToTheImage)
{
    auto panel = Make<CUVPanel>("UV", "CUVPanel");
    ASSERT_NE(panel, nullptr);
    // Set before there is an image: applied when it comes.
    Set(panel, "Coords (Right)", "2");
    Set(panel, "No Texture Clamp", "true");
    Set(panel, "Texture Name", "tile.png");
    std::shared_ptr<CAnimatedDrawable> image = ImageOf(*panel);
    ASSERT_NE(image, nullptr);
    // Twice side by side.
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.0f, 0.0f, 2.0f, 1.0f}));
    EXPECT_TRUE(image->m_Wrapped);

    Set(panel, "No Texture Clamp", "false");
    EXPECT_FALSE(image->m_Wrapped);
    for (const auto& [field, rect] :
         {std::pair{"Coords (Left)", std::array<float, 4>{0.5f, 0.0f, 2.0f, 1.0f}},
          std::pair{"Coords (Top)", std::array<float, 4>{0.5f, 0.5f, 2.0f, 1.0f}},
          std::pair{"Coords (Bottom)", std::array<float, 4>{0.5f, 0.5f, 2.0f, 0.5f}}}) {
        Set(panel, field, "0.5");
        EXPECT_EQ(image->m_TexRect, rect) << field;
    }
    // A load applies them again.
    image->m_TexRect = {};
    image->m_Wrapped = true;
    panel->LoadTexture();
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.5f, 0.5f, 2.0f, 0.5f}));
    EXPECT_FALSE(image->m_Wrapped);
}

TEST_F(UVPanelTest, SubclassesKeepTheirInputInTheEditor)
{
    auto panel = Make<CUVPanel>("UV", "CUVPanel");
    panel->ConfigureEditorFields();
    EXPECT_FALSE(panel->IsNoInput());
}

using WidePanelTest = test::PanelFixture;

TEST_F(WidePanelTest, ShowsItsTextureThroughAWideImage)
{
    auto panel = Make<CWidePanel>("W", "CWidePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(m_Renderer->m_Wide.empty());
    panel->SetWidth(640.0f);
    Set(panel, "Alpha Blend Mode", "2");
    panel->SetTextureName("intro.kelvomovie");
    ASSERT_EQ(m_Renderer->m_Wide.size(), 1u);
    std::shared_ptr<CRecordedWideImage> wide = m_Renderer->m_Wide.front();
    EXPECT_EQ(panel->GetImage(), wide);
    EXPECT_EQ(wide->m_Image, "intro.kelvomovie");
    EXPECT_EQ(wide->m_BlendMode, 2);
    EXPECT_EQ(wide->m_Size, (vec2{640.0f, 100.0f}));

    panel->SetHeight(20.0f);
    EXPECT_EQ(wide->m_Size, (vec2{640.0f, 20.0f}));
    Set(panel, "Alpha Blend Mode", "1");
    EXPECT_EQ(wide->m_BlendMode, 1);
    panel->ResizeToTexture();
    EXPECT_EQ(wide->m_Size, (vec2{300.0f, 40.0f}));

    panel->SetTextureName("");
    EXPECT_EQ(panel->GetImage(), nullptr);
    EXPECT_TRUE(panel->GetGfxObjects().empty());
}

TEST_F(WidePanelTest, TakesNoInputInTheEditorAsAPlainWidePanel)
{
    auto panel = Make<CWidePanel>("W", "CWidePanel");
    panel->ConfigureEditorFields();
    EXPECT_TRUE(panel->IsNoInput());
}

} // namespace
} // namespace Kelvo
