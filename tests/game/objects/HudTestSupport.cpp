#include "tests/game/objects/HudTestSupport.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"

#include <utility>

namespace Kelvo::test {

std::vector<std::string>& HudLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

void CHudNeighbours::SetHintButtonVisible(bool visible)
{
    HudLog().push_back(visible ? "hint button shown" : "hint button hidden");
}

KELVO_REGISTER_CLASS(CHudTestMinigame, 0)

bool CHudTestMinigame::DeclareClass(CClassDeclaration<CHudTestMinigame>&)
{
    return true;
}

void CHudTestMinigame::OnSkipButtonPushed()
{
    HudLog().push_back("skip " + GetName());
}

void CHudTestMinigame::ShowGuidelines(const std::shared_ptr<CHierarchyObject>& popupSwitcher)
{
    HudLog().push_back("guidelines " + GetName() + " " + (popupSwitcher ? popupSwitcher->GetName() : "-"));
}

void HudTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    HudLog().clear();
    MeskServices().m_Input = m_Input;
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_ProfileManager = m_Profiles;
    SetMeskInstance(&m_Core);
    SetPlayerInventory(m_Inventory);
    SetHintButton(m_Neighbours);
    SetHOInstancesUpdater(m_Neighbours);
    m_Hud = Make<CHUD>("HUD", "CHUD");
    ASSERT_TRUE(m_Hud);
}

void HudTest::TearDown()
{
    m_Map->Clear();
    SetHOInstancesUpdater({});
    SetHintButton({});
    SetPlayerInventory(nullptr);
    SetMeskInstance(nullptr);
    MeskServices().m_ProfileManager.reset();
    MeskServices().m_Cursor.reset();
    MeskServices().m_Input.reset();
}

void HudTest::Refer(const std::string& field, const std::shared_ptr<CHierarchyObject>& object)
{
    std::shared_ptr<IProperty> property = m_Hud->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    ASSERT_TRUE(object) << field;
    property->SetId(object->GetGUID());
}

std::shared_ptr<CScenario> HudTest::MakeScenario(const std::string& name, float seconds,
                                                 const std::shared_ptr<CHierarchyObject>& parent)
{
    auto scenario = Make<CScenario>(name, CScenario::GetStaticTypeInfo(), parent);
    auto track = Make<CTrack>(name + "Track", CTrack::GetStaticTypeInfo(), scenario);
    if (!scenario || !track)
        return scenario;
    for (float time : {0.0f, seconds}) {
        auto key = Make<CKeyFloat>("Key" + std::to_string(m_KeyNumber++), CKeyFloat::GetStaticTypeInfo(), track);
        if (key)
            key->SetTimeOffset(time);
    }
    scenario->UpdateDuration();
    return scenario;
}

void HudTest::RunOut(const std::shared_ptr<CScenario>& scenario, float seconds)
{
    constexpr float kStep = 0.1f;
    for (float run = 0.0f; scenario->IsPlaying() && run <= seconds; run += kStep)
        scenario->Update(kStep);
}

std::vector<std::string> HudTest::TakeLog()
{
    std::vector<std::string> taken;
    taken.swap(HudLog());
    return taken;
}

} // namespace Kelvo::test
