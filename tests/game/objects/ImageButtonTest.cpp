#include "game/objects/ImageButton.h"

#include "core/reflection/ClassDeclaration.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "widgets/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Journals the click events it is connected to, the position where one comes with it.
class CImageButtonClickNote : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CImageButtonClickNote, CHierarchyObject)

public:
    void Note() { test::ObjectsJournal().push_back(GetName()); }
    void NoteAt(vec2 where)
    {
        test::ObjectsJournal().push_back(GetName() + "(" + std::to_string(static_cast<int>(where.x)) + "," +
                                         std::to_string(static_cast<int>(where.y)) + ")");
    }
};

KELVO_REGISTER_CLASS(CImageButtonClickNote, 0)

bool CImageButtonClickNote::DeclareClass(CClassDeclaration<CImageButtonClickNote>& c)
{
    c.Function("Note", &CImageButtonClickNote::Note);
    c.Function("NoteAt", &CImageButtonClickNote::NoteAt);
    return true;
}

namespace {

using Log = std::vector<std::string>;

constexpr int32_t kLeftButton = 1;
constexpr int32_t kRightButton = 2;

class CSoundNames : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { m_Registered.push_back(name); }
    bool PlaySound(const std::string& name) override
    {
        m_Played.push_back(name);
        return true;
    }
    Log m_Registered;
    Log m_Played;
};

SGestureEventInfo TouchPress(vec2 where = {5.0f, 5.0f})
{
    SGestureEventInfo info;
    info.targetCode = GESTURE_TARGET_TOUCH;
    info.kind = GESTURE_PRESS;
    info.position = where;
    return info;
}

class ImageButton : public test::GameObjectsFixture
{
protected:
    void SetUp() override
    {
        test::GameObjectsFixture::SetUp();
        SetMechanicsSounds(m_Sounds);
    }
    void TearDown() override
    {
        SetMechanicsSounds({});
        test::GameObjectsFixture::TearDown();
    }
    // A loaded button with the named images.
    std::shared_ptr<CImageButton> MakeButton(const Log& images, const std::string& name = "Button")
    {
        auto button = Make<CImageButton>(name, "CImageButton");
        EXPECT_TRUE(button);
        if (!button)
            return button;
        for (const std::string& image : images)
            EXPECT_TRUE(Make<CWidget>(image, "CWidget", button)) << image;
        button->OnLoad();
        AddAction(button, "OnEnter", "Entered");
        AddAction(button, "OnLeave", "Left");
        return button;
    }
    // The name of the one visible image; "" when none shows, "many" when several do.
    static std::string Shown(const CImageButton& button)
    {
        std::string shown;
        int visible = 0;
        for (int i = 0; i < button.GetChildCount(); ++i) {
            auto image = std::dynamic_pointer_cast<CWidget>(button.GetChild(i));
            if (image && image->IsVisibleFlagSet()) {
                shown = image->GetName();
                ++visible;
            }
        }
        return visible > 1 ? "many" : shown;
    }
    void NoteEvents(const std::shared_ptr<CImageButton>& button, const Log& events)
    {
        for (const std::string& event : events) {
            auto note = m_Map->CreateObject(event, CImageButtonClickNote::GetStaticTypeInfo(), nullptr);
            ASSERT_TRUE(button->ConnectTrigger(event, note, event == "OnClick" ? "NoteAt" : "Note")) << event;
        }
    }
    void SetSounds(const std::shared_ptr<CImageButton>& button, bool on)
    {
        button->FindProperty("Plays mechanics sounds", "")->SetBool(on);
    }

    std::shared_ptr<CSoundNames> m_Sounds = std::make_shared<CSoundNames>();
};

TEST_F(ImageButton, EachStateShowsItsImageWithTheMissingOnesStandingIn)
{
    struct SCase
    {
        Log m_Images;
        const char* m_State;
        const char* m_Shown;
    };
    const SCase cases[] = {
        {{"Out"}, "Out", "Out"},
        {{"Out"}, "Over", "Out"},
        {{"Out"}, "Press", "Out"},
        {{"Out", "Over"}, "Over", "Over"},
        {{"Out", "Over"}, "Press", "Over"},
        {{"Out", "Over", "Press"}, "Press", "Press"},
        {{"Press", "Over", "Out"}, "Out", "Out"},
        {{"Over", "Press"}, "Out", ""},
        {{"Out", "Press"}, "Press", "Press"},
        {{"Out", "Over", "Press"}, "press", ""},
        {{"Out", "Over", "Press"}, "Hover", ""},
    };
    int number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(number) + " " + c.m_State);
        auto button = MakeButton(c.m_Images, "Button" + std::to_string(number++));
        button->ShowImage(c.m_State);
        EXPECT_EQ(Shown(*button), c.m_Shown);
    }
}

TEST_F(ImageButton, LoadingShowsOutAndTheImagesNeverTakeInput)
{
    auto button = MakeButton({"Out", "Over", "Press"});
    EXPECT_EQ(Shown(*button), "Out");
    for (int i = 0; i < button->GetChildCount(); ++i) {
        if (auto image = std::dynamic_pointer_cast<CWidget>(button->GetChild(i))) {
            EXPECT_TRUE(image->IsNoInput()) << image->GetName();
        }
    }
    // Added at run time too; children that are no widgets are left alone.
    auto late = Make<CButton>("Late", "CButton", button);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->IsNoInput());
    EXPECT_TRUE(Make<CHierarchyObject>("Plain", "CHierarchyObject", button));
    GestureKindSet kinds;
    button->GetExpectedGestures(kinds);
    EXPECT_EQ(kinds, (GestureKindSet{GESTURE_TAP, GESTURE_PRESS}));
}

TEST_F(ImageButton, ThePointerAndTheLeftButtonChooseTheImage)
{
    struct SStep
    {
        const char* m_What;
        const char* m_Shown;
        Log m_Lists;
    };
    auto button = MakeButton({"Out", "Over"});
    auto step = [&](const SStep& s) {
        SCOPED_TRACE(s.m_What);
        EXPECT_EQ(Shown(*button), s.m_Shown);
        EXPECT_EQ(TakeJournal(), s.m_Lists);
    };
    button->OnMouseEnter(button, {});
    step({"enter", "Over", {"Entered"}});
    EXPECT_TRUE(button->IsEntered());
    button->OnMouseButtonDown(kLeftButton);
    step({"left held, no Press image", "Over", {}});
    button->OnMouseButtonUp(kLeftButton);
    step({"released over it", "Over", {}});
    button->OnMouseButtonDown(kRightButton);
    step({"right held", "Over", {}});
    button->OnMouseButtonDown(kLeftButton);
    button->OnMouseLeave(button, {});
    step({"left while held", "Out", {"Left"}});
    EXPECT_FALSE(button->IsEntered());
    button->OnMouseButtonUp(kLeftButton);
    step({"released outside", "Out", {}});
}

TEST_F(ImageButton, ClicksRaiseTheWidgetsEventsAndATouchClickIsLeftToThePress)
{
    struct SCase
    {
        int32_t m_Kind;
        const char* m_Events;
    };
    const SCase cases[] = {
        {CLICK_LEFT, "OnMouseClick OnMouseLeftClick OnClick(7,8)"},
        {CLICK_RIGHT, "OnMouseClick OnMouseRightClick"},
        {CLICK_TOUCH, ""},
    };
    auto button = MakeButton({"Out"});
    NoteEvents(button, {"OnMouseClick", "OnMouseLeftClick", "OnMouseRightClick", "OnTouchClick", "OnClick"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Kind);
        button->OnClick(c.m_Kind, {7.0f, 8.0f});
        std::string events;
        for (const std::string& event : TakeJournal())
            events += (events.empty() ? "" : " ") + event;
        EXPECT_EQ(events, c.m_Events);
    }
}

TEST_F(ImageButton, AShortTouchShowsPressForTwoFramesThenOutAndClicksOnceAtTheRelease)
{
    auto button = MakeButton({"Out", "Over", "Press"});
    NoteEvents(button, {"OnMouseLeftClick", "OnClick"});
    SGestureEventInfo press = TouchPress({5.0f, 5.0f});
    button->ProcessGestureStart(press);
    EXPECT_EQ(Shown(*button), "Press");
    EXPECT_TRUE(button->IsEntered());
    press.position = {9.0f, 6.0f};
    button->ProcessGestureEnd(press);
    EXPECT_EQ(TakeJournal(), (Log{"Entered", "Left", "OnMouseLeftClick", "OnClick(9,6)"}));
    EXPECT_EQ(Shown(*button), "Press");
    button->Update(0.016f);
    EXPECT_EQ(Shown(*button), "Press");
    button->Update(0.016f);
    EXPECT_EQ(Shown(*button), "Out");
    button->Update(0.016f);
    EXPECT_EQ(Shown(*button), "Out");
    EXPECT_EQ(TakeJournal(), Log{});
}

TEST_F(ImageButton, ALongTouchShowsOutWhenLiftedAndACancelledOneRunsOnLeaveWithoutAClick)
{
    auto button = MakeButton({"Out", "Press"});
    NoteEvents(button, {"OnMouseLeftClick"});
    SGestureEventInfo press = TouchPress();
    button->ProcessGestureStart(press);
    button->Update(0.016f);
    button->Update(0.016f);
    EXPECT_EQ(Shown(*button), "Press");
    button->ProcessGestureEnd(press);
    EXPECT_EQ(Shown(*button), "Out");
    EXPECT_EQ(TakeJournal(), (Log{"Entered", "Left", "OnMouseLeftClick"}));

    button->ProcessGestureStart(press);
    button->ProcessGestureCancel(press);
    EXPECT_EQ(TakeJournal(), (Log{"Entered", "Left"}));
    button->Update(0.016f);
    button->Update(0.016f);
    EXPECT_EQ(Shown(*button), "Out");
    // A second cancel has nothing to leave.
    button->ProcessGestureCancel(press);
    EXPECT_EQ(TakeJournal(), Log{});
}

TEST_F(ImageButton, OnlyTouchPressesWorkThroughGesturesSoAMouseClickCountsOnce)
{
    auto button = MakeButton({"Out", "Over", "Press"});
    NoteEvents(button, {"OnMouseLeftClick"});
    struct SCase
    {
        const char* m_What;
        int32_t m_Target;
        int32_t m_Kind;
    };
    const SCase cases[] = {
        {"mouse press", GESTURE_TARGET_MOUSE, GESTURE_PRESS},
        {"touch tap", GESTURE_TARGET_TOUCH, GESTURE_TAP},
        {"touch long press", GESTURE_TARGET_TOUCH, GESTURE_LONG_PRESS},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_What);
        SGestureEventInfo gesture;
        gesture.targetCode = c.m_Target;
        gesture.kind = c.m_Kind;
        button->ProcessGestureStart(gesture);
        EXPECT_EQ(Shown(*button), "Out");
        button->ProcessGestureEnd(gesture);
        button->ProcessGestureCancel(gesture);
        EXPECT_EQ(TakeJournal(), Log{});
    }
    // The mouse's own path: one click.
    button->OnMouseEnter(button, {});
    button->OnMouseButtonDown(kLeftButton);
    EXPECT_EQ(Shown(*button), "Press");
    button->OnMouseButtonUp(kLeftButton);
    button->OnClick(CLICK_LEFT, {});
    EXPECT_EQ(TakeJournal(), (Log{"Entered", "OnMouseLeftClick"}));
}

TEST_F(ImageButton, TheMechanicsSoundsPlayOnlyWhenTheButtonPlaysThem)
{
    struct SCase
    {
        const char* m_What;
        void (*m_Act)(CImageButton&);
        const char* m_Sound;
    };
    const SCase cases[] = {
        {"mouse enter", [](CImageButton& b) { b.OnMouseEnter(b.GetSelf(), {}); }, "Button_Over"},
        {"touch press",
         [](CImageButton& b) {
             SGestureEventInfo press = TouchPress();
             b.ProcessGestureStart(press);
         },
         "Button_Over"},
        {"left click", [](CImageButton& b) { b.OnClick(CLICK_LEFT, {}); }, "Button_Click"},
        {"right click", [](CImageButton& b) { b.OnClick(CLICK_RIGHT, {}); }, nullptr},
        {"mouse leave", [](CImageButton& b) { b.OnMouseLeave(b.GetSelf(), {}); }, nullptr},
    };
    auto button = MakeButton({"Out"});
    for (bool on : {false, true}) {
        SetSounds(button, on);
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.m_What) + (on ? " with sounds" : " without"));
            m_Sounds->m_Played.clear();
            c.m_Act(*button);
            EXPECT_EQ(m_Sounds->m_Played, on && c.m_Sound ? Log{c.m_Sound} : Log{});
        }
    }
    // Only maps the tools open announce the sounds.
    EXPECT_EQ(m_Sounds->m_Registered, Log{});
    auto toolsMap = CHierarchy::Create(true);
    ASSERT_TRUE(toolsMap->CreateObjectEx("Button", "CImageButton", nullptr));
    EXPECT_EQ(m_Sounds->m_Registered, (Log{"Button_Click", "Button_Over"}));
    toolsMap->Clear();
}

} // namespace
} // namespace Kelvo
