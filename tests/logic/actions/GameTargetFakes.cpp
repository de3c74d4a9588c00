#include "tests/logic/actions/GameTargetFakes.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "tests/support/StandInClass.h"

#include <cstdio>
#include <utility>

namespace Kelvo::Test {

KELVO_PLAIN_STAND_IN(CGameObjectStandIn, "CGameObjectStandIn")
KELVO_PLAIN_STAND_IN(CHighlightStandIn, "CHighlightStandIn")
KELVO_PLAIN_STAND_IN(CHighlightExStandIn, "CHighlightExStandIn")
KELVO_PLAIN_STAND_IN(CTutorialStandIn, "CTutorialStandIn")
KELVO_PLAIN_STAND_IN(CGameMapStandIn, "CGameMapStandIn")

KELVO_REGISTER_CLASS(CItemBoxStandIn, 0)
KELVO_REGISTER_CLASS(CNotedIHOSInstance, 0)
KELVO_REGISTER_CLASS(CNotedIHOSInventory, 0)
KELVO_REGISTER_CLASS(CNotedDiaryButton, 0)
KELVO_REGISTER_CLASS(CNotedDiaryTab, 0)
KELVO_REGISTER_CLASS(CTitledObjective, 0)
KELVO_REGISTER_CLASS(CNotedPageGenerator, 0)

bool CTitledObjective::DeclareClass(CClassDeclaration<CTitledObjective>&)
{
    return true;
}

bool CNotedPageGenerator::DeclareClass(CClassDeclaration<CNotedPageGenerator>&)
{
    return true;
}

bool CNotedDiaryButton::DeclareClass(CClassDeclaration<CNotedDiaryButton>&)
{
    return true;
}

bool CNotedDiaryTab::DeclareClass(CClassDeclaration<CNotedDiaryTab>&)
{
    return true;
}

bool CItemBoxStandIn::DeclareClass(CClassDeclaration<CItemBoxStandIn>&)
{
    return true;
}

bool CNotedIHOSInstance::DeclareClass(CClassDeclaration<CNotedIHOSInstance>&)
{
    return true;
}

bool CNotedIHOSInventory::DeclareClass(CClassDeclaration<CNotedIHOSInventory>&)
{
    return true;
}

void EnsureGameTargetClasses()
{
    const std::pair<const char*, TypeRecordAccessor> standIns[] = {
        {"CGameObjectStandIn", &CGameObjectStandIn::GetStaticTypeInfo},
        {"CHighlightStandIn", &CHighlightStandIn::GetStaticTypeInfo},
        {"CHighlightExStandIn", &CHighlightExStandIn::GetStaticTypeInfo},
        {"CTutorialStandIn", &CTutorialStandIn::GetStaticTypeInfo},
        {"CGameMapStandIn", &CGameMapStandIn::GetStaticTypeInfo},
    };
    for (const auto& [name, accessor] : standIns)
        if (!FindClassByName(name))
            accessor();
}

namespace {

void Note(const CHierarchyObject& object, const std::string& what)
{
    Journal().push_back(object.GetName() + ":" + what);
}

std::string NameOf(const std::shared_ptr<CHierarchyObject>& object)
{
    return object ? object->GetName() : "nothing";
}

} // namespace

void CGameObjectStandIn::Deactivate()
{
    Note(*this, "deactivate");
}

bool CItemBoxStandIn::PlaceItem(const std::shared_ptr<CHierarchyObject>& item)
{
    Note(*this, "place(" + NameOf(item) + ")");
    return m_Fits;
}

bool CItemBoxStandIn::HoldsGoodItem()
{
    std::shared_ptr<CHierarchyObject> inserted = GetInsertedItem();
    return inserted && MatchesGoodItemPattern(m_GoodItemPattern, inserted->GetName());
}

bool CNotedIHOSInstance::Start()
{
    Note(*this, "start");
    if (m_Started)
        return false;
    m_Started = true;
    return true;
}

void CNotedIHOSInstance::Finish()
{
    Note(*this, "finish");
}

void CNotedIHOSInventory::Close()
{
    Note(*this, "close");
}

KELVO_REGISTER_CLASS(CNotedHOInstance, 0)

bool CNotedHOInstance::DeclareClass(CClassDeclaration<CNotedHOInstance>&)
{
    return true;
}

void CNotedHOInstance::Reset()
{
    Note(*this, "reset");
}

void CNotedDiaryButton::OpenDiary()
{
    Note(*this, "open");
}

void CNotedDiaryButton::CloseDiary()
{
    Note(*this, "close");
}

void CNotedPageGenerator::UnlockObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    for (const std::string& listed : m_Listed)
        if (listed == objective->GetName())
            return;
    m_Listed.push_back(objective->GetName());
    Note(*this, "added(" + objective->GetName() + ")");
}

void CNotedPageGenerator::CompleteObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    for (const std::string& listed : m_Listed)
        if (listed == objective->GetName()) {
            m_Completed.insert(listed);
            Note(*this, "completed(" + listed + ")");
        }
}

void CNotedDiaryTab::SwitchPages()
{
    Note(*this, "switch");
    CDiaryTab::SwitchPages();
}

void CHighlightStandIn::Invoke()
{
    Note(*this, m_Running ? "invoke(running)" : "invoke");
    m_Running = true;
}

void CHighlightStandIn::Close()
{
    Note(*this, "close");
    m_Running = false;
}

void CHighlightExStandIn::Invoke()
{
    Note(*this, "invoke");
}

void CHighlightExStandIn::Close()
{
    Note(*this, "close");
}

void CTutorialStandIn::Show()
{
    Note(*this, "show");
}

void CTutorialStandIn::Hide(bool finish)
{
    Note(*this, finish ? "hide(finish)" : "hide");
}

void CGameMapStandIn::SetElementsEnabled(bool enable, const std::shared_ptr<CHierarchyObject>& object,
                                         bool markVisited)
{
    Note(*this, std::string(enable ? "enable(" : "disable(") + NameOf(object) + (markVisited ? ",visited)" : ")"));
}

void CGameEventJournalProject::PostEvent(const SGameEvent& event)
{
    const bool collect = event.ObjectKind == GAME_EVENT_OBJECT_ACHIEVEMENT && event.Action == GAME_EVENT_COLLECT;
    Journal().push_back(NameOf(event.Subject) + (collect ? ":collect" : ":event"));
}

namespace {

std::string Described(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    char flags[16];
    std::snprintf(flags, sizeof(flags), "0x%x", static_cast<unsigned>(request.m_Flags));
    return "(" + NameOf(item) + "," + flags + "," + (request.m_Texture.empty() ? "-" : request.m_Texture) + "," +
           NameOf(request.m_Object) + ")";
}

} // namespace

bool CFakeInventory::CollectItem(const std::shared_ptr<CItem>& item)
{
    Journal().push_back("inventory:collect(" + NameOf(item) + ")");
    return true;
}

void CFakeInventory::StartPickUpFlight(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    Journal().push_back("inventory:flight" + Described(item, request));
}

void CFakeInventory::FlyItemToSlot(const std::shared_ptr<CItem>& item, const SPickUpRequest& request)
{
    Journal().push_back("inventory:fly" + Described(item, request));
}

ENewObjectWindowAnswer CFakeInventory::ShowInNewObjectWindow(const std::shared_ptr<CItem>& item,
                                                             const SPickUpRequest& request)
{
    Journal().push_back("inventory:window" + Described(item, request));
    return ENewObjectWindowAnswer::Shown;
}

void CFakeInventory::InventoryDeselectItem(const std::shared_ptr<CHierarchyObject>& item)
{
    Journal().push_back("inventory:useup(" + NameOf(item) + ")");
    if (item && item == m_Held.lock())
        m_Held.reset();
}

void CFakeInventory::DropSelected(bool flag)
{
    Journal().push_back(std::string("inventory:drop(") + (flag ? "true" : "false") + ")");
    m_Held.reset();
}

void CFakeInventory::Block(const std::shared_ptr<CHierarchyObject>& blocker)
{
    m_Blockers.insert(blocker.get());
}

void CFakeInventory::Unblock(const std::shared_ptr<CHierarchyObject>& blocker)
{
    m_Blockers.erase(blocker.get());
}

void CFakeInventory::Close()
{
    Journal().push_back("inventory:close");
}

void CFakeInventory::Freeze(bool freeze, bool asSlidIn)
{
    Journal().push_back(std::string("inventory:freeze(") + (freeze ? "true," : "false,") +
                        (asSlidIn ? "true)" : "false)"));
}

void CFakeInventory::SetAutoHiding(bool enable)
{
    Journal().push_back(std::string("inventory:autohide(") + (enable ? "true)" : "false)"));
}

void CFakeItemV2Instances::DestroyItemV2Instance(const std::shared_ptr<CHierarchyObject>& instance)
{
    Journal().push_back("items:destroy(" + NameOf(instance) + ")");
    m_Current.reset();
}

void GameActionTest::SetUp()
{
    ActionTest::SetUp();
    SetPlayerInventory(m_Inventory);
    SetItemV2Instances(m_ItemV2);
}

void GameActionTest::TearDown()
{
    SetPlayerInventory(nullptr);
    SetItemV2Instances(nullptr);
    ActionTest::TearDown();
}

bool GameActionTest::Fire(const std::shared_ptr<CHierarchyObject>& action)
{
    auto* hook = dynamic_cast<IActionLogicHook*>(action.get());
    EXPECT_TRUE(hook);
    return hook && hook->Fire();
}

} // namespace Kelvo::Test
