#include "game/zoom/ZoomScene.h"

#include "core/reflection/EventCallInfo.h"
#include "scenario/ValueKeys.h"
#include "tests/game/zoom/CloseUpTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ZoomKeys : public test::CloseUpTest
{
protected:
    // A key of the class aimed at by the scene's field of the group.
    std::shared_ptr<CHierarchyObject> Key(const std::string& className, const std::string& field,
                                          const std::string& group)
    {
        auto key = Make<CHierarchyObject>(group + field, className);
        EXPECT_TRUE(key);
        Aim(m_Scene, field, key, group);
        return key;
    }
    std::shared_ptr<CHierarchyObject> Vec2Key(const std::string& field, const std::string& group)
    {
        return Key("CKeyVec2", field, group);
    }
    std::shared_ptr<CHierarchyObject> FloatKey(const std::string& field, const std::string& group)
    {
        return Key("CKeyFloat", field, group);
    }
    static float FloatOf(const std::shared_ptr<CHierarchyObject>& key)
    {
        float value = 0.0f;
        key->FindProperty("Position", "")->GetFloat(value);
        return value;
    }
    static SZoomOpenParams Record(vec2 start)
    {
        SZoomOpenParams params;
        params.StartPosition = start;
        return params;
    }
};

TEST_F(ZoomKeys, AMiniZoomsStartIsLimitedToItsBox)
{
    auto drawer = MakeContent("Drawer", "CMiniZoomContent");
    auto show = Vec2Key("Position Last Key Show", "MiniZooms");
    auto hide = Vec2Key("Position First Key Hide", "MiniZooms");
    m_Scene->ShowContent(drawer);
    const struct
    {
        vec2 start;
        float minLeft;
        float maxRight;
        vec2 written;
    } cases[] = {
        {{100.0f, 600.0f}, 250.0f, 774.0f, {250.0f, 518.0f}},
        {{400.0f, 300.0f}, 250.0f, 774.0f, {400.0f, 300.0f}},
        // Crossed limits: the lower one wins below it, the upper one above.
        {{400.0f, 300.0f}, 500.0f, 300.0f, {500.0f, 300.0f}},
        {{600.0f, 300.0f}, 500.0f, 300.0f, {300.0f, 300.0f}},
    };
    for (const auto& c : cases) {
        Property(m_Scene, "Min left", "MiniZooms")->SetFloat(c.minLeft);
        Property(m_Scene, "Max right", "MiniZooms")->SetFloat(c.maxRight);
        m_Scene->PrepareShowKeys(Record(c.start));
        EXPECT_EQ(Vec2Of(show, "Position"), c.written);
        EXPECT_EQ(Vec2Of(hide, "Position"), c.written);
    }
}

TEST_F(ZoomKeys, PopUpRotationKeysFollowTheDefaultRotationSwitch)
{
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto first = FloatKey("Rotation First Key", "PopUp");
    auto last = FloatKey("Rotation Last Key", "PopUp");
    m_Scene->ShowContent(letter);
    const struct
    {
        bool useDefault;
        bool hasRotation;
        float first;
        float last;
    } cases[] = {
        {true, true, 30.0f, 0.5f},
        {true, false, 0.0f, 0.0f},
        {false, true, 30.0f, 30.0f},
    };
    for (const auto& c : cases) {
        Property(m_Scene, "Use Default PopUp Rotation")->SetBool(c.useDefault);
        SZoomOpenParams params;
        params.HasRotation = c.hasRotation;
        params.Rotation = 30.0f;
        m_Scene->PrepareShowKeys(params);
        EXPECT_FLOAT_EQ(FloatOf(first), c.first);
        EXPECT_FLOAT_EQ(FloatOf(last), c.last);
    }
}

TEST_F(ZoomKeys, OpenerScaleKeysMakeTheSceneAsLargeAsTheOpener)
{
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto opener = MakeSwitcher("Opener", "CZoomSwitcher", letter);
    auto scaleFirst = Vec2Key("Scale First Key", "PopUp");
    auto scaleLast = Vec2Key("Scale Last Key", "PopUp");
    auto positionLast = Vec2Key("Position Last Key", "PopUp");
    m_Scene->ShowContent(letter);
    SZoomOpenParams& params = letter->OpenParams();
    params = Record({200.0f, 100.0f});
    params.Opener = opener;
    params.ScaleFromOpener = true;
    params.ScaleToOpener = true;
    m_Scene->PrepareShowKeys(params);
    EXPECT_EQ(Vec2Of(scaleFirst, "Position"), vec2(0.1f, 0.1f));

    // Closing aims one pixel wider and a little higher.
    m_Scene->ShowDirect();
    m_Scene->AfterShow();
    m_Scene->Hide();
    const vec2 closingScale = Vec2Of(scaleLast, "Position");
    EXPECT_FLOAT_EQ(closingScale.x, 0.101f);
    EXPECT_FLOAT_EQ(closingScale.y, 0.102f);
    EXPECT_FLOAT_EQ(Vec2Of(positionLast, "Position").y, 100.0f - 1.1f);

    // Without an opener both scales are zero.
    params.Opener.reset();
    m_Scene->PrepareShowKeys(params);
    EXPECT_EQ(Vec2Of(scaleFirst, "Position"), vec2(0.0f, 0.0f));
    EXPECT_EQ(Vec2Of(scaleLast, "Position"), vec2(0.0f, 0.0f));
}

TEST_F(ZoomKeys, KeysAreChosenByTheExactKindOfTheContent)
{
    auto zoomFirst = Vec2Key("Position First Key", "Zoom");
    auto popUpFirst = Vec2Key("Position First Key", "PopUp");
    auto miniFirst = Vec2Key("Position First Key", "MiniZooms");
    auto desk = MakeContent("Desk", "CZoomContent");
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto drawer = MakeContent("Drawer", "CMiniZoomContent");
    EXPECT_EQ(m_Scene->GetPositionFirstKey(desk), zoomFirst);
    EXPECT_EQ(m_Scene->GetPositionFirstKey(letter), popUpFirst);
    EXPECT_EQ(m_Scene->GetPositionFirstKey(drawer), miniFirst);
    EXPECT_FALSE(m_Scene->GetScaleFirstKey(desk));
    EXPECT_FALSE(m_Scene->GetMiniZoomShowKey(letter));

    // The opening writes only the shown kind's keys, in the scene's space.
    m_Scene->SetPosition({10.0f, 20.0f});
    desk->Show(SEventCallInfo{});
    EXPECT_EQ(Vec2Of(zoomFirst, "Position"), vec2(502.0f, 364.0f));
    EXPECT_EQ(Vec2Of(popUpFirst, "Position"), vec2(0.0f, 0.0f));
}

} // namespace
} // namespace Kelvo
