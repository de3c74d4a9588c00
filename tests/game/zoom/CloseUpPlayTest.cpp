// A close-up as a player meets it: its map loaded as the game loads it, the
// player clicking the switcher that opens it, waiting while it flies out of
// the switcher, and closing it by its button, through the input queue over
// real frames; run straight, saved and loaded on every step, left and
// entered again on every step, pivoted, and broken off at a drawn frame.
#include "game/hidden_object/HintSystem.h"
#include "game/items/Item.h"
#include "game/items/ItemObject.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HUD.h"
#include "game/zoom/CloseUpsInstall.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomSwitcher.h"
#include "scenario/Scenario.h"
#include "scenario/SceneGameHooks.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/game/chat/MapPlay.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "widgets/Button.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {
namespace {

using Kelvo::Test::EPlayRun;
using Kelvo::Test::SPlayStep;
using Kelvo::Test::SPlayTrace;

// The flights last half a second; a wait of this many frames outlasts them.
constexpr int kFlightFrames = 45;
const vec2 kSwitcherAt{100.0f, 560.0f};

class CloseUpPlayTest : public GameMapFixture, public ::testing::WithParamInterface<EPlayRun>
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        GameMapFixture::SetUp();
        InstallCloseUps();
        m_Play.m_Map = m_Map;
        ASSERT_TRUE(m_Play.Install());
        Author();
        m_Authored = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    }
    void TearDown() override
    {
        m_Play.Uninstall();
        m_Map = m_Play.m_Map;
        GameMapFixture::TearDown();
        SceneGameHook<ISceneCloseUps>().reset();
        SetOpenZoomSource({});
    }

    // A position flight of the layer over half a second between two keys,
    // which the scenario's end reports back to the scene.
    void Flight(const std::shared_ptr<CZoomScene>& zoom, const std::shared_ptr<CWidget>& layer,
                const std::string& event, const std::string& callback,
                const std::array<std::shared_ptr<CKeyVec2>*, 2>& keys)
    {
        auto flight = Make<CScenario>(event + "Flight", "CScenario");
        auto track = Make<CTrack>("Track", "CTrack", flight);
        ASSERT_TRUE(flight && track);
        track->SetTargetObject(layer->GetGUID());
        Set(track, "Property", "Transformation.Position");
        for (size_t k = 0; k < keys.size(); ++k) {
            *keys[k] = Make<CKeyVec2>("Key" + std::to_string(k), "CKeyVec2", track);
            ASSERT_TRUE(*keys[k]);
            (*keys[k])->SetTimeOffset(0.5f * static_cast<float>(k));
        }
        ASSERT_TRUE(zoom->ConnectTrigger(event, flight, "Play"));
        ASSERT_TRUE(flight->ConnectTrigger("OnEnd", zoom, callback));
    }
    // The room with its switcher aimed at the desk's close-up; the close-up
    // scene over the room, its layer flying out of the switcher
    // as it opens (the keys the scene writes) and back to it as it closes,
    // a close button in the layer.
    void Author()
    {
        auto room = Kelvo::Test::LaidAt(Make<CWidget>("Room", "CWidget"), {0.0f, 0.0f}, {1000.0f, 700.0f});
        ASSERT_TRUE(room);
        auto desk = Kelvo::Test::LaidAt(Make<CZoomContent>("Desk", "CZoomContent", room), {0.0f, 0.0f},
                                        {800.0f, 600.0f});
        ASSERT_TRUE(desk);
        ASSERT_TRUE(Kelvo::Test::LaidAt(Make<CWidget>("Drawer", "CWidget", desk), {300.0f, 200.0f}, {200.0f, 100.0f}));
        desk->SetVisible(false);
        auto opener = Kelvo::Test::LaidAt(Make<CZoomSwitcher>("DeskSwitch", m_SwitcherClass, room), kSwitcherAt,
                                          {100.0f, 60.0f});
        ASSERT_TRUE(opener);
        SetRef(opener, "Target", desk);
        // Over the room, drawn after it.
        auto zoom = Kelvo::Test::LaidAt(Make<CZoomScene>("Zoom", "CZoomScene"), {0.0f, 0.0f}, {1000.0f, 700.0f});
        ASSERT_TRUE(zoom);
        auto layer = Kelvo::Test::LaidAt(Make<CWidget>("ZoomLayer", "CWidget", zoom), {0.0f, 0.0f}, {900.0f, 600.0f});
        auto node = Make<CWidget>("Contents", "CWidget", layer);
        ASSERT_TRUE(layer && node);
        layer->SetVisible(false);
        SetRef(zoom, "Content Node", node);
        // Where a close-up opened over another keeps the one below.
        auto prevLayer = Make<CWidget>("PrevLayer", "CWidget", zoom);
        ASSERT_TRUE(prevLayer);
        prevLayer->SetVisible(false);
        SetRef(zoom, "Prev Content Node", Make<CWidget>("Previous", "CWidget", prevLayer));
        std::shared_ptr<CKeyVec2> first, last, closeFrom, closeTo;
        ASSERT_NO_FATAL_FAILURE(Flight(zoom, layer, "OnShowFirst", "AfterShow", {&first, &last}));
        zoom->FindProperty("Position First Key", "Zoom")->SetId(first->GetGUID());
        zoom->FindProperty("Position Last Key", "Zoom")->SetId(last->GetGUID());
        ASSERT_NO_FATAL_FAILURE(Flight(zoom, layer, "OnHideLast", "AfterHide", {&closeFrom, &closeTo}));
        closeFrom->SetValue({0.0f, 0.0f});
        closeTo->SetValue(kSwitcherAt);
        auto close = Kelvo::Test::LaidAt(Make<CButton>("Close", "CButton", layer), {840.0f, 20.0f}, {40.0f, 40.0f});
        ASSERT_TRUE(close);
        ASSERT_TRUE(close->ConnectTrigger("OnClick", zoom, "Hide"));
        ASSERT_NO_FATAL_FAILURE(AuthorMore(room, desk, zoom));
        zoom->SetVisible(false);
        zoom->OnLoad();

        desk->AttachToZoomNode(zoom);
        for (const auto& content : m_MoreContents)
            content->AttachToZoomNode(zoom);
    }
    // What a variant adds to the room, the desk and the scene.
    virtual void AuthorMore(const std::shared_ptr<CWidget>&, const std::shared_ptr<CZoomContent>&,
                            const std::shared_ptr<CZoomScene>&)
    {
    }
    // The bytes read into a new map as the game reads a map, and entered.
    void Enter(const std::vector<uint8_t>& bytes, bool pivoted = false)
    {
        ASSERT_FALSE(bytes.empty());
        m_Play.m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        m_Play.m_Map = m_Map;
        if (pivoted) {
            ASSERT_NO_FATAL_FAILURE(
                Kelvo::Test::PivotInCentres(*m_Map, {"Room.DeskSwitch", "Zoom.ZoomLayer.Close"}, {37.0f, 23.0f}));
        }
        m_Map->Activate();
        m_Play.Frame();
    }
    // As the project saves: the map settled and left, then loaded into an
    // input service made again.
    void SaveAndLoad()
    {
        const std::vector<uint8_t> saved = m_Play.LeaveAndWrite();
        ASSERT_TRUE(m_Play.Install());
        Enter(saved);
    }

    std::shared_ptr<CZoomScene> Zoom() const
    {
        return std::dynamic_pointer_cast<CZoomScene>(m_Map->FindObjectByPath("Zoom"));
    }
    std::shared_ptr<CWidget> Widget(const std::string& path) const
    {
        return std::dynamic_pointer_cast<CWidget>(m_Map->FindObjectByPath(path));
    }
    // What the player sees of the close-up: open or shut, moving or still.
    std::string Seen() const
    {
        auto zoom = Zoom();
        if (!zoom)
            return "no zoom";
        auto shown = zoom->GetShownContent();
        return std::string(shown ? "showing " + shown->GetName() : "showing nothing") +
               (zoom->IsInTransition() ? ", moving" : ", still") +
               (zoom->IsVisibleFlagSet() ? ", visible" : ", hidden");
    }
    // A click on what the path names, then the flight's frames; the close-up
    // ends open or shut as asked.
    SPlayStep Click(const std::string& path, bool open)
    {
        return {"click " + path, [this, path, open] {
                    auto target = m_Map->FindObjectByPath(path);
                    ASSERT_TRUE(target) << path;
                    m_Play.Pointer().Click(Kelvo::Test::DrawnCentre(*target));
                    m_Play.Play(kFlightFrames * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), open ? "showing Desk, still, visible" : "showing nothing, still, hidden");
                    auto layer = Widget("Zoom.ZoomLayer");
                    ASSERT_TRUE(layer);
                    const vec2 at = layer->GetPosition();
                    const vec2 expected = open ? vec2{0.0f, 0.0f} : kSwitcherAt;
                    EXPECT_NEAR(at.x, expected.x, 0.01f) << "the layer lands where its flight ends";
                    EXPECT_NEAR(at.y, expected.y, 0.01f);
                }};
    }
    std::vector<SPlayStep> Steps()
    {
        std::vector<SPlayStep> steps{Click("Room.DeskSwitch", true), Click("Zoom.ZoomLayer.Close", false)};
        // Shut, the switcher opens it again, unless it faded out as it was picked.
        if (m_SwitcherReopens) {
            steps.push_back(Click("Room.DeskSwitch", true));
            steps.push_back(Click("Zoom.ZoomLayer.Close", false));
        }
        return steps;
    }
    Kelvo::Test::CPlayHost Host()
    {
        return m_Play.Host([this] { SaveAndLoad(); });
    }
    // The steps broken off at drawn frames, each run from the authored map.
    void ExpectBrokenOffAtDrawnFrames(const std::string& name, std::function<std::vector<SPlayStep>()> steps)
    {
        Kelvo::Test::CPlayHost host = Host();
        Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
            name, host, [this] { Enter(m_Authored); }, std::move(steps), [this] { return Seen(); });
        Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
    }
    SPlayTrace Run(EPlayRun run)
    {
        SCOPED_TRACE(Kelvo::Test::PlayRunName(run));
        Enter(m_Authored, run == EPlayRun::Pivoted);
        if (HasFatalFailure())
            return {};
        Kelvo::Test::CPlayHost host = Host();
        SPlayTrace trace;
        Kelvo::Test::RunPlaySteps(host, Steps(), run, 1, &trace);
        EXPECT_EQ(Seen(), "showing nothing, still, hidden");
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*m_Map));
        return trace;
    }

    CMapPlay m_Play;
    std::vector<uint8_t> m_Authored;
    // The switcher's class, set before the set-up authors the room.
    std::string m_SwitcherClass = "CZoomSwitcher";
    // Contents a variant adds, attached to the scene as the desk is.
    std::vector<std::shared_ptr<CZoomContent>> m_MoreContents;
    bool m_SwitcherReopens = true;
};

TEST_P(CloseUpPlayTest, EndsAsTheStraightPlayDoes)
{
    Kelvo::Test::ExpectSameTraceAsStraight(GetParam(), [this](EPlayRun run) { return Run(run); });
}

// The play saved and loaded, or left and entered again, at a frame
// RapidCheck draws, the close-up flying in or out as often as not.
class CloseUpDrawnFrameTest : public CloseUpPlayTest
{
};

TEST_F(CloseUpDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("the close-up", [this] { return Steps(); });
}

// The same close-up opened by a pop-up switcher, which fades out as it is
// picked while the close-up flies out of it: broken off in the fade too.
class PopupCloseUpDrawnFrameTest : public CloseUpPlayTest
{
protected:
    PopupCloseUpDrawnFrameTest()
    {
        m_SwitcherClass = "CPopupSwitcher";
        m_SwitcherReopens = false;
    }
};

TEST_F(PopupCloseUpDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("the pop-up close-up", [this] { return Steps(); });
}

// A letter that pops up over the open desk from a pop-up switcher inside
// it, flying in and out over the close-up, then the desk shut: broken off in
// the pop-up's flights too.
class PopUpOverCloseUpDrawnFrameTest : public CloseUpPlayTest
{
protected:
    // What opens over the desk: its class, its switcher's, the scene's node
    // for it and the triggers of its flights.
    struct SOver
    {
        const char* content;
        const char* switcher;
        const char* node;
        const char* show;
        const char* hide;
    };
    SOver m_Over{"CPopUpContent", "CPopupSwitcher", "PopUp Node", "OnShowPopUp", "OnHidePopUp"};

    void AuthorMore(const std::shared_ptr<CWidget>& room, const std::shared_ptr<CZoomContent>& desk,
                    const std::shared_ptr<CZoomScene>& zoom) override
    {
        auto layer =
            Kelvo::Test::LaidAt(Make<CWidget>("PopUpLayer", "CWidget", zoom), {200.0f, 150.0f}, {500.0f, 350.0f});
        auto node = Make<CWidget>("PopUps", "CWidget", layer);
        ASSERT_TRUE(layer && node);
        layer->SetVisible(false);
        SetRef(zoom, m_Over.node, node);
        std::shared_ptr<CKeyVec2> from, to, back, gone;
        ASSERT_NO_FATAL_FAILURE(Flight(zoom, layer, m_Over.show, "AfterShow", {&from, &to}));
        ASSERT_NO_FATAL_FAILURE(Flight(zoom, layer, m_Over.hide, "AfterHide", {&back, &gone}));
        for (const auto& key : {from, to, back, gone})
            key->SetValue({200.0f, 150.0f});
        auto letter = Kelvo::Test::LaidAt(Make<CZoomContent>("Letter", m_Over.content, room), {0.0f, 0.0f},
                                          {400.0f, 300.0f});
        ASSERT_TRUE(letter);
        ASSERT_TRUE(Kelvo::Test::LaidAt(Make<CWidget>("Page", "CWidget", letter), {50.0f, 50.0f}, {300.0f, 200.0f}));
        letter->SetVisible(false);
        m_MoreContents.push_back(letter);
        auto opener = Kelvo::Test::LaidAt(Make<CZoomSwitcher>("LetterSwitch", m_Over.switcher, desk),
                                          {100.0f, 100.0f}, {150.0f, 100.0f});
        ASSERT_TRUE(opener);
        SetRef(opener, "Target", letter);
    }
    std::string PathTo(const std::string& name) const
    {
        std::string found;
        std::function<void(const std::shared_ptr<CHierarchyObject>&, const std::string&)> walk =
            [&](const std::shared_ptr<CHierarchyObject>& at, const std::string& path) {
                for (int index = 0; index < at->GetChildCount() && found.empty(); ++index)
                    if (auto child = at->GetChild(index)) {
                        const std::string below = path.empty() ? child->GetName() : path + "." + child->GetName();
                        if (child->GetName() == name)
                            found = below;
                        else
                            walk(child, below);
                    }
            };
        walk(m_Map->GetRoot(), "");
        return found;
    }
    SPlayStep ClickAndWait(const std::string& name, std::string seen)
    {
        return {"click " + name, [this, name, seen] {
                    auto target = m_Map->FindObjectByPath(PathTo(name));
                    ASSERT_TRUE(target) << name;
                    m_Play.Pointer().Click(Kelvo::Test::DrawnCentre(*target));
                    m_Play.Play(kFlightFrames * CMapPlay::kFrameSeconds);
                    EXPECT_EQ(Seen(), seen);
                }};
    }
    std::vector<SPlayStep> PopUpSteps()
    {
        return {ClickAndWait("DeskSwitch", "showing Desk, still, visible"),
                ClickAndWait("LetterSwitch", "showing Letter, still, visible"),
                ClickAndWait("Close", "showing Desk, still, visible"),
                ClickAndWait("Close", "showing nothing, still, hidden")};
    }
};

TEST_F(PopUpOverCloseUpDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("a pop-up over the close-up", [this] { return PopUpSteps(); });
}

// The same over the desk with a mini close-up opened by a zoom switcher.
class MiniCloseUpOverCloseUpDrawnFrameTest : public PopUpOverCloseUpDrawnFrameTest
{
protected:
    MiniCloseUpOverCloseUpDrawnFrameTest()
    {
        m_Over = {"CMiniZoomContent", "CZoomSwitcher", "MiniZoom Node", "OnShowMiniZoom", "OnHideMiniZoom"};
    }
};

TEST_F(MiniCloseUpOverCloseUpDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    ExpectBrokenOffAtDrawnFrames("a mini close-up over the close-up", [this] { return PopUpSteps(); });
}

// A hint asked for while the desk is shut: a key lies in it, so the hint
// marks the desk's switcher with its effect while the button recharges,
// and the player then opens and shuts the desk: broken off in the hint's
// effect and the recharge too.
class HintedCloseUpDrawnFrameTest : public CloseUpPlayTest
{
protected:
    static constexpr float kEffectSeconds = 0.5f;
    static constexpr float kRechargeSeconds = 1.0f;

    // A scenario moving a stand-in of its own, the given seconds long.
    std::shared_ptr<CScenario> Effect(const std::string& name, float seconds)
    {
        auto scenario = Make<CScenario>(name, "CScenario");
        auto standIn = Kelvo::Test::LaidAt(Make<CWidget>(name + "StandIn", "CWidget"), {0.0f, 0.0f}, {1.0f, 1.0f});
        auto track = Make<CTrack>("Track", "CTrack", scenario);
        if (!scenario || !standIn || !track)
            return nullptr;
        standIn->SetNoInput(true);
        track->SetTargetObject(standIn->GetGUID());
        Set(track, "Property", "Transformation.Position");
        for (const float at : {0.0f, seconds}) {
            auto key = Make<CKeyVec2>("Key" + std::to_string(at), "CKeyVec2", track);
            if (!key)
                return nullptr;
            key->SetTimeOffset(at);
            key->SetValue({at * 10.0f, at * 10.0f});
        }
        return scenario;
    }
    void AuthorMore(const std::shared_ptr<CWidget>& room, const std::shared_ptr<CZoomContent>& desk,
                    const std::shared_ptr<CZoomScene>&) override
    {
        auto stand = Kelvo::Test::LaidAt(Make<CItemObject>("Stand", "CItemObject", desk), {300.0f, 320.0f},
                                         {80.0f, 80.0f});
        auto key = Make<CItem>("Key", "CItem", stand);
        ASSERT_TRUE(stand && key);
        Property(key, "Collectable")->SetBool(true);
        SetRef(stand, "Item reference", key);
        // The HUD holds the marks the hint leaves.
        ASSERT_TRUE(Make<CHUD>("HUD", "CHUD"));
        auto hints = Make<CHintSystem>("Hints", "CHintSystem");
        auto button = Kelvo::Test::LaidAt(Make<CWidget>("HintButton", "CWidget", room), {880.0f, 620.0f},
                                          {80.0f, 40.0f});
        ASSERT_TRUE(hints && button);
        SetRef(hints, "Hint button", button);
        auto recharge = Effect("Recharge", kRechargeSeconds);
        auto sparkle = Effect("Sparkle", kEffectSeconds);
        ASSERT_TRUE(recharge && sparkle);
        SetRef(hints, "Recharge hint scenario", recharge);
        SetRef(hints, "Zoom switcher hint scenario", sparkle);
        Property(hints, "Hint load time")->SetFloat(kRechargeSeconds);
    }
    std::string Probe() const
    {
        auto button = Widget("Room.HintButton");
        return Seen() + (button && button->IsNoInput() ? ", the hint recharges" : "");
    }
    std::vector<SPlayStep> HintedSteps()
    {
        SPlayStep hint = Kelvo::Test::Wait(static_cast<int>((kRechargeSeconds + 0.5f) / CMapPlay::kFrameSeconds),
                                           "the hint marks the desk's switcher and the button recharges");
        hint.act = [this] {
            auto button = Widget("Room.HintButton");
            ASSERT_TRUE(button);
            const int breaks = m_Breaks;
            m_Play.Pointer().Click(Kelvo::Test::DrawnCentre(*button));
            // A break in the click's frames settles the hint it asked for: its
            // effect has played, and a loaded hint system keeps no record of it.
            if (m_Breaks != breaks)
                return;
            auto hints = CHintSystem::GetInstance();
            ASSERT_TRUE(hints);
            ASSERT_FALSE(hints->GetLastHint().empty()) << "the button asks for a hint";
            EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_ZOOM_SWITCHER);
            EXPECT_EQ(hints->GetLastHint().back()->m_ZoomSwitcher, m_Map->FindObjectByPath("Room.DeskSwitch"));
            std::shared_ptr<CHierarchyObject> marks = hints->GetPresenter().GetTempObjectsParent();
            ASSERT_TRUE(marks);
            EXPECT_EQ(marks->GetChildCount(), 1) << "the effect's copy plays on the switcher";
        };
        std::vector<SPlayStep> steps{hint};
        for (SPlayStep& step : Steps())
            steps.push_back(std::move(step));
        return steps;
    }

    int m_Breaks = 0;
};

TEST_F(HintedCloseUpDrawnFrameTest, BrokenOffAtADrawnFrameItEndsAsPlayedStraight)
{
    Kelvo::Test::CPlayHost host(
        [this] { m_Play.Frame(); },
        [this] {
            ++m_Breaks;
            SaveAndLoad();
        },
        [this]() -> CHierarchy& { return *m_Play.m_Map; },
        [this] {
            ++m_Breaks;
            m_Play.LeaveAndEnterAgain();
        });
    host.CountFrames(m_Play.m_Frames);
    Kelvo::Test::SDrawnFramePlay play = Kelvo::Test::DrawnFramePlay(
        "the hinted close-up", host, [this] { Enter(m_Authored); }, [this] { return HintedSteps(); },
        [this] { return Probe(); });
    Kelvo::Test::ExpectPlayBrokenAtDrawnFramesAsPlayedStraight(play);
}

INSTANTIATE_TEST_SUITE_P(Runs, CloseUpPlayTest,
                         ::testing::Values(EPlayRun::Straight, EPlayRun::Saved, EPlayRun::Pivoted,
                                           EPlayRun::Reentered),
                         Kelvo::Test::SPlayRunTestName());

} // namespace
} // namespace Kelvo::test
