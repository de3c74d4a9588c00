#include "widgets/Panel.h"

#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/PanelTestSupport.h"
#include "widgets/PanelsInstall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

std::vector<std::string>& WidgetJournal();
std::string TakeWidgetJournal();

// Fades its widget back in, wired to the widget's "OnFadeOutFinished".
class CFadeBack : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CFadeBack, CHierarchyObject)

public:
    void FadeBack()
    {
        if (std::shared_ptr<CWidget> widget = m_Widget.lock())
            widget->FadeIn(1.0f);
    }

    std::weak_ptr<CWidget> m_Widget;
};

KELVO_REGISTER_CLASS(CFadeBack, 0)

bool CFadeBack::DeclareClass(CClassDeclaration<CFadeBack>& c)
{
    c.Function("FadeBack", &CFadeBack::FadeBack);
    return true;
}

namespace {

using test::CAnimatedDrawable;

class PanelTest : public test::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        m_Panel = MakePanel("P");
        ASSERT_NE(m_Panel, nullptr);
    }
    void TearDown() override
    {
        TakeWidgetJournal();
        PanelFixture::TearDown();
    }
    std::shared_ptr<CPanel> MakePanel(const std::string& name) { return Make<CPanel>(name, "CPanel"); }
    using PanelFixture::Set;
    void Set(const std::string& name, const std::string& value) { Set(m_Panel, name, value); }
    std::shared_ptr<CAnimatedDrawable> Drawable() const
    {
        return std::dynamic_pointer_cast<CAnimatedDrawable>(m_Panel->GetImage());
    }
    // Connections journal the four events by name, the lists "action:<list>".
    void NoteEvents()
    {
        for (const char* event : {"OnStart", "OnStop", "OnLoop", "OnEnd"}) {
            auto note = m_Map->CreateObjectEx(event, "CWidgetEventNote", nullptr);
            ASSERT_TRUE(m_Panel->ConnectTrigger(event, note, "Note")) << event;
        }
        for (const char* list : {"OnPlay", "OnEnd", "OnLoop"}) {
            auto holder = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), m_Panel);
            ASSERT_TRUE(holder);
            ASSERT_TRUE(m_Map->CreateObjectEx(list, "CWidgetEventNote", holder));
        }
    }
    void Step(float seconds, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_Panel->Update(seconds);
    }

    std::shared_ptr<CPanel> m_Panel;
};

TEST_F(PanelTest, TheFourClassesJoinTheStartUpListOnce)
{
    InstallPanels();
    InstallPanels();
    for (const auto& [name, base] : {std::pair{"CPanel", "CWidget"}, std::pair{"CUVPanel", "CPanel"},
                                     std::pair{"CWidePanel", "CWidget"}, std::pair{"CFader", "CPanel"}}) {
        EXPECT_EQ(Kelvo::Test::CountInStartUpList(name), 1) << name;
        EXPECT_EQ(Kelvo::Test::BaseClassName(name), base) << name;
    }
}

TEST_F(PanelTest, StartsWithAutostartOnceAndItsFieldsEventsAndFunctions)
{
    EXPECT_EQ(m_Panel->GetObjectFlags() & (OBJECT_FLAG_AUTOSTART_ONCE | OBJECT_FLAG_LOOPED | OBJECT_FLAG_AUTOSTART),
              OBJECT_FLAG_AUTOSTART_ONCE);
    for (const char* name : {"Texture Name", "Alpha Blend Mode", "Preview Frame", "Looped", "Autostart",
                             "Autostart Once"})
        EXPECT_TRUE(m_Panel->FindProperty(name, "Graphics")) << name;
    for (const char* list : {"OnPlay", "OnEnd", "OnLoop"})
        EXPECT_TRUE(m_Panel->FindProperty(list, "Events")) << list;
    for (const char* event : {"OnStart", "OnStop", "OnLoop", "OnEnd"})
        EXPECT_TRUE(CPanel::GetStaticTypeInfo()->FindTriggerDef(event)) << event;
    for (const char* function : {"Play", "Stop"})
        EXPECT_TRUE(m_Panel->FindFunction(function)) << function;
    EXPECT_EQ(m_Panel->GetImage(), nullptr);
    EXPECT_FALSE(m_Panel->IsPlaying());
    EXPECT_EQ(m_Panel->GetFrameCount(), 0u);
    EXPECT_FALSE(m_Panel->SetFrameAtTime(0.5f));
}

TEST_F(PanelTest, ConfiguresTheImageFromItsFields)
{
    m_Panel->SetWidth(200.0f);
    m_Panel->SetHeight(80.0f);
    Set("Alpha Blend Mode", "2");
    Set("Texture Name", "walk.meskimage");
    std::shared_ptr<CAnimatedDrawable> image = Drawable();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_Image, "walk.meskimage");
    EXPECT_EQ(image->m_BlendMode, 2);
    EXPECT_EQ(image->m_Scale, (vec2{200.0f, 80.0f}));
    EXPECT_EQ(image->m_TexRect, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(image->m_Wrapped);
    EXPECT_EQ(m_Panel->GetFrameCount(), 5u);

    m_Panel->SetWidth(50.0f);
    EXPECT_EQ(image->m_Scale, (vec2{50.0f, 80.0f}));
    Set("Alpha Blend Mode", "3");
    EXPECT_EQ(image->m_BlendMode, 3);
    // A new name reuses the drawable.
    m_Panel->SetTextureName("other.meskimage");
    EXPECT_EQ(Drawable(), image);
    EXPECT_EQ(image->m_Image, "other.meskimage");
}

TEST_F(PanelTest, AHiddenTintedPanelMakesAHiddenTintedImage)
{
    m_Panel->SetColor({1.0f, 0.5f, 0.25f, 0.5f});
    m_Panel->SetVisible(false);
    Set("Texture Name", "still.png");
    ASSERT_NE(Drawable(), nullptr);
    EXPECT_FALSE(Drawable()->m_Visible);
    EXPECT_EQ(Drawable()->m_Color.g, 0.5f);
    EXPECT_EQ(Drawable()->m_Color.a, 0.5f);
    m_Panel->SetVisible(true);
    EXPECT_TRUE(Drawable()->m_Visible);
}

TEST_F(PanelTest, AnEmptyNameRemovesThePictureAndANewNameMakesANewOne)
{
    Set("Texture Name", "walk.meskimage");
    std::shared_ptr<IGfxImage2D> first = m_Panel->GetImage();
    ASSERT_NE(first, nullptr);
    Set("Texture Name", "");
    EXPECT_EQ(m_Panel->GetImage(), nullptr);
    EXPECT_TRUE(m_Panel->GetGfxObjects().empty());
    Set("Texture Name", "walk.meskimage");
    ASSERT_NE(m_Panel->GetImage(), nullptr);
    EXPECT_NE(m_Panel->GetImage(), first);
    EXPECT_EQ(m_Panel->GetGfxObjects().size(), 1u);
}

TEST_F(PanelTest, PlayOnAPlayingPanelNeitherRestartsNorRaisesAgain)
{
    Set("Texture Name", "walk.meskimage");
    NoteEvents();
    m_Panel->SetFrame(3);
    m_Panel->Play();
    EXPECT_EQ(Drawable()->m_Frame, 0);
    EXPECT_EQ(TakeWidgetJournal(), "OnStart action:OnPlay");
    Step(1.0f, 2);
    m_Panel->Play();
    EXPECT_EQ(Drawable()->m_Frame, 2);
    EXPECT_EQ(Drawable()->m_Starts, 1);
    EXPECT_EQ(TakeWidgetJournal(), "");
}

TEST_F(PanelTest, ALoopedAnimationRaisesLoopAtEveryWrapAndNeverEnds)
{
    Set("Texture Name", "other.meskimage");
    Set("Looped", "true");
    NoteEvents();
    m_Panel->Play();
    TakeWidgetJournal();
    Step(1.0f, 3);
    EXPECT_EQ(TakeWidgetJournal(), "OnLoop action:OnLoop");
    Step(1.0f, 6);
    EXPECT_EQ(TakeWidgetJournal(), "OnLoop action:OnLoop OnLoop action:OnLoop");
    EXPECT_TRUE(m_Panel->IsPlaying());
}

TEST_F(PanelTest, AnUnloopedAnimationEndsOnceOnItsLastFrame)
{
    Set("Texture Name", "other.meskimage");
    NoteEvents();
    m_Panel->Play();
    TakeWidgetJournal();
    Step(1.0f, 2);
    EXPECT_EQ(TakeWidgetJournal(), "");
    Step(1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "OnEnd OnStop action:OnEnd");
    Step(1.0f, 4);
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_FALSE(m_Panel->IsPlaying());
    EXPECT_EQ(Drawable()->m_Frame, 2);
}

TEST_F(PanelTest, StopRaisesNothing)
{
    Set("Texture Name", "walk.meskimage");
    NoteEvents();
    m_Panel->Play();
    TakeWidgetJournal();
    m_Panel->Stop();
    Step(1.0f, 8);
    EXPECT_FALSE(m_Panel->IsPlaying());
    EXPECT_EQ(TakeWidgetJournal(), "");
}

TEST_F(PanelTest, ChangingLoopedWhilePlayingChangesTheRunningAnimation)
{
    Set("Texture Name", "other.meskimage");
    NoteEvents();
    m_Panel->Play();
    m_Panel->SetLooped(true);
    EXPECT_TRUE(Drawable()->m_Looped);
    TakeWidgetJournal();
    Step(1.0f, 3);
    EXPECT_EQ(TakeWidgetJournal(), "OnLoop action:OnLoop");
    m_Panel->SetLooped(false);
    Step(1.0f, 3);
    EXPECT_EQ(TakeWidgetJournal(), "OnEnd OnStop action:OnEnd");
}

TEST_F(PanelTest, FinishingShowsTheLastFrameAndEndsOnlyUnloopedRuns)
{
    Set("Texture Name", "walk.meskimage");
    NoteEvents();
    m_Panel->Play();
    TakeWidgetJournal();
    float key = 0.0f;
    EXPECT_TRUE(m_Panel->IsBusy(key));
    m_Panel->FinishAnimations();
    EXPECT_EQ(Drawable()->m_Frame, 4);
    EXPECT_FALSE(m_Panel->IsPlaying());
    EXPECT_EQ(TakeWidgetJournal(), "OnEnd OnStop action:OnEnd");
    EXPECT_FALSE(m_Panel->IsBusy(key));

    m_Panel->SetLooped(true);
    m_Panel->Play();
    Step(1.0f);
    TakeWidgetJournal();
    EXPECT_FALSE(m_Panel->IsBusy(key));
    m_Panel->FinishAnimations();
    EXPECT_TRUE(m_Panel->IsPlaying());
    EXPECT_EQ(Drawable()->m_Frame, 1);
    EXPECT_EQ(TakeWidgetJournal(), "");
}

struct SAutostartCase
{
    bool once;
    int startsAfterTwoActivations;
};

TEST_F(PanelTest, AutostartOnceStartsOnlyAtTheFirstActivation)
{
    for (const SAutostartCase& c : {SAutostartCase{true, 1}, SAutostartCase{false, 2}}) {
        SCOPED_TRACE(c.once);
        std::shared_ptr<CPanel> panel = MakePanel(c.once ? "Once" : "Every");
        Set(panel, "Texture Name", "walk.meskimage");
        Set(panel, "Autostart", "true");
        Set(panel, "Autostart Once", c.once ? "true" : "false");
        auto image = std::dynamic_pointer_cast<CAnimatedDrawable>(panel->GetImage());
        panel->OnHierarchyActivated();
        EXPECT_TRUE(panel->IsPlaying());
        panel->Stop();
        panel->OnHierarchyActivated();
        EXPECT_EQ(image->m_Starts, c.startsAfterTwoActivations);
        EXPECT_EQ((panel->GetObjectFlags() & OBJECT_FLAG_AUTOSTART) != 0, !c.once);
    }
}

TEST_F(PanelTest, APreviewFrameOutOfRangeShowsFrameZero)
{
    Set("Texture Name", "walk.meskimage");
    for (const auto& [entered, shown] : {std::pair{3u, 3}, std::pair{99u, 0}, std::pair{4u, 4}}) {
        Set("Preview Frame", std::to_string(entered));
        EXPECT_EQ(Drawable()->m_Frame, shown) << entered;
        EXPECT_EQ(m_Panel->GetPreviewFrame(), static_cast<uint32_t>(shown)) << entered;
    }
}

TEST_F(PanelTest, SeeksByTimeWithinTheAnimationOnly)
{
    Set("Texture Name", "walk.meskimage");
    EXPECT_TRUE(m_Panel->SetFrameAtTime(2.5f));
    EXPECT_EQ(Drawable()->m_Frame, 2);
    // Past the end the source answers frame 0.
    EXPECT_TRUE(m_Panel->SetFrameAtTime(30.0f));
    EXPECT_EQ(Drawable()->m_Frame, 0);
    Set("Texture Name", "still.png");
    EXPECT_FALSE(m_Panel->SetFrameAtTime(0.0f));
}

TEST_F(PanelTest, ResizesToItsPictureAndNothingWithoutOne)
{
    m_Panel->ResizeToTexture();
    EXPECT_EQ(m_Panel->GetWidth(), 100.0f);
    m_Renderer->m_DrawableSize = {64.0f, 48.0f};
    Set("Texture Name", "still.png");
    m_Panel->ResizeToTexture();
    EXPECT_EQ(m_Panel->GetWidth(), 64.0f);
    EXPECT_EQ(m_Panel->GetHeight(), 48.0f);
    EXPECT_EQ(Drawable()->m_Scale, (vec2{64.0f, 48.0f}));
}

TEST_F(PanelTest, AnOpaquePanelFadesBlendedAndIsOpaqueAfterwards)
{
    Set("Texture Name", "still.png");
    m_Panel->FadeOut(1.0f);
    EXPECT_EQ(m_Panel->GetAlphaBlendMode(), 1);
    EXPECT_EQ(Drawable()->m_BlendMode, 1);
    Step(0.6f, 2);
    EXPECT_FALSE(m_Panel->IsFading());
    EXPECT_EQ(m_Panel->GetAlphaBlendMode(), 0);
    EXPECT_EQ(Drawable()->m_BlendMode, 0);

    Set("Alpha Blend Mode", "2");
    m_Panel->FadeIn(1.0f);
    EXPECT_EQ(Drawable()->m_BlendMode, 2);
    Step(0.6f, 2);
    EXPECT_EQ(m_Panel->GetAlphaBlendMode(), 2);
}

TEST_F(PanelTest, AFadeCutShortWhileItsEndStartsAnotherLeavesThePanelAsItWas)
{
    Set("Texture Name", "still.png");
    auto back = std::dynamic_pointer_cast<CFadeBack>(m_Map->CreateObjectEx("Back", "CFadeBack", nullptr));
    ASSERT_TRUE(back);
    back->m_Widget = m_Panel;
    ASSERT_TRUE(m_Panel->ConnectTrigger("OnFadeOutFinished", back, "FadeBack"));
    m_Panel->FadeOut(1.0f);
    Step(0.5f);
    // Cut short: the fade-out ends at once and its handler fades back in.
    m_Panel->FadeOut(1.0f);
    Step(0.6f, 4);
    EXPECT_FALSE(m_Panel->IsFading());
    EXPECT_TRUE(m_Panel->IsInputEnabled());
    EXPECT_EQ(m_Panel->GetAlphaBlendMode(), 0);
    EXPECT_EQ(Drawable()->m_BlendMode, 0);
}

TEST_F(PanelTest, OnlyAPlainPanelTakesNoInputInTheEditor)
{
    m_Panel->ConfigureEditorFields();
    EXPECT_TRUE(m_Panel->IsNoInput());
}

// ---- stored playback state ----

class PanelStateTest : public PanelTest
{
protected:
    std::vector<uint8_t> Save(const std::shared_ptr<CPanel>& panel)
    {
        std::vector<uint8_t> bytes;
        CMemoryStreamWriter writer(&bytes);
        EXPECT_TRUE(panel->SaveCustomData(writer));
        return bytes;
    }
    // A fresh panel of the same picture that reads the bytes, then loads.
    std::shared_ptr<CPanel> Restore(const std::vector<uint8_t>& bytes)
    {
        std::shared_ptr<CPanel> panel = std::make_shared<CPanel>();
        panel->SetHierarchy(m_Map);
        CMemoryStreamReader reader(&bytes);
        EXPECT_TRUE(panel->LoadCustomData(reader, {}));
        Set(panel, "Texture Name", "walk.meskimage");
        panel->OnLoad();
        return panel;
    }
};

TEST_F(PanelStateTest, ALoopedRunRestartsLoopedAtItsFrame)
{
    Set("Texture Name", "walk.meskimage");
    Set("Looped", "true");
    m_Panel->Play();
    Step(1.0f, 3);
    const std::vector<uint8_t> bytes = Save(m_Panel);
    // Header (size, kind 1) and the word.
    const std::vector<uint8_t> expected{4, 0, 0, 0, 1, 0, 0, 0, 3, 0xA0, 0, 0};
    EXPECT_EQ(bytes, expected);

    std::shared_ptr<CPanel> restored = Restore(bytes);
    auto image = std::dynamic_pointer_cast<CAnimatedDrawable>(restored->GetImage());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->m_Playing);
    EXPECT_TRUE(image->m_Looped);
    EXPECT_EQ(image->m_Frame, 3);
    EXPECT_EQ(restored->GetPreviewFrame(), 3u);
}

TEST_F(PanelStateTest, APausedRunStaysPausedAndAStoppedFrameIsShownAgain)
{
    std::shared_ptr<CPanel> paused = Restore({4, 0, 0, 0, 1, 0, 0, 0, 2, 0xC0, 0, 0});
    auto image = std::dynamic_pointer_cast<CAnimatedDrawable>(paused->GetImage());
    EXPECT_TRUE(image->m_Playing);
    EXPECT_TRUE(image->m_Paused);
    EXPECT_FALSE(image->m_Looped);
    EXPECT_EQ(image->m_Frame, 2);

    Set("Texture Name", "walk.meskimage");
    m_Panel->SetFrame(4);
    std::shared_ptr<CPanel> stopped = Restore(Save(m_Panel));
    image = std::dynamic_pointer_cast<CAnimatedDrawable>(stopped->GetImage());
    EXPECT_FALSE(image->m_Playing);
    EXPECT_EQ(image->m_Frame, 4);
}

TEST_F(PanelStateTest, AStoppedPanelAtFrameZeroWritesNothing)
{
    EXPECT_TRUE(Save(m_Panel).empty());
    Set("Texture Name", "walk.meskimage");
    EXPECT_TRUE(Save(m_Panel).empty());
    // Another block leaves the state as it was.
    std::shared_ptr<CPanel> other = Restore({4, 0, 0, 0, 7, 0, 0, 0, 2, 0x80, 0, 0});
    EXPECT_EQ(other->GetAnimationState(), 0u);
    EXPECT_FALSE(other->IsPlaying());
}

} // namespace
} // namespace Kelvo
