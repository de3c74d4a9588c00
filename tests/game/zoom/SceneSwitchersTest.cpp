#include "tests/game/objects/SwitcherTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/SceneSwitchers.h"
#include "game/zoom/ZoomContent.h"
#include "tests/support/ProfileDoubles.h"

#include <gmock/gmock.h>

namespace Kelvo::test {

// A particle effect that plays without an effect file and notes the calls.
class CSwitcherParticle : public CParticleEffect2D
{
    KELVO_DECLARE_CLASS(CSwitcherParticle, CParticleEffect2D)

public:
    void Play() override
    {
        m_Calls.push_back("play");
        m_Playing = true;
    }
    void RestartEmitters() override
    {
        m_Calls.push_back("restart");
        m_Playing = true;
    }
    void StopEmitters() override
    {
        m_Calls.push_back("stop emitters");
        m_Playing = false;
    }
    bool IsPlaying() const override { return m_Playing; }

    std::vector<std::string> m_Calls;
    bool m_Playing = false;
};

KELVO_REGISTER_CLASS(CSwitcherParticle, 0)

bool CSwitcherParticle::DeclareClass(CClassDeclaration<CSwitcherParticle>&)
{
    return true;
}

namespace {

class SceneSwitchersTest : public SwitcherTest
{
protected:
    void SetUp() override
    {
        SwitcherTest::SetUp();
        MeskServices().m_ProfileManager = m_Profiles;
        m_Profiles->m_Active = m_Profile;
    }

    void TearDown() override
    {
        MeskServices().m_ProfileManager.reset();
        SwitcherTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> MakeSwitcher(const std::string& name)
    {
        auto switcher = Make<T>(m_Map, name, T::GetStaticTypeInfo(), m_Scene);
        EXPECT_TRUE(switcher) << name;
        if (switcher)
            switcher->SetTarget(m_Kitchen);
        return switcher;
    }

    // A hidden-object scene of the kitchen's map (or under the parent there).
    std::shared_ptr<CHierarchyObject> MakeHOScene(const std::string& name, int order,
                                                  const std::shared_ptr<CHierarchyObject>& parent = nullptr,
                                                  const std::shared_ptr<CHierarchy>& map = nullptr)
    {
        const std::shared_ptr<CHierarchy>& in = map ? map : m_OtherMap;
        auto scene = in->CreateObjectEx(name, "CHOInstance", parent);
        EXPECT_TRUE(scene) << name;
        if (scene)
            SetField(scene, "Order Number", std::to_string(order));
        return scene;
    }

    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                      const std::shared_ptr<CHierarchyObject>& target)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(field, "");
        ASSERT_TRUE(property) << field;
        property->SetId(target->GetGUID());
    }

    // The scene waits to start when its place is entered.
    static void Pend(const std::shared_ptr<CHierarchyObject>& scene, bool on)
    {
        std::shared_ptr<IProperty> property = scene->FindProperty("LaunchOnEnter", "Launch on enter location");
        ASSERT_TRUE(property);
        property->SetText(on ? "1" : "0");
    }

    static std::vector<std::string> SceneNames(const CHOSwitcher& switcher)
    {
        std::vector<std::string> names;
        for (const auto& scene : switcher.GetScenes())
            names.push_back(scene->GetInstance() ? scene->GetInstance()->GetName() : "-");
        return names;
    }

    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();
    std::shared_ptr<CDifficultyProfile> m_Profile = std::make_shared<CDifficultyProfile>();
};

TEST_F(SceneSwitchersTest, AMinigameSwitcherSwitchesWithAnItemHeldALocationSwitcherDoesNot)
{
    auto location = MakeSwitcher<CLocationSwitcher>("ToKitchen");
    auto minigame = MakeSwitcher<CMinigameSwitcher>("ToPuzzle");
    auto zoom = MakeSwitcher<CFullscreenZoomSwitcher>("ToDesk");
    m_Services->m_Held = m_Map->CreateObject("Key", CHierarchyObject::GetStaticTypeInfo(), nullptr);
    for (const std::shared_ptr<CHierarchySwitcher>& switcher :
         std::vector<std::shared_ptr<CHierarchySwitcher>>{location, minigame, zoom})
        switcher->OnClick(CLICK_LEFT, {1.0f, 1.0f});
    EXPECT_FALSE(location->IsSwitchActive());
    EXPECT_TRUE(minigame->IsSwitchActive());
    EXPECT_TRUE(zoom->IsSwitchActive());

    m_Services->m_Held.reset();
    location->OnClick(CLICK_LEFT, {1.0f, 1.0f});
    EXPECT_TRUE(location->IsSwitchActive());
}

TEST_F(SceneSwitchersTest, EachKindTellsTheHintSearchWhetherItLeadsOnAndSetsItsMarkers)
{
    auto location = MakeSwitcher<CLocationSwitcher>("ToKitchen");
    auto back = MakeSwitcher<CBackSwitcher>("Back");
    auto zoom = MakeSwitcher<CFullscreenZoomSwitcher>("ToDesk");
    auto minigame = MakeSwitcher<CMinigameSwitcher>("ToPuzzle");
    auto ho = MakeSwitcher<CHOSwitcher>("ToScene");
    auto exit = MakeSwitcher<CExitGameSwitcher>("Exit");
    auto fresh = MakeSwitcher<CForceNewGameSwitcher>("Fresh");

    EXPECT_TRUE(location->IsOnDiaryMap());
    EXPECT_TRUE(location->CanSwitch());
    EXPECT_TRUE(back->CanSwitch());
    EXPECT_TRUE(zoom->IsOnDiaryMap());
    EXPECT_FALSE(zoom->CanSwitch()) << "though it is on the diary map";
    EXPECT_FALSE(minigame->CanSwitch());
    EXPECT_FALSE(ho->CanSwitch());
    EXPECT_TRUE(exit->CanSwitch());
    SetField(location, "Is On Diary Map", "0");
    EXPECT_FALSE(location->CanSwitch());
    EXPECT_EQ(location->GetObjectFlags() & OBJECT_FLAG_ON_DIARY_MAP, 0u);

    EXPECT_TRUE(location->ShowsCursorContext());
    EXPECT_EQ(location->GetTapPreview(), 1);
    EXPECT_FALSE(ho->ShowsCursorContext());
    EXPECT_EQ(ho->GetTapPreview(), 0);
    EXPECT_TRUE(back->IsBack());
    EXPECT_FALSE(location->IsBack());
    EXPECT_TRUE(exit->IsExitGame());
    EXPECT_FALSE(exit->IsForceNewGame());
    EXPECT_TRUE(fresh->IsForceNewGame());
    EXPECT_FALSE(exit->IsInOpenZoom());
}

TEST_F(SceneSwitchersTest, OnlySwitchersIntoCloseUpsAndMinigamesGlimmerAndObeyOrSkipConditions)
{
    auto location = MakeSwitcher<CLocationSwitcher>("ToKitchen");
    auto minigame = MakeSwitcher<CMinigameSwitcher>("ToPuzzle");
    auto zoom = MakeSwitcher<CFullscreenZoomSwitcher>("ToDesk");
    EXPECT_FALSE(location->CanGlimmer());
    EXPECT_TRUE(minigame->CanGlimmer());
    EXPECT_TRUE(zoom->CanGlimmer());

    for (const auto& switcher : std::vector<std::shared_ptr<CHierarchySwitcher>>{location, minigame})
        AddToList<CSwitcherCondition>(switcher, "Conditions", "Never")->m_Holds = false;
    EXPECT_FALSE(location->CheckConditions());
    EXPECT_TRUE(minigame->CheckConditions()) << "a minigame switcher does not look at its conditions";

    SetField(minigame, "Turn off glimmering after visit", "1");
    minigame->DoSwitchTarget();
    EXPECT_FALSE(minigame->CanGlimmer());
    zoom->DoSwitchTarget();
    EXPECT_TRUE(zoom->CanGlimmer()) << "its flag is clear by default";
}

TEST_F(SceneSwitchersTest, SwitchersIntoCloseUpsGetTheCloseUpCursorOnceTheirResourcesAreIn)
{
    auto minigame = MakeSwitcher<CMinigameSwitcher>("ToPuzzle");
    auto zoom = MakeSwitcher<CFullscreenZoomSwitcher>("ToDesk");
    auto ho = MakeSwitcher<CHOSwitcher>("ToScene");
    for (const auto& switcher : std::vector<std::shared_ptr<CHierarchySwitcher>>{minigame, zoom, ho}) {
        SetField(switcher, "Cursor", "Hand");
        switcher->PreloadResources(true);
        EXPECT_EQ(switcher->GetCursorName(), "Hand") << "a list-only pass changes nothing";
        switcher->PreloadResources(false);
        EXPECT_EQ(switcher->GetCursorName(), "Close Up") << switcher->GetName();
    }
    EXPECT_FALSE(zoom->ShowsCursorContext()) << "a full-screen close-up shows no context text";

    // A map that stored the switcher fixed and with another cursor.
    SetField(minigame, "Cursor", "Hand");
    minigame->OnLoad();
    EXPECT_EQ(minigame->GetCursorName(), "Hand");
    SetField(minigame, "FixedSwitcher", "0");
    minigame->OnLoad();
    EXPECT_EQ(minigame->GetCursorName(), "Close Up");
    EXPECT_TRUE(minigame->IsFixedSwitcher());
}

TEST_F(SceneSwitchersTest, ABackSwitcherRefusesAHiddenObjectGameNodeUnlessAllowedAndShowsItsCursor)
{
    auto back = MakeSwitcher<CBackSwitcher>("Back");
    auto hoNode = m_ProjectMap->CreateObjectEx("Scene1", "CProject_HOGame", m_Project);
    ASSERT_TRUE(hoNode);
    back->SetTarget(hoNode);
    EXPECT_EQ(back->GetTargetReference(), hoNode) << "allowed by default";
    back->SetTarget(m_Kitchen);
    SetField(back, "Can back to HO", "0");
    back->SetTarget(hoNode);
    EXPECT_EQ(back->GetTargetReference(), m_Kitchen) << "the previous target stays";
    back->SetTarget(nullptr);
    EXPECT_EQ(back->GetTargetReference(), m_Kitchen);

    TakeLog();
    back->OnMouseEnter(back, {1.0f, 1.0f});
    back->OnMouseLeave(back, {1.0f, 1.0f});
    const std::vector<std::string> log = TakeLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_THAT(log, ::testing::Contains("cursor 3 Nav Back"));
    EXPECT_EQ(log.back(), "cursor 3 ");
}

TEST_F(SceneSwitchersTest, AHiddenObjectSwitcherListsItsScenesByOrderAfterInventoryScenes)
{
    auto ho = MakeSwitcher<CHOSwitcher>("ToScene");
    MakeHOScene("Second", 2);
    MakeHOScene("First", 1);
    auto extras = MakeHOScene("Extras", 0);
    SetField(extras, "Extras Instance", "1");
    auto inventory = m_OtherMap->CreateObjectEx("Inventory", "CIHOSInstance", nullptr);
    ASSERT_TRUE(inventory);
    // A mini scene inside the switcher's close-up, in this map.
    auto zoom = Make<CZoomContent>(m_Map, "Mini", CZoomContent::GetStaticTypeInfo(), m_Scene);
    ASSERT_TRUE(zoom);
    MakeHOScene("Mini", 3, zoom, m_Map);
    Refer(ho, "Mini Ho Zoom", zoom);

    EXPECT_FALSE(ho->IsCollected());
    ho->Refresh();
    EXPECT_TRUE(ho->IsCollected());
    EXPECT_THAT(SceneNames(*ho), ::testing::ElementsAre("Inventory", "First", "Second", "Mini"));
    EXPECT_TRUE(ho->IsActive()) << "the inventory scene is not finished";

    auto added = MakeHOScene("Added", 0);
    ho->AddHOInstance(added);
    EXPECT_EQ(SceneNames(*ho).back(), "Added") << "appended, not sorted again";
}

TEST_F(SceneSwitchersTest, AHiddenObjectSwitcherFollowsItsScenesWithItsParticleExceptForExperts)
{
    auto ho = MakeSwitcher<CHOSwitcher>("ToScene");
    auto scene = MakeHOScene("Scene", 1);
    auto particle = Make<CSwitcherParticle>(m_Map, "Sparkle", CSwitcherParticle::GetStaticTypeInfo(), m_Scene);
    ASSERT_TRUE(particle);
    Refer(ho, "Particle", particle);

    ho->Update(0.1f);
    EXPECT_FALSE(ho->BlocksInput()) << "no scene is under way";
    EXPECT_FALSE(particle->IsPlaying());

    Pend(scene, true);
    ho->Update(0.0f);
    EXPECT_FALSE(ho->BlocksInput()) << "an update without time refreshes nothing";
    ho->Update(0.1f);
    EXPECT_TRUE(ho->BlocksInput());
    // The first refresh turned the fresh switcher off.
    EXPECT_THAT(particle->m_Calls, ::testing::ElementsAre("stop emitters", "play", "restart"));

    Pend(scene, false);
    EXPECT_FALSE(ho->IsActive()) << "asking refreshes too";
    EXPECT_FALSE(particle->IsPlaying());

    for (int difficulty : {2, 3}) {
        SCOPED_TRACE(difficulty);
        m_Profile->m_Difficulty = difficulty;
        Pend(scene, true);
        particle->Play();
        ho->Update(0.1f);
        EXPECT_TRUE(ho->BlocksInput()) << "still follows its scenes";
        EXPECT_FALSE(particle->IsPlaying()) << "stopped, never started";
        Pend(scene, false);
        ho->Update(0.1f);
        EXPECT_FALSE(ho->BlocksInput());
    }
}

TEST_F(SceneSwitchersTest, AHiddenObjectSwitcherWithoutScenesStaysOffAndAClickOpensItsMiniCloseUp)
{
    auto ho = MakeSwitcher<CHOSwitcher>("ToScene");
    ho->SetTarget(m_Hall);
    m_Project->m_Maps.erase("Hall");
    ho->Update(0.1f);
    EXPECT_TRUE(ho->GetScenes().empty());
    EXPECT_FALSE(ho->BlocksInput());

    auto zoom = Make<CZoomContent>(m_Map, "Mini", CZoomContent::GetStaticTypeInfo(), m_Scene);
    ASSERT_TRUE(zoom);
    zoom->Hide();
    Refer(ho, "Mini Ho Zoom", zoom);
    ho->OnClick(CLICK_RIGHT, {1.0f, 1.0f});
    EXPECT_TRUE(zoom->IsVisibleFlagSet()) << "for every click kind";
}

} // namespace
} // namespace Kelvo::test
