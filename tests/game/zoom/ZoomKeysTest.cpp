#include "game/zoom/ZoomScene.h"

#include "core/reflection/EventCallInfo.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/game/zoom/CloseUpTestSupport.h"
#include "tests/support/MapForms.h"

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

// A pop-up saved open closes onto its opener as it would have without the
// save: the load no longer knows the opener, and the content keeps what the
// closing's opener-scale step needs of it.
class ZoomKeysLoadedOpen : public ZoomKeys, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ZoomKeysLoadedOpen, APopUpLoadedOpenClosesOntoItsOpenerAsWithoutTheSave)
{
    const bool customSize = GetParam();
    auto letter = MakeContent("Letter", "CPopUpContent");
    auto opener = MakeSwitcher("Opener", "CPopupSwitcher", letter);
    ASSERT_TRUE(letter && opener);
    opener->SetScale({2.0f, 1.5f});
    Property(opener, "Use Custom Size", "Zoom Params")->SetBool(customSize);
    Property(opener, "Start Width", "Zoom Params")->SetFloat(70.0f);
    Property(opener, "Start Height", "Zoom Params")->SetFloat(30.0f);
    for (const char* field : {"Scale First Key", "Scale Last Key", "Position Last Key"})
        Vec2Key(field, "PopUp");
    SEventCallInfo click;
    click.m_Sender = opener;
    letter->Show(click);
    const std::vector<uint8_t> saved = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    ASSERT_FALSE(saved.empty());
    m_Scene->AfterShow();
    m_Scene->Hide();
    const vec2 scale = Vec2Of(m_Map->FindObjectByPath("PopUpScale Last Key"), "Position");
    const vec2 position = Vec2Of(m_Map->FindObjectByPath("PopUpPosition Last Key"), "Position");
    EXPECT_GT(scale.x, 0.0f) << "the closing shrinks onto the opener";

    std::shared_ptr<CHierarchy> loaded = Kelvo::Test::ReadMapForm(saved, Kelvo::Test::EMapForm::Compiled);
    auto scene = std::dynamic_pointer_cast<CZoomScene>(loaded->FindObjectByPath("Scene"));
    auto content =
        std::dynamic_pointer_cast<CZoomContent>(loaded->FindObjectByPath("Scene.PopUpLayer.PopUps.Letter"));
    ASSERT_TRUE(scene && content);
    scene->ShowContent(content);
    scene->Hide();
    const vec2 loadedScale = Vec2Of(loaded->FindObjectByPath("PopUpScale Last Key"), "Position");
    const vec2 loadedPosition = Vec2Of(loaded->FindObjectByPath("PopUpPosition Last Key"), "Position");
    EXPECT_FLOAT_EQ(loadedScale.x, scale.x);
    EXPECT_FLOAT_EQ(loadedScale.y, scale.y);
    EXPECT_FLOAT_EQ(loadedPosition.x, position.x);
    EXPECT_FLOAT_EQ(loadedPosition.y, position.y);
    loaded->Clear();
}

// The switcher's own size, or the start size it gives.
INSTANTIATE_TEST_SUITE_P(OpenerSizes, ZoomKeysLoadedOpen, ::testing::Bool());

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

// The scene writes the switcher's place into the opening's first key at
// every opening. The game saves its maps on its way from one to the next,
// and a save packs tracks' keys away: the scene's key must stay a live key
// of its track through the map's loading, its save and the save's loading.
TEST_F(ZoomKeys, TheOpeningsKeyStaysALiveKeyThroughTheMapsSaveAndItsLoading)
{
    ASSERT_TRUE(MakeContent("Desk", "CZoomContent"));
    auto opening = Make<CHierarchyObject>("Opening", "CScenario");
    auto track = Make<CHierarchyObject>("Track", "CTrack", opening);
    ASSERT_TRUE(opening && track);
    Aim(track, "Object", m_ZoomLayer);
    Property(track, "Property")->SetString("Transformation.Position");
    for (const auto& [name, seconds] : {std::pair{"Start", 0.0f}, std::pair{"End", 1.0f}}) {
        auto key = Make<CHierarchyObject>(name, "CKeyVec2", track);
        ASSERT_TRUE(key);
        Property(key, "Time Offset")->SetFloat(seconds);
    }
    Aim(m_Scene, "Position First Key", track->FindChild("Start"), "Zoom");
    const std::vector<uint8_t> source = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Source);
    ASSERT_FALSE(source.empty());
    m_Map->Clear();

    std::shared_ptr<CHierarchy> map = Kelvo::Test::ReadMapForm(source, Kelvo::Test::EMapForm::Source);
    for (const char* form : {"the map as loaded", "its save as loaded"}) {
        SCOPED_TRACE(form);
        auto scene = std::dynamic_pointer_cast<CZoomScene>(map->FindObjectByPath("Scene"));
        auto desk = std::dynamic_pointer_cast<CZoomContent>(map->FindObjectByPath("Scene.ZoomLayer.Contents.Desk"));
        auto scenario = std::dynamic_pointer_cast<CScenario>(map->FindObjectByPath("Opening"));
        auto tracked = std::dynamic_pointer_cast<CTrack>(map->FindObjectByPath("Opening.Track"));
        auto layer = std::dynamic_pointer_cast<CHierarchyObject2D>(map->FindObjectByPath("Scene.ZoomLayer"));
        ASSERT_TRUE(scene && desk && scenario && tracked && layer);
        const std::vector<uint8_t> saved = Kelvo::Test::WriteMapForm(*map, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(saved.empty());

        std::shared_ptr<CKeyVec2> first = scene->GetPositionFirstKey(desk);
        ASSERT_TRUE(first) << "the scene's key outlives the save";
        EXPECT_EQ(first->GetParent(), tracked);
        ASSERT_EQ(tracked->GetKeyCount(), 2u);
        EXPECT_EQ(tracked->GetKey(0), first);
        scene->ShowContent(desk);
        scene->PrepareShowKeys(Record({300.0f, 200.0f}));
        scenario->EvaluateAtTime(0.0f);
        EXPECT_EQ(layer->GetPosition(), vec2(300.0f, 200.0f)) << "the opening starts where the scene wrote";

        map->Clear();
        map = Kelvo::Test::ReadMapForm(saved, Kelvo::Test::EMapForm::Compiled);
    }
    map->Clear();
}

} // namespace
} // namespace Kelvo
