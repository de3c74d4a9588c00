// The show and hide actions with "Do fade" as a map runs them: buttons of a
// room loaded through the project's flow are clicked through the input queue,
// the fades run in the project's frames, and the game is saved by leaving the
// room while a fade runs.
#include "logic/actions/ObjectStateActions.h"
#include "tests/game/items/ItemFlowTestSupport.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class FadeActionsFlow : public ItemFlowTest
{
protected:
    // The room: "Door", faded by the hide and show buttons; "Lamp", hidden by
    // the door's "OnFadeOutFinished"; "Bell", hidden by a click on the door.
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        SetUpFlow(
            [&](CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
                std::shared_ptr<CWidget> door = Place(map, root, "Door", "CPanel", kDoor, kSize);
                std::shared_ptr<CWidget> lamp = Place(map, root, "Lamp", "CWidget", {700.0f, 500.0f}, kSize);
                std::shared_ptr<CWidget> bell = Place(map, root, "Bell", "CWidget", {500.0f, 500.0f}, kSize);
                ASSERT_TRUE(door && lamp && bell);
                ASSERT_TRUE(door->ConnectTrigger("OnFadeOutFinished", lamp, "Hide"));
                AddToClickList<CHideAction>(map, door, bell, false);
                AddToClickList<CHideAction>(map, Place(map, root, "HideDoor", "CWidget", kHide, kSize), door, true);
                AddToClickList<CShowAction>(map, Place(map, root, "ShowDoor", "CWidget", kShow, kSize), door, true);
            },
            [](CHierarchy&, const std::shared_ptr<CHierarchyObject>&) {});
    }
    // Puts a show or hide action aimed at the target into the owner's "OnClick" list.
    template <class TAction>
    static void AddToClickList(CHierarchy& map, const std::shared_ptr<CWidget>& owner,
                               const std::shared_ptr<CWidget>& target, bool fade)
    {
        ASSERT_TRUE(owner);
        auto list = map.CreateObject("OnClick", CHierarchyObject::GetStaticTypeInfo(), owner);
        auto action = std::dynamic_pointer_cast<TAction>(map.CreateObject("Act", TAction::GetStaticTypeInfo(), list));
        ASSERT_TRUE(action);
        action->m_Targets.push_back(reference_ptr<CWidget>(target));
        action->FindProperty("Do fade", "")->SetBool(fade);
        action->FindProperty("Fade time", "")->SetFloat(1.0f);
    }
    std::shared_ptr<CWidget> Widget(const std::string& name) const
    {
        return std::dynamic_pointer_cast<CWidget>(Current(name));
    }
    static vec2 Centre(const vec2& at) { return at + vec2{50.0f, 50.0f}; }

    const vec2 kSize{100.0f, 100.0f};
    const vec2 kDoor{100.0f, 100.0f};
    const vec2 kHide{300.0f, 100.0f};
    const vec2 kShow{500.0f, 100.0f};
};

// A fade-in started while a fade-out runs first ends the fade-out: the door
// is hidden and its "OnFadeOutFinished" runs, then it fades in from nothing
// and takes the player's clicks again once it is whole.
TEST_F(FadeActionsFlow, AShowClickedDuringAFadingHideEndsTheHideThenFadesInFromNothing)
{
    StartInRoom();
    std::shared_ptr<CWidget> door = Widget("Door");
    std::shared_ptr<CWidget> lamp = Widget("Lamp");
    ASSERT_TRUE(door && lamp);
    Click(Centre(kHide));
    Frames(0.5f);
    EXPECT_NEAR(door->GetColor().a, 0.5f, 0.1f);
    EXPECT_TRUE(door->IsFading());
    EXPECT_FALSE(door->IsInputEnabled()) << "no input while fading";
    ASSERT_TRUE(lamp->IsVisibleFlagSet());

    Click(Centre(kShow));
    EXPECT_FALSE(lamp->IsVisibleFlagSet()) << "the hide's fade ended with its event";
    EXPECT_TRUE(door->IsVisibleFlagSet());
    EXPECT_TRUE(door->IsFading());
    EXPECT_LT(door->GetColor().a, 0.1f) << "the fade-in starts where the ended fade-out left the door";

    Frames(1.1f);
    EXPECT_FLOAT_EQ(door->GetColor().a, 1.0f);
    EXPECT_FALSE(door->IsFading());
    EXPECT_TRUE(door->IsInputEnabled());
    Click(Centre(kDoor));
    EXPECT_FALSE(Widget("Bell")->IsVisibleFlagSet()) << "the door takes clicks again";
}

// Leaving the room saves the game with the room's fades ended, so the door
// that was fading out is hidden in the loaded game with its input back, and
// a show fades it in to be clicked.
TEST_F(FadeActionsFlow, ADoorFadingOutWhenTheGameIsSavedIsHiddenAndTakesInputAfterLoading)
{
    StartInRoom();
    Click(Centre(kHide));
    Frames(0.3f);
    ASSERT_TRUE(Widget("Door")->IsFading());

    LeaveRoom();
    EnterRoom();
    std::shared_ptr<CWidget> door = Widget("Door");
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->IsVisibleFlagSet());
    EXPECT_FALSE(door->IsFading());
    EXPECT_TRUE(door->IsInputEnabled()) << "the input the fade took is back";
    EXPECT_FALSE(Widget("Lamp")->IsVisibleFlagSet()) << "the fade's end ran before the save";

    Click(Centre(kShow));
    Frames(1.1f);
    EXPECT_TRUE(door->IsVisibleFlagSet());
    EXPECT_FLOAT_EQ(door->GetColor().a, 1.0f);
    Click(Centre(kDoor));
    EXPECT_FALSE(Widget("Bell")->IsVisibleFlagSet());
}

} // namespace
} // namespace Kelvo::Test
