#include "tests/game/items/ItemsTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items/Item.h"
#include "scenario/Track.h"
#include "scenario/TrackValues.h"
#include "scenario/ValueKeys.h"
#include "tests/support/StandInClass.h"

#include <cstdio>

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CItemsTestProject, 0)
KELVO_REGISTER_CLASS(CItemsTestSlot, 0)
KELVO_REGISTER_CLASS(CItemsTestProbe, 0)
KELVO_REGISTER_CLASS(CItemsTestFinisher, 0)
KELVO_REGISTER_CLASS(CInventoryStandIn, 0)

bool CItemsTestProject::DeclareClass(CClassDeclaration<CItemsTestProject>&)
{
    return true;
}

bool CItemsTestSlot::DeclareClass(CClassDeclaration<CItemsTestSlot>&)
{
    return true;
}

bool CItemsTestProbe::DeclareClass(CClassDeclaration<CItemsTestProbe>& c)
{
    c.Field<&CItemsTestProbe::m_Value>("Value");
    return true;
}

bool CItemsTestFinisher::DeclareClass(CClassDeclaration<CItemsTestFinisher>&)
{
    return true;
}

bool CItemsTestFinisher::IsBusy(float& key)
{
    key = 0.0f;
    return static_cast<bool>(m_Finish);
}

void CItemsTestFinisher::FinishAnimations()
{
    std::function<void()> finish = std::move(m_Finish);
    m_Finish = nullptr;
    if (finish)
        finish();
}

std::vector<std::string>& ItemsJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::vector<std::string> TakeItemsJournal()
{
    std::vector<std::string> taken;
    taken.swap(ItemsJournal());
    return taken;
}

std::string ItemsJournalText()
{
    std::string text;
    for (const std::string& entry : ItemsJournal())
        text += (text.empty() ? "" : " ") + entry;
    return text;
}

namespace {

std::string Described(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    char flags[16];
    std::snprintf(flags, sizeof(flags), "0x%x", static_cast<unsigned>(request.m_Flags));
    return item->GetName() + " " + flags + " " + (request.m_Texture.empty() ? "-" : request.m_Texture) + " " +
           (request.m_Object ? request.m_Object->GetName() : "-");
}

} // namespace

bool CInventoryStandIn::CollectItem(const std::shared_ptr<CItem>& item)
{
    ItemsJournal().push_back("collect " + item->GetName());
    if (!m_Accepts)
        return false;
    if (!item->IsCollectable()) {
        item->SetObjectState(ITEM_STATE_IN_HAND);
        return true;
    }
    item->AddPendingFlight();
    item->SetObjectState(ITEM_STATE_IN_INVENTORY);
    if (std::shared_ptr<CSlotBase> slot = m_Slot.lock())
        item->SetOwnerSlotObject(slot);
    return true;
}

void CInventoryStandIn::StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    ItemsJournal().push_back("flight " + Described(item, request));
    if (auto source = std::dynamic_pointer_cast<CHierarchyObject2D>(request.m_Object))
        m_SourceRotation = source->GetGlobalRotation();
}

void CInventoryStandIn::FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    ItemsJournal().push_back("fly " + Described(item, request));
}

ENewObjectWindowAnswer CInventoryStandIn::ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                                const SPickUpRequest& request)
{
    ItemsJournal().push_back("window " + Described(item, request));
    return m_Window;
}

bool CInventoryStandIn::DeclareClass(CClassDeclaration<CInventoryStandIn>&)
{
    return true;
}

void EnsureItemsTestClasses()
{
    CollectTypes();
}

void ItemsFixture::SetUp()
{
    EnsureItemsTestClasses();
    ItemsJournal().clear();
    SetMeskInstance(&m_Core);
    SetMechanicsSounds(m_Sounds);
    m_Project = std::dynamic_pointer_cast<CItemsTestProject>(
        m_ProjectMap->CreateObject("Project", CItemsTestProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(m_Project);
    m_Map->SetProject(m_Project);
    m_Probe = Make<CItemsTestProbe>("Probe", "CItemsTestProbe");
}

void ItemsFixture::TearDown()
{
    SetPlayerInventory(nullptr);
    m_Probe.reset();
    m_Map->Clear();
    m_Project.reset();
    m_ProjectMap->Clear();
    SetMechanicsSounds({});
    SetMeskInstance(nullptr);
}

std::shared_ptr<CHierarchyObject> ItemsFixture::MakeObject(const std::string& name, const std::string& className,
                                                           const std::shared_ptr<CHierarchyObject>& parent)
{
    return m_Map->CreateObjectEx(name, className, parent);
}

std::shared_ptr<IProperty> ItemsFixture::Field(const std::shared_ptr<CHierarchyObject>& object,
                                               const std::string& name, const std::string& group)
{
    std::shared_ptr<IProperty> property = object->FindProperty(name, group);
    EXPECT_TRUE(property) << group << "." << name;
    return property;
}

void ItemsFixture::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                         const std::shared_ptr<CHierarchyObject>& target, const std::string& group)
{
    if (std::shared_ptr<IProperty> property = Field(object, name, group))
        property->SetId(target ? target->GetGUID() : MESK_GUID{});
}

void ItemsFixture::Step(float seconds, int frames)
{
    for (int i = 0; i < frames; ++i)
        m_Map->Update(seconds);
}

std::shared_ptr<CScenario> ItemsFixture::MakeScenario(const std::string& name, float length)
{
    auto scenario = Make<CScenario>(name, "CScenario");
    auto track = Make<CTrack>(name + "Track", "CTrack", scenario);
    track->SetTargetObject(m_Probe->GetGUID());
    Field(track, "Property")->SetString("Value");
    for (float time : {0.0f, length}) {
        auto key = Make<CKeyFloat>(name + "Key" + std::to_string(m_Keys++), "CKeyFloat", track);
        key->SetTimeOffset(time);
        key->SetBlendMode(BLEND_LINEAR);
        Field(key, "Position")->SetFloat(10.0f * time);
    }
    return scenario;
}

void InventoryFixture::SetUp()
{
    ItemsFixture::SetUp();
    m_Bar = Make<CInventoryBase>("Bar", "CInventoryBase");
    ASSERT_TRUE(m_Bar);
}

void InventoryFixture::RemakeBar(const std::string& className)
{
    m_Map->RemoveObject(m_Bar);
    m_Bar = Make<CInventoryBase>("Bar", className);
}

std::shared_ptr<CHierarchyObject> InventoryFixture::AddBehaviour(const std::string& name,
                                                                const std::string& className)
{
    std::shared_ptr<CHierarchyObject> list = m_Bar->FindChild("Open Behavior");
    if (!list)
        list = MakeObject("Open Behavior", "CHierarchyObject", m_Bar);
    return MakeObject(name, className, list);
}

std::shared_ptr<CHierarchyObject> InventoryFixture::AddMove(const vec2& start, const vec2& end, float time,
                                                           bool linear)
{
    std::shared_ptr<CHierarchyObject> move = AddBehaviour("Move", "CInvOpenBehaviorMove");
    Field(move, "Start")->SetVec2(start);
    Field(move, "End")->SetVec2(end);
    Field(move, "Time")->SetFloat(time);
    Field(move, "Linear")->SetBool(linear);
    return move;
}

void InventoryFixture::Settle(float seconds)
{
    for (float spent = 0.0f; spent < seconds && m_Bar->IsMoving(); spent += 0.05f)
        Step(0.05f);
}

} // namespace Kelvo::Test
