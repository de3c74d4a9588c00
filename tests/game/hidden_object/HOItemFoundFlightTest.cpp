#include "game/hidden_object/HOEffects.h"

#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "scenario/Track.h"
#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kelvo::test {

// Runs the list's finish-all again from an end action, and notes it.
class CHOFinishAgain : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CHOFinishAgain, CHierarchyObject)

public:
    void Again()
    {
        HOJournal().push_back("again");
        if (m_Effects)
            m_Effects->FinishAll();
    }

    std::shared_ptr<CHOEffects> m_Effects;
};

KELVO_REGISTER_CLASS(CHOFinishAgain, 0)

bool CHOFinishAgain::DeclareClass(CClassDeclaration<CHOFinishAgain>& c)
{
    c.Function("Again", &CHOFinishAgain::Again);
    return true;
}

namespace {

class HOItemFoundFlightTest : public HOEffectsTest
{
protected:
    void Prepare(bool toList, bool curved = false)
    {
        PrepareScene({"Key", "Cup"});
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", toList ? "1" : "0");
        SetField(m_List, "Use Curved HoItem Flight", curved ? "1" : "0");
        StartScene();
    }
    // The flying copies of items below the object.
    static std::vector<std::shared_ptr<CHOItemBase>> CopiesUnder(const std::shared_ptr<CHierarchyObject>& object)
    {
        std::vector<std::shared_ptr<CHOItemBase>> items;
        if (object)
            object->CollectDescendants(items);
        std::vector<std::shared_ptr<CHOItemBase>> copies;
        for (const auto& item : items)
            if (!item->GetHOInstance())
                copies.push_back(item);
        return copies;
    }
    // A scene of a key and a cup that asks for three names, more than its
    // items carry, so that each entry draws again; the player finds the key,
    // leaves the map with the scene unfinished and comes back.
    void FindTheKeyLeaveAndComeBack(bool toList)
    {
        PrepareScene({"Key", "Cup"});
        Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
        SetField(m_List, "Item fly to inventory", toList ? "1" : "0");
        SetField(m_Scene, "HO Required Items count", "3");
        StartScene();
        ASSERT_EQ(m_Scene->GetRealItemsToFind(), 2);
        FindWithEffects(m_Items[0]);
        ASSERT_EQ(CopiesUnder(toList ? m_List->FindChild("FoundItemsParent") : m_Scene2D).size(), 1u);
        m_Map->Deactivate();
        ASSERT_FALSE(m_Scene->IsActive());
        m_Map->Activate();
        ASSERT_TRUE(m_Scene->IsActive()) << "entering the map starts the scene again";
    }
    // The map's frames over the time, a tenth of a second each.
    void Play(float seconds)
    {
        for (long frame = std::lround(seconds * 10.0f); frame > 0; --frame)
            m_Map->Update(0.1f);
    }
    // Picked, and counted once its effect scenario has run to its end.
    void FindWithEffects(const std::shared_ptr<CHOItemBase>& item)
    {
        const int before = m_Scene->GetFoundItems();
        item->PickItem();
        Play(1.5f);
        ASSERT_EQ(m_Scene->GetFoundItems(), before + 1) << item->GetName();
    }
    // The last key of the first track: the end point.
    static vec2 EndPoint(const std::shared_ptr<CScenario>& scenario)
    {
        vec2 end;
        std::shared_ptr<CTrack> track = scenario->GetTrack(0);
        EXPECT_TRUE(track && track->GetKeyVec2(static_cast<int>(track->GetKeyCount()) - 1, end));
        return end;
    }
};

TEST_F(HOItemFoundFlightTest, WithoutTheFlightTheCopyStaysInTheItemsScene)
{
    Prepare(false);
    m_Items[0]->PickItem();
    auto copies = CopiesUnder(m_Scene2D);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetParent(), m_Scene2D);
    EXPECT_TRUE(copies[0]->IsItemFound() && copies[0]->IsInInventory());
    EXPECT_TRUE(copies[0]->IsNoInput());
    EXPECT_EQ(copies[0]->GetGlobalPosition(), m_Items[0]->GetGlobalPosition());
    EXPECT_FALSE(m_Items[0]->IsVisibleFlagSet());
    EXPECT_FALSE(m_List->FindChild("FoundItemsParent"));

    std::vector<std::shared_ptr<CScenario>> playing;
    m_Scene2D->CollectDescendants(playing);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0]->IsPlaying());
    EXPECT_EQ(EndPoint(playing[0]), (vec2{10.0f, 10.0f})) << "no end point is set";
    EXPECT_EQ(playing[0]->GetTrack(0)->GetTargetObject(), copies[0]);

    // Counted only when the scenario (of one second) ends.
    EXPECT_FALSE(m_Items[0]->IsInInventory());
    EXPECT_EQ(m_Scene->GetFoundItems(), 0);
    Play(0.5f);
    EXPECT_EQ(m_Scene->GetFoundItems(), 0);
    Play(0.6f);
    EXPECT_TRUE(m_Items[0]->IsInInventory());
    EXPECT_EQ(m_Scene->GetFoundItems(), 1);
}

TEST_F(HOItemFoundFlightTest, TheStraightFlightEndsAtTheItemsPlaceInTheList)
{
    Prepare(true);
    m_Items[1]->PickItem();
    auto flying = ScenariosUnder("FoundItemsParent");
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(EndPoint(flying[0]), m_List->GlobalToLocal(m_Items[1]->GetHintPosition(), false));
    EXPECT_EQ(CopiesUnder(m_List->FindChild("FoundItemsParent")).size(), 1u);
}

TEST_F(HOItemFoundFlightTest, TheCurvedFlightBendsByAQuarterOfItsLength)
{
    Prepare(true, true);
    // One item left of its label, one right of it.
    m_Items[0]->SetPosition({-400.0f, 500.0f});
    m_Items[1]->SetPosition({1500.0f, 500.0f});
    for (const auto& item : m_Items) {
        SCOPED_TRACE(item->GetName());
        const vec2 start = item->GetGlobalPosition();
        const vec2 target = item->GetHintPosition();
        item->PickItem();
        std::shared_ptr<CHOItemBase> copy;
        for (const auto& candidate : CopiesUnder(m_List->FindChild("FoundItemsParent")))
            if (candidate->IsFlying())
                copy = candidate;
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetFlightDuration(), 1.0f);
        copy->Update(0.5f);
        // Halfway the wave is at its height: a quarter of the way, to the
        // side that is positive for a flight to the left.
        const vec2 way = target - start;
        const float side = way.x < 0.0f ? 1.0f : -1.0f;
        const vec2 expected = start + way * 0.5f + vec2{way.y, -way.x} * (0.25f * side);
        EXPECT_NEAR(copy->GetPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(copy->GetPosition().y, expected.y, 0.01f);
        EXPECT_GT(copy->GetPosition().y, start.y + way.y * 0.5f) << "both bend the same way";
        copy->StopFlight();
    }
}

TEST_F(HOItemFoundFlightTest, TheBurstTrailAndSecondFlightAreCopiesOfTheListsTemplates)
{
    PrepareScene({"Key"});
    Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
    Refer(m_List, "Item to inventory flight scenario", MakeEffectScenario("Flight"));
    Refer(m_List, "Inv Item found FX", Make<CParticleEffect2D>("Burst", "CParticleEffect2D"));
    Refer(m_List, "Flying item particle", Make<CParticleEffect2D>("Trail", "CParticleEffect2D"));
    SetField(m_List, "Item fly to inventory", "1");
    SetField(m_List, "Particles generated on hitmap", "1");
    m_Items[0]->SetHitmapFile("key_hit.bmp");
    StartScene();
    const vec2 target = m_List->GlobalToLocal(m_Items[0]->GetHintPosition(), false);
    const vec2 start = m_List->GlobalToLocal(m_Items[0]->GetGlobalPosition(), false);
    m_Items[0]->PickItem();

    std::vector<std::shared_ptr<CParticleEffect2D>> effects;
    m_List->CollectDescendants(effects);
    ASSERT_EQ(effects.size(), 2u);
    std::shared_ptr<CParticleEffect2D> burst = effects[0]->GetParent() == m_List ? effects[0] : effects[1];
    std::shared_ptr<CParticleEffect2D> trail = effects[0] == burst ? effects[1] : effects[0];
    EXPECT_EQ(burst->GetGlobalPosition(), m_Items[0]->GetHintPosition());
    EXPECT_EQ(trail->GetParent(), m_List->FindChild("FoundItemsParent"));
    EXPECT_EQ(trail->GetState().m_GenMapNameOverride, "key_hit.bmp");
    EXPECT_EQ(trail->GetState().m_GenMapSizeOverride, (vec2{100.0f, 100.0f}));

    std::shared_ptr<CScenario> flight;
    for (const auto& scenario : ScenariosUnder("FoundItemsParent"))
        if (scenario->GetName().find("Flight") != std::string::npos)
            flight = scenario;
    ASSERT_TRUE(flight);
    vec2 first;
    ASSERT_TRUE(flight->GetTrack(0)->GetKeyVec2(0, first));
    EXPECT_EQ(first, start);
    EXPECT_EQ(EndPoint(flight), target);
    EXPECT_TRUE(flight->IsPlaying());
}

TEST_F(HOItemFoundFlightTest, ASceneWithoutItemEffectsCountsAtOnce)
{
    PrepareScene({"Key"});
    Refer(m_List, "Item found scenario", MakeEffectScenario("Found"));
    SetField(m_Scene, "Show Ho Item effects on collect", "0");
    StartScene();
    m_Items[0]->PickItem();
    EXPECT_TRUE(m_Items[0]->IsInInventory());
    EXPECT_TRUE(CopiesUnder(m_Scene2D).empty());
}

TEST_F(HOItemFoundFlightTest, QuickFindsKeepTheirOwnCopiesAndCallbacks)
{
    Prepare(false);
    m_Items[0]->PickItem();
    Play(0.5f);
    m_Items[1]->PickItem();
    std::vector<std::shared_ptr<CScenario>> playing;
    m_Scene2D->CollectDescendants(playing);
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(CopiesUnder(m_Scene2D).size(), 2u);
    // The first flight ends half a second before the second.
    Play(0.6f);
    EXPECT_TRUE(m_Items[0]->IsInInventory());
    EXPECT_FALSE(m_Items[1]->IsInInventory());
    Play(0.5f);
    EXPECT_TRUE(m_Items[1]->IsInInventory());
}

TEST_F(HOItemFoundFlightTest, FinishAllEndsFlightsAndIsNotEnteredAgain)
{
    Prepare(true);
    Refer(m_List, "Inv Item found scenario", MakeEffectScenario("Done"));
    m_Items[0]->PickItem();
    ASSERT_FALSE(m_Items[0]->IsInInventory());
    auto again = Make<CHOFinishAgain>("Again", "CHOFinishAgain");
    again->m_Effects = Effects();
    // A label effect whose end action finishes again.
    ASSERT_TRUE(Effects()->PlayEffectScenario(m_List->GetInvItemFoundScenario(), Labels()[1], false, {}));
    auto labelEffects = ScenariosUnder("TempObjectsParent");
    ASSERT_EQ(labelEffects.size(), 1u);
    ASSERT_TRUE(labelEffects[0]->ConnectTrigger("OnEnd", again, "Again"));
    HOJournal().clear();

    Effects()->FinishAll();
    EXPECT_EQ(TakeEvents(), "again");
    EXPECT_TRUE(m_Items[0]->IsInInventory()) << "the flight's end counted the item";
    EXPECT_EQ(m_List->FindChild("TempObjectsParent")->GetChildCount(), 0);
}

TEST(HOEffectsToolMap, AToolsMapGetsNoEffectParentsAndPlaysNoLabelScenario)
{
    CMesk core;
    SetMeskInstance(&core);
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
    auto list = std::dynamic_pointer_cast<CHOInventory>(map->CreateObjectEx("List", "CHOInventory", nullptr));
    ASSERT_TRUE(list);
    list->PreloadResources(false);
    std::shared_ptr<CHOEffects> effects = list->GetEffects();
    ASSERT_TRUE(effects);
    EXPECT_FALSE(effects->GetTempObjectsParent());
    EXPECT_FALSE(effects->GetFoundItemsParent());
    auto scenario = std::dynamic_pointer_cast<CScenario>(map->CreateObjectEx("Done", "CScenario", nullptr));
    auto label = std::dynamic_pointer_cast<CHierarchyObject2D>(map->CreateObjectEx("Label", "CLabel", list));
    reference_ptr<CScenario> reference(scenario);
    EXPECT_FALSE(effects->PlayEffectScenario(reference, label, false, {}));
    effects->UpdateList(list->GetItems(), nullptr, {});
    effects->FinishAll();
    EXPECT_FALSE(list->FindChild("TempObjectsParent"));
    EXPECT_FALSE(list->FindChild("FoundItemsParent"));
    map->Clear();
    SetMeskInstance(nullptr);
}

// The copy that a found item's effects leave, in the scene or in the list,
// is nobody's item: a scene entered again counts its own two items once, and
// finding the cup wins it.
TEST_F(HOItemFoundFlightTest, ACopyLeftInTheSceneIsNotDrawnWhenTheSceneIsEnteredAgain)
{
    ASSERT_NO_FATAL_FAILURE(FindTheKeyLeaveAndComeBack(false));
    EXPECT_EQ(m_Scene->GetRealItemsToFind(), 2);
    EXPECT_EQ(m_List->GetItems().size(), 2u);
    EXPECT_EQ(Labels().size(), 2u);
    FindWithEffects(m_Items[1]);
    EXPECT_FALSE(m_Scene->IsActive()) << "the scene is won";
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
}

TEST_F(HOItemFoundFlightTest, ACopyLeftInTheListIsNotDrawnWhenTheSceneIsEnteredAgain)
{
    ASSERT_NO_FATAL_FAILURE(FindTheKeyLeaveAndComeBack(true));
    EXPECT_EQ(m_Scene->GetRealItemsToFind(), 2);
    EXPECT_EQ(m_List->GetItems().size(), 2u);
    FindWithEffects(m_Items[1]);
    EXPECT_FALSE(m_Scene->IsActive()) << "the scene is won";
    EXPECT_EQ(m_Scene->GetFoundItems(), 2);
}

} // namespace
} // namespace Kelvo::test
