// Widgets as a player meets them: pointer and keys through the input queue
// and the widget input manager, real frames, maps written and read again.
#include "tests/support/MapForms.h"
#include "tests/support/WidgetInputTestSupport.h"
#include "platform/input/IWidgetsInputManager.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "tests/widgets/QueueFrameFixture.h"
#include "widgets/Button.h"
#include "widgets/DragWidget.h"
#include "widgets/EditBox.h"
#include "widgets/Panel.h"
#include "widgets/ScrollArea.h"
#include "widgets/ScrollBar.h"
#include "widgets/Slider.h"
#include "widgets/ToggleButton.h"
#include "widgets/ToolBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kelvo {
namespace {

using Kelvo::Test::EMapForm;

class InputPathTest : public test::QueueFrameFixture
{
protected:
    // The map written in the form and read again in its place; the objects of the class in it.
    template <class T>
    std::vector<std::shared_ptr<T>> WriteAndRead(EMapForm form)
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
        EXPECT_FALSE(bytes.empty());
        m_Map->Deactivate();
        m_Map->Clear();
        m_Renderer->m_Animated.clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, form);
        std::vector<std::shared_ptr<T>> found;
        m_Map->GetRoot()->CollectDescendants(found);
        return found;
    }
    // A button of the class at (10, 10), 100 x 100, with its up, over and down pictures.
    template <class T>
    std::shared_ptr<T> MakeLookButton(const std::string& name, const std::string& className)
    {
        auto button = Make<T>(name, className);
        EXPECT_TRUE(button) << className;
        if (!button)
            return nullptr;
        button->SetPosition({10, 10});
        button->SetWidth(100);
        button->SetHeight(100);
        Set(button, "Texture Name (up)", "up.png");
        Set(button, "Texture Name (over)", "over.png");
        Set(button, "Texture Name (down)", "down.png");
        return button;
    }
};

TEST_F(InputPathTest, ADragWidgetLightsUpWhileHoveredOrDraggedAndEndsWhereItWasDropped)
{
    auto handle = Make<CDragWidget>("Handle", "CDragWidget");
    ASSERT_TRUE(handle);
    handle->SetPosition({100, 100});
    handle->SetWidth(40);
    handle->SetHeight(20);
    NoteList(handle, "OnLightUp");
    NoteList(handle, "OnTurnOff");
    m_Map->Activate();
    Frame();
    TakeWidgetJournal();

    MoveTo({110, 110});
    Frame();
    EXPECT_EQ(TakeWidgetJournal(), "action:OnLightUp");
    MoveTo({500, 500});
    Frame();
    EXPECT_EQ(TakeWidgetJournal(), "action:OnTurnOff");

    DragAlong({110, 110}, {210, 160}, 6);
    MoveTo({500, 500});
    Frame();
    EXPECT_EQ(TakeWidgetJournal(), "action:OnLightUp action:OnTurnOff") << "lit once for the whole drag";
    EXPECT_EQ(handle->GetPosition(), (vec2{200, 150})) << "the grab offset is kept";
    EXPECT_FALSE(handle->IsLit() || handle->IsDragged() || handle->IsPressed() || handle->IsHovered());
}

// The widget under a drop sees the dropped widget as the rest of the map
// will: back on its own layer and no longer refused as dragged.
TEST_F(InputPathTest, TheDropTargetSeesTheDroppedWidgetBackOnItsOwnLayer)
{
    auto target = Make<test::CRecordingWidget>("Target", "CRecordingWidget");
    target->SetPosition({300, 100});
    auto dropped = Make<test::CRecordingWidget>("Card", "CRecordingWidget");
    dropped->SetPosition({100, 100});
    dropped->SetLayer(4);
    dropped->m_Expected = {GESTURE_DRAG};
    int32_t layerAtDrop = -1;
    bool pickableAtDrop = false;
    target->m_HookOn = "DragOverEnd Card";
    target->m_Hook = [&](test::CRecordingWidget&, SGestureEventInfo*) {
        layerAtDrop = dropped->GetLayer();
        pickableAtDrop = m_Input->GetWidgetsInputManager()->GetActiveWidgetsFilter().IsObjectAllowed(dropped);
    };
    test::InputLog().clear();

    // Picked up at its centre; its corner comes to rest inside the target.
    DragAlong({150, 150}, {360, 160}, 6);
    const std::vector<std::string> drag = test::LogOf("Card:Drag");
    ASSERT_FALSE(drag.empty());
    EXPECT_EQ(drag.front(), "Card:DragStart");
    EXPECT_EQ(drag.back(), "Card:DragEnd");
    ASSERT_EQ(test::LogOf("Target:DragOverEnd"), std::vector<std::string>{"Target:DragOverEnd Card"});
    EXPECT_EQ(layerAtDrop, 4);
    EXPECT_TRUE(pickableAtDrop);
    EXPECT_EQ(dropped->GetLayer(), 4);
}

TEST_F(InputPathTest, AToolBoxOpensByATapOnItsHandleSnapsAfterADragAndClosesOnATouchElsewhere)
{
    auto box = Make<CToolBox>("Box", "CToolBox");
    auto handle = Make<CDragWidget>("Handle", "CDragWidget");
    auto other = Make<CWidget>("Other", "CWidget");
    ASSERT_TRUE(box && handle && other);
    box->SetWidth(200);
    box->SetHeight(100);
    handle->SetPosition({80, 100});
    handle->SetWidth(40);
    handle->SetHeight(20);
    other->SetPosition({400, 400});
    other->SetWidth(50);
    other->SetHeight(50);
    Refer(box, "Drag Widget", handle);
    handle->OnLoad();
    box->OnLoad();
    m_Map->Activate();
    Frame();
    ASSERT_EQ(box->GetShowRatio(), 0.0f);
    ASSERT_EQ(handle->GetGlobalPosition(), (vec2{80, 0}));

    Click({100, 10});
    Frames(40, 0.05f);
    EXPECT_EQ(box->GetShowRatio(), 1.0f);
    EXPECT_EQ(handle->GetGlobalPosition(), (vec2{80, 100})) << "the handle rides on the box";
    EXPECT_TRUE(box->IsListening());

    // Up by 60 of 100: mostly hidden when let go.
    DragAlong({100, 110}, {100, 50}, 6);
    EXPECT_EQ(box->GetSlideState(), TOOLBOX_HIDING);
    Frames(40, 0.05f);
    EXPECT_EQ(box->GetShowRatio(), 0.0f);
    EXPECT_EQ(handle->GetGlobalPosition(), (vec2{80, 0}));

    box->Show(true);
    Click({420, 420});
    EXPECT_EQ(box->GetSlideState(), TOOLBOX_HIDING);
    EXPECT_FALSE(box->IsListening());
}

TEST_F(InputPathTest, AScrollBarFollowsItsDraggedSliderItsArrowsAndItsTrack)
{
    auto bar = Make<CScrollBar>("Bar", "CScrollBar");
    ASSERT_TRUE(bar);
    bar->SetPosition({100, 100});
    bar->OnLoad();
    m_Map->Activate();
    Frame();
    ASSERT_EQ(bar->GetHeight(), 100.0f);
    const float travel = 100.0f - 3 * 17.0f;

    // Grabbed on the slider (17 to 34), let go at 60: its middle lands there.
    DragAlong({108, 125}, {108, 160}, 7);
    EXPECT_NEAR(bar->GetValue(), (60.0f - 17.0f - 8.5f) / travel, 1e-5f);
    const float dragged = bar->GetValue();

    Click({108, 195});
    EXPECT_NEAR(bar->GetValue(), dragged + 0.1f, 1e-5f) << "one step from the second arrow";

    Click({108, 130});
    EXPECT_NEAR(bar->GetValue(), (30.0f - 17.0f - 8.5f) / travel, 1e-5f) << "a track click";
}

TEST_F(InputPathTest, ASliderKnobDroppedBetweenStopsGlidesToTheNearestAndATrackClickSendsIt)
{
    auto slider = Make<CSlider>("Slider", "CSlider");
    ASSERT_TRUE(slider);
    auto knob = Make<CSliderElement>("Knob", "CSliderElement", slider);
    ASSERT_TRUE(knob);
    slider->SetPosition({100, 100});
    slider->SetWidth(40);
    slider->SetHeight(200);
    knob->SetWidth(40);
    knob->SetHeight(20);
    Refer(slider, "Slider panel", knob);
    NoteList(slider, "OnSliderValueChanged");
    knob->OnLoad();
    slider->OnLoad();
    m_Map->Activate();
    Frame();
    TakeWidgetJournal();

    // Three stops; let go at 0.6 of the track.
    DragAlong({120, 110}, {120, 220}, 8);
    EXPECT_EQ(slider->GetCurrentState(), 1);
    Frames(20);
    EXPECT_NEAR(knob->GetPosition().y, 100.0f, 1e-3f);
    EXPECT_EQ(TakeWidgetJournal(), "action:OnSliderValueChanged") << "once, on arrival";

    Click({120, 280});
    Frames(40);
    EXPECT_EQ(slider->GetCurrentState(), 2) << "the lower third";
    EXPECT_NEAR(knob->GetPosition().y, 200.0f, 1e-3f);
    EXPECT_EQ(TakeWidgetJournal(), "action:OnSliderValueChanged");
}

TEST_F(InputPathTest, AScrollAreaMovesItsContentWithThePointerAndTheWheel)
{
    auto area = Make<CScrollArea>("Area", "CScrollArea");
    auto content = Make<CPanel>("Content", "CPanel");
    ASSERT_TRUE(area && content);
    area->SetPosition({100, 100});
    area->SetWidth(300);
    area->SetHeight(400);
    content->SetPosition({100, 100});
    content->SetWidth(300);
    content->SetHeight(1000);
    Refer(area, "Anchor to move", content);
    content->OnLoad();
    area->OnLoad();
    m_Map->Activate();
    Frames(2);
    ASSERT_EQ(area->GetScrollRange(), 600.0f);

    Press({250, 400});
    for (int i = 1; i <= 20; ++i)
        MoveTo({250, 400 - 5.0f * static_cast<float>(i)});
    EXPECT_NEAR(area->GetScrollOffset(), 100.0f, 1e-3f) << "the content follows the pointer one to one";
    Release({250, 300});
    Frames(100);
    const float rested = area->GetScrollOffset();
    EXPECT_GE(rested, 100.0f);

    // A notch away from the user brings the upper part into view.
    Queue().OnMouseMove({250, 300}, 0);
    Queue().OnMouseWheel(72.0f, 0);
    Frame();
    EXPECT_NEAR(area->GetScrollOffset(), rested - 72.0f, 1e-3f);
}

TEST_F(InputPathTest, AButtonLooksOverWhileHoveredAndDownWhilePressed)
{
    auto button = MakeLookButton<CButton>("Button", "CButton");
    ASSERT_TRUE(button);
    m_Map->Activate();
    Frame();
    EXPECT_EQ(ShownPictures(), "up.png");

    MoveTo({50, 50});
    EXPECT_EQ(ShownPictures(), "over.png");
    Press({50, 50});
    Frames(2);
    EXPECT_EQ(ShownPictures(), "down.png");
    Release({50, 50});
    Frames(2);
    EXPECT_EQ(ShownPictures(), "over.png");
    MoveTo({300, 300});
    EXPECT_EQ(ShownPictures(), "up.png");

    // Leaving with the button held ends the pressed look.
    Press({50, 50});
    MoveTo({300, 300});
    EXPECT_EQ(ShownPictures(), "up.png");
    MoveTo({50, 50});
    EXPECT_EQ(ShownPictures(), "over.png");
    Release({50, 50});
}

TEST_F(InputPathTest, AToggleButtonKeepsItsStateAcrossAWrittenAndReadMap)
{
    auto button = MakeLookButton<CToggleButton>("Toggle", "CToggleButton");
    ASSERT_TRUE(button);
    m_Map->Activate();
    Frame();
    Click({50, 50});
    MoveTo({300, 300});
    ASSERT_TRUE(button->IsToggled());

    std::vector<std::shared_ptr<CToggleButton>> read = WriteAndRead<CToggleButton>(EMapForm::Compiled);
    ASSERT_EQ(read.size(), 1u);
    m_Map->Activate();
    Frame();
    EXPECT_TRUE(read[0]->IsToggled());
    EXPECT_EQ(ShownPictures(), "down.png");

    Click({50, 50});
    EXPECT_FALSE(read[0]->IsToggled());
    EXPECT_EQ(ShownPictures(), "over.png");
}

TEST_F(InputPathTest, AnEditBoxInTheTopDialogTakesTypedCharactersAndItsKeys)
{
    // The dialog stand-in that EditBoxTest.cpp registers.
    auto dialog = m_Map->CreateObjectEx("Dialog", "CEditBoxTestDialog", nullptr);
    ASSERT_TRUE(dialog);
    auto box = Make<CEditBox>("Name", "CEditBox", dialog);
    ASSERT_TRUE(box);
    NoteList(box, "OnAccept");
    box->OnLoad();
    m_Map->Activate();
    m_Map->PushModal(dialog, 0.0f);
    box->SetActive(true);
    Frame();
    TakeWidgetJournal();

    for (const char c : std::string("Ab c"))
        Queue().OnCharacter(static_cast<uint32_t>(c));
    Queue().OnCharacter(0xE9); // not in the default set
    Frame();
    EXPECT_EQ(box->GetText(), "Ab c");

    Key(KEY_LEFT);
    Key(KEY_BACKSPACE);
    Frame();
    EXPECT_EQ(box->GetText(), "Abc");

    Key(KEY_ENTER, MODIFIER_SHIFT);
    Frame();
    EXPECT_EQ(TakeWidgetJournal(), "");
    Key(KEY_ENTER);
    Frame();
    EXPECT_EQ(TakeWidgetJournal(), "action:OnAccept");
}

TEST_F(InputPathTest, APanelPlayingLoopedRestartsAtItsFrameFromTheCompiledMap)
{
    auto panel = Make<CPanel>("Walk", "CPanel");
    ASSERT_TRUE(panel);
    Set(panel, "Texture Name", "walk.meskimage");
    Set(panel, "Looped", "true");
    panel->Play();
    Frames(3, 1.0f);

    std::vector<std::shared_ptr<CPanel>> read = WriteAndRead<CPanel>(EMapForm::Compiled);
    ASSERT_EQ(read.size(), 1u);
    auto image = std::dynamic_pointer_cast<test::CAnimatedDrawable>(read[0]->GetImage());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->m_Playing);
    EXPECT_TRUE(image->m_Looped);
    EXPECT_EQ(image->m_Frame, 3);
    EXPECT_EQ(read[0]->GetPreviewFrame(), 3u);
}

// A map's button wired to a panel's "Play": a click while the animation runs
// neither restarts it nor raises its start again, so the run ends once, on
// time; a click after the end plays it again from its first frame.
TEST_F(InputPathTest, AClickOnAButtonWiredToAPlayingPanelsPlayLeavesTheRunAsItIs)
{
    auto panel = Make<CPanel>("Walk", "CPanel");
    ASSERT_TRUE(panel);
    panel->SetPosition({300, 300});
    Set(panel, "Texture Name", "walk.meskimage");
    NoteList(panel, "OnPlay");
    NoteList(panel, "OnEnd");
    auto button = MakeLookButton<CButton>("Go", "CButton");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->ConnectTrigger("OnMouseLeftClick", panel, "Play"));

    std::vector<std::shared_ptr<CPanel>> read = WriteAndRead<CPanel>(EMapForm::Compiled);
    ASSERT_EQ(read.size(), 1u);
    auto image = std::dynamic_pointer_cast<test::CAnimatedDrawable>(read[0]->GetImage());
    ASSERT_TRUE(image);
    m_Map->Activate();
    Frame();
    TakeWidgetJournal();

    Click({50, 50});
    EXPECT_EQ(TakeWidgetJournal(), "action:OnPlay");
    EXPECT_TRUE(image->m_Playing);
    Frames(2, 1.0f);
    ASSERT_EQ(image->m_Frame, 2);

    Click({50, 50});
    EXPECT_EQ(TakeWidgetJournal(), "");
    EXPECT_EQ(image->m_Frame, 2);
    EXPECT_EQ(image->m_Starts, 1);
    Frames(2, 1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "") << "four frames of five shown";
    Frames(1, 1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "action:OnEnd");
    EXPECT_FALSE(image->m_Playing);
    EXPECT_EQ(image->m_Frame, 4);

    Click({50, 50});
    EXPECT_EQ(TakeWidgetJournal(), "action:OnPlay");
    EXPECT_EQ(image->m_Frame, 0);
    EXPECT_EQ(image->m_Starts, 2);
}

TEST_F(InputPathTest, AFadeOutStartedHalfwayThroughAFadeInEndsTheFadeInFirst)
{
    auto panel = Make<CPanel>("Veil", "CPanel");
    ASSERT_TRUE(panel);
    Set(panel, "Texture Name", "veil.png");
    for (const char* event : {"OnFadeInFinished", "OnFadeOutFinished"}) {
        auto note = m_Map->CreateObjectEx(event, "CWidgetEventNote", nullptr);
        ASSERT_TRUE(panel->ConnectTrigger(event, note, "Note")) << event;
    }
    ASSERT_EQ(m_Renderer->m_Animated.size(), 1u);
    const std::shared_ptr<test::CAnimatedDrawable> drawn = m_Renderer->m_Animated[0];
    panel->SetAlpha(0.0f);
    panel->Hide();

    panel->FadeIn(1.0f);
    Frames(25);
    EXPECT_NEAR(panel->GetColor().a, 0.5f, 1e-4f);
    EXPECT_TRUE(drawn->m_Visible);
    EXPECT_EQ(TakeWidgetJournal(), "");

    // The running fade-in reaches its end, with its event, before the fade-out takes over.
    panel->FadeOut(1.0f);
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeInFinished");
    EXPECT_FLOAT_EQ(panel->GetColor().a, 1.0f);
    EXPECT_TRUE(panel->IsFading());
    Frames(25);
    EXPECT_NEAR(panel->GetColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(TakeWidgetJournal(), "");
    Frames(26);
    EXPECT_EQ(TakeWidgetJournal(), "OnFadeOutFinished");
    EXPECT_FLOAT_EQ(panel->GetColor().a, 0.0f);
    EXPECT_FALSE(drawn->m_Visible);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_TRUE(panel->IsInputEnabled());
}

} // namespace
} // namespace Kelvo
