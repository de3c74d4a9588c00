#include "tests/game/diary/DiaryTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "game/diary/VorlentaMapButton.h"
#include "tests/game/diary/PlayThroughSupport.h"
#include "tests/widgets/TexRectRenderer.h"

namespace Kelvo::test {
namespace {

constexpr float kHoverFrame = 1.0f / 60.0f;

// Drawables that answer whether they are shown from what they were told.
class CShownDrawable : public CTexRectDrawable
{
public:
    bool IsVisible() override { return m_Visible; }
};

class CMapButtonRenderer : public CTexRectRenderer
{
public:
    std::shared_ptr<IGfxImage2D> CreateImage2D() override { return std::make_shared<CShownDrawable>(); }
};

class VorlentaMapButtonTest : public DiaryTest
{
protected:
    void SetUp() override
    {
        DiaryTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Parent = Make<CWidget>("Parent");
        m_MapButton = Make<CVorlentaMapButton>("MapButton", m_Parent);
        SetButtonText("Texture Name (up)", "up.png");
        SetButtonText("Texture Name (over)", "over.png");
        ASSERT_TRUE(m_MapButton->GetOverImage());
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        DiaryTest::TearDown();
    }
    void SetButtonText(const std::string& name, const std::string& value)
    {
        for (const char* group : {"", "Graphics", "Logic"}) {
            if (std::shared_ptr<IProperty> property = m_MapButton->FindProperty(name, group)) {
                EXPECT_TRUE(property->SetText(value)) << name;
                return;
            }
        }
        ADD_FAILURE() << name;
    }
    void Hover(bool on)
    {
        if (on)
            m_MapButton->OnMouseEnter(m_MapButton, {});
        else
            m_MapButton->OnMouseLeave(m_MapButton, {});
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_MapButton->Update(kHoverFrame);
    }
    float OverAlpha() const { return m_MapButton->GetOverImage()->GetColor().a; }
    float Scale() const { return m_MapButton->GetScale().x; }

    std::shared_ptr<CMapButtonRenderer> m_Renderer = std::make_shared<CMapButtonRenderer>();
    std::shared_ptr<CWidget> m_Parent;
    std::shared_ptr<CVorlentaMapButton> m_MapButton;
};

TEST_F(VorlentaMapButtonTest, TheOverImageFadesInAndTheButtonGrowsWithIt)
{
    SetButtonText("Scale (over)", "1.2");
    Frames(1);
    EXPECT_FLOAT_EQ(OverAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Both images stay shown: no image is chosen by state.
    EXPECT_TRUE(m_MapButton->GetUpImage()->IsVisible());
    EXPECT_TRUE(m_MapButton->GetOverImage()->IsVisible());

    Hover(true);
    Frames(9);
    EXPECT_NEAR(OverAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
    Frames(9);
    EXPECT_NEAR(OverAlpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.2f, 1e-4f);
    Frames(5);
    EXPECT_FLOAT_EQ(OverAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(m_MapButton->GetOverPhase(), 1.0f);
    EXPECT_TRUE(m_MapButton->GetUpImage()->IsVisible());

    Hover(false);
    Frames(18);
    EXPECT_NEAR(OverAlpha(), 0.0f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

// The pointer moved by a player through the input queue, over the map's frames.
TEST_F(VorlentaMapButtonTest, ThePlayersPointerFadesTheOverImageInAndOut)
{
    SetButtonText("Scale (over)", "1.2");
    m_MapButton->SetPosition({400.0f, 300.0f});
    m_MapButton->SetWidth(100.0f);
    m_MapButton->SetHeight(50.0f);
    CPlayer player;
    player.Start(m_Map);
    player.Move({450.0f, 325.0f});
    player.Play(0.4f);
    EXPECT_FLOAT_EQ(OverAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    player.Move({50.0f, 50.0f});
    player.Play(0.4f);
    EXPECT_FLOAT_EQ(OverAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    player.Stop();
}

TEST_F(VorlentaMapButtonTest, LeavingHalfWayReversesFromTheCurrentPhase)
{
    SetButtonText("Scale (over)", "0.8");
    Hover(true);
    Frames(9);
    Hover(false);
    Frames(3);
    EXPECT_NEAR(m_MapButton->GetOverPhase(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.0f - 0.2f / 3.0f, 1e-4f);
    Frames(6);
    EXPECT_NEAR(m_MapButton->GetOverPhase(), 0.0f, 1e-5f);
}

TEST_F(VorlentaMapButtonTest, AHalfTransparentParentHalvesTheOverImage)
{
    m_Parent->SetForceColor(true);
    m_Parent->SetAlpha(0.5f);
    m_MapButton->ApplyColorToGfxObjects();
    Hover(true);
    Frames(20);
    EXPECT_NEAR(OverAlpha(), 0.5f, 1e-4f);
    // Colour edits keep the faded alpha.
    SetButtonText("Image Color", "1:1:1:1");
    EXPECT_NEAR(OverAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(m_MapButton->GetUpImage()->GetColor().a, 0.5f, 1e-4f);
}

TEST_F(VorlentaMapButtonTest, AFadeTimeOfZeroSwitchesAtOnce)
{
    SetButtonText("Fade time", "0");
    SetButtonText("Scale (over)", "1.5");
    Hover(true);
    Frames(1);
    EXPECT_FLOAT_EQ(OverAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Hover(false);
    Frames(1);
    EXPECT_FLOAT_EQ(OverAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(VorlentaMapButtonTest, ImagesFollowTheButtonsVisibilityAndNoStateChoosesOne)
{
    m_MapButton->SetVisible(false);
    EXPECT_FALSE(m_MapButton->GetUpImage()->IsVisible());
    EXPECT_FALSE(m_MapButton->GetOverImage()->IsVisible());
    m_MapButton->SetVisible(true);
    EXPECT_TRUE(m_MapButton->GetUpImage()->IsVisible());
    EXPECT_TRUE(m_MapButton->GetOverImage()->IsVisible());

    // An image hidden by someone else is not brought back by a new texture or a press.
    m_MapButton->GetOverImage()->SetVisible(false);
    SetButtonText("Texture Name (down)", "down.png");
    m_MapButton->OnMouseButtonDown(1);
    m_MapButton->SelectStateTexture();
    EXPECT_FALSE(m_MapButton->GetOverImage()->IsVisible());
    EXPECT_TRUE(m_MapButton->GetUpImage()->IsVisible());
    EXPECT_TRUE(m_MapButton->GetDownImage()->IsVisible());
}

} // namespace
} // namespace Kelvo::test
