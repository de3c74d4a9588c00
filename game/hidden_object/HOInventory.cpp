#include "game/hidden_object/HOInventory.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/Property.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/hidden_object/HOEffects.h"
#include "game/hidden_object/HOFrogEffects.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOItemFindLogic.h"
#include "game/hidden_object/HOMechanics.h"
#include "game/hidden_object/HOProject.h"
#include "game/hidden_object/HOStdEffects.h"
#include "game/items/InvOpenBehavior.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/SwitcherTargets.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/Scenario.h"
#include "sound/music/MapSwitchState.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOInventory, 0)

namespace {

constexpr const char* kOpenBehaviorList = "Open Behavior";
constexpr const char* kAdvancedMode = "Advanced mode";
constexpr const char* kExpertMode = "Expert mode";
constexpr const char* kClickCountName = "Click count to punish";
constexpr const char* kClickTimeName = "Click time to punish";

std::vector<std::weak_ptr<CHOInventory>>& ListRegistry()
{
    static std::vector<std::weak_ptr<CHOInventory>> s_Lists;
    return s_Lists;
}

std::shared_ptr<CDropDownList> OpenBehaviorChoices()
{
    return ClassNameChoices("CInvOpenBehavior");
}

} // namespace

bool CHOInventory::DeclareClass(CClassDeclaration<CHOInventory>& c)
{
    using C = CHOInventory;
    c.Field<&C::m_Mini>("Mini Inventory");
    c.Field<&C::m_Frog>("Frog Inventory");
    c.Field<&C::m_ParticlesOnHitmap>("Particles generated on hitmap");
    c.Field<&C::m_ItemFoundScenario>("Item found scenario")
        .Describe("Scenario to be played after a HO item is found. The first track should animate the Position "
                  "property of a HO item placeholder. In the placeholder object, the 'Editor only' flag must be set.");
    c.Field<&C::m_InvItemFoundScenario>("Inv Item found scenario")
        .Describe("Scenario to be played on the HOInventory after a HO item is found. The first track should animate "
                  "the Position property.");
    c.Field<&C::m_FrogCompletedScenario>("Frog element completed scenario")
        .Describe("Scenario to be played on a FROG element after completion. The first track should animate the "
                  "Position property.");
    c.Field<&C::m_FrogFlyScenario>("Frog item fly scenario on frog completed")
        .Describe("Flight scenario of FROG items to the FROG element after completion. The first track should "
                  "animate the Position property.");
    c.Field<&C::m_MaxLabelColumns>("Max label columns count").Describe("Maximum number of columns in the HO inventory.");
    c.Field<&C::m_CenterLabels>("Center horizontal labels").Describe("Labels in inventory will be centered.");
    c.Field<&C::m_ItemNameSpacing>("Item name spacing").Describe("Minimum margin between columns in the HO inventory.");
    c.Field<&C::m_MinLineSpacing>("Min line spacing")
        .Describe("Minimum line spacing between labels in the HO inventory.");
    c.Field<&C::m_MaxLineSpacing>("Max line spacing")
        .Describe("Maximum line spacing between labels in the HO inventory.");
    c.Field<&C::m_ItemSpeed>("Speed of Ho Item").Describe("Animation speed of flying HO item.");
    c.Field<&C::m_Font>("Font").Describe("Font used to display labels in HO inventory.");
    c.Field<&C::m_NotFoundColor>("Not found items color")
        .Describe("The color used to display names of items which have not been found yet.");
    c.Field<&C::m_ChangeFoundColor>("Change found item label color")
        .Describe("Select this flag to change font color after an item is found.");
    c.Field<&C::m_FoundColor>("Found items color")
        .Describe("The color used to display names of items which have already been found.");
    c.Field<&C::m_FlyingParticle>("Flying item particle")
        .Describe("The Particle FX to follow the item after an item is found.");
    c.Field<&C::m_InvItemFoundFX>("Inv Item found FX")
        .Describe("The Particle FX to be played in the inventory after an item is found.");
    c.Field<&C::m_LabelsArea>("Labels area").Describe("Select a container for the HO item name labels.");
    c.Field<&C::m_DeactivatedLabelScenario>("Item Deactivated label scenario")
        .Describe("Scenario playen on the label after an item is found.");
    c.Field<&C::m_ImageHintPanel>("Image Hint Panel")
        .Describe("A Panel object used as a container for the Image hint - Sonar. The sonar shows a silhouette of an "
                  "item.");
    c.Field<&C::m_ImageHintShowTime>("Image Hint Show Time").Describe("Timeout for the Sonar hint.");
    c.Field<&C::m_ImageHintPanelSize>("Image Hint Panel Size").Describe("The size of the Sonar Panel.");
    c.Field<&C::m_ImageHintPanelColor>("Image Hint Panel Color").Describe("the color of the Sonar Panel.");
    c.Field<&C::m_ImageHintLabelBackground>("Image Hint Label Background")
        .Describe("The background displayed under the label of the item which is having its Image hint displayed.");
    constexpr const char* kPunishCountText = "Exceeding the number of successive clicks or taps will temporarily "
                                             "disable input (i.e. punish the player) and show a visual.";
    constexpr const char* kPunishTimeText = "The interval between punishable clicks or taps.";
    c.Group(kAdvancedMode);
    c.Field<&C::m_AdvancedClickCount>(kClickCountName).Describe(kPunishCountText);
    c.Field<&C::m_AdvancedClickTime>(kClickTimeName).Describe(kPunishTimeText);
    c.Group(kExpertMode);
    c.Field<&C::m_ExpertClickCount>(kClickCountName).Describe(kPunishCountText);
    c.Field<&C::m_ExpertClickTime>(kClickTimeName).Describe(kPunishTimeText);
    c.Group("");
    c.Field<&C::m_PunishmentFX>("Punishment FX").Describe("The Particle FX used to visualize a punishment having effect.");
    c.Field<&C::m_PunishmentTime>("Punishment Time").Describe("The duration of the punishment FX.");
    c.Field<&C::m_ItemFlyToInventory>("Item fly to inventory")
        .Describe("When selected, the HO item will move to the HO inventory.");
    c.Field<&C::m_FlightScenario>("Item to inventory flight scenario")
        .Describe("Flight scenario of the found HO item to the HO inventory. The first track should animate the "
                  "Position property.");
    c.Field<&C::m_CurvedFlight>("Use Curved HoItem Flight");
    DeclareListField(c.Type(), kOpenBehaviorList, reinterpret_cast<uintptr_t>(&OpenBehaviorChoices));
    c.Field<&C::m_ShowVisualsOnItemFound>("ShowVisualsOnHoItemFound").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnHoItemFound");
    c.EventField("OnHoPunish");
    c.EventField("OnHoPunishEnd");
    c.EventField("OnHoEnter");
    c.EventField("OnHoLeave");
    c.EventField("OnHoFinished");
    c.Field<&C::m_UseOldLogic>("Use old logic")
        .Describe("If set to true, instance items will be selected using old logic");
    c.Trigger("On HO Game Finished");
    c.Trigger("On HO Game Start");
    c.Trigger("On HO Game Paused");
    c.Function("InventoryEffectsOnItemFoundFinished", &C::InventoryEffectsOnItemFoundFinished);
    c.Function("OnHoItemLabelMouseEnter", &C::OnHoItemLabelMouseEnter);
    c.Function("OnHoItemLabelMouseLeave", &C::OnHoItemLabelMouseLeave);
    return true;
}

CHOInventory::CHOInventory()
{
    m_Font = "Default";
}

CHOInventory::~CHOInventory() = default;

// ---- the registry ----

std::shared_ptr<CHOInventory> CHOInventory::GetActive()
{
    for (const std::weak_ptr<CHOInventory>& entry : ListRegistry())
        if (std::shared_ptr<CHOInventory> list = entry.lock(); list && list->IsActive())
            return list;
    return {};
}

std::shared_ptr<CHOInventory> CHOInventory::FindByKey(bool mini, bool frog)
{
    for (const std::weak_ptr<CHOInventory>& entry : ListRegistry())
        if (std::shared_ptr<CHOInventory> list = entry.lock(); list && list->m_Mini == mini && list->m_Frog == frog)
            return list;
    return {};
}

// ---- life cycle ----

void CHOInventory::CreateMechanics()
{
    std::shared_ptr<CHOInventory> self = SelfAs<CHOInventory>();
    if (m_Mini)
        m_SizeMechanics = std::make_shared<CHOMiniMechanics>(self);
    else
        m_SizeMechanics = std::make_shared<CHOFullscreenMechanics>(self);
    if (m_Frog) {
        m_TypeMechanics = std::make_shared<CHOFrogMechanics>(self);
        m_Effects = std::make_shared<CHOFrogEffects>(self);
    } else {
        m_TypeMechanics = std::make_shared<CHOStandardMechanics>(self);
        m_Effects = std::make_shared<CHOStdEffects>(self);
    }
}

bool CHOInventory::CanShowImageHint()
{
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    return m_ImageHintPanel.Get() && instance && !instance->IsLinkedMinigameRunning();
}

void CHOInventory::OnHoItemLabelMouseEnter(const SEventCallInfo& info)
{
    if (m_Effects && CanShowImageHint())
        m_Effects->OnLabelMouseEnter(info);
}

void CHOInventory::OnHoItemLabelMouseLeave(const SEventCallInfo&)
{
    if (m_Effects)
        m_Effects->OnLabelMouseLeave();
}

void CHOInventory::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    m_FindLogic = std::make_shared<CHOItemFindLogic>(SelfAs<CHOInventory>());
    std::vector<std::weak_ptr<CHOInventory>>& registry = ListRegistry();
    std::erase_if(registry, [](const std::weak_ptr<CHOInventory>& entry) { return entry.expired(); });
    registry.push_back(SelfAs<CHOInventory>());
    if (IsInToolsMap())
        for (const char* sound : {"HO_Enter", "HO_Finding", "HO_Erasing", "HO_Finishing"})
            RequestMechanicsSound(sound);
    if (!fromFile)
        CreateMechanics();
}

void CHOInventory::OnLoad()
{
    CLogicObject::OnLoad();
    CreateMechanics();
    if (!m_FindLogic)
        m_FindLogic = std::make_shared<CHOItemFindLogic>(SelfAs<CHOInventory>());
    CollectOpenBehaviours();
}

void CHOInventory::CollectOpenBehaviours()
{
    std::shared_ptr<CHierarchyObjectCollection> listed = FindObjectsByNamePrefixOfType(
        GetSelf(), GetTypeInfo()->FindField(kOpenBehaviorList, ""), CInvOpenBehavior::GetStaticTypeInfo());
    if (!listed)
        return;
    m_OpenBehaviours.clear();
    float longest = 0.0f;
    for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects()) {
        auto behaviour = std::dynamic_pointer_cast<CInvOpenBehavior>(object);
        if (!behaviour || !behaviour->IsActive())
            continue;
        longest = std::max(longest, behaviour->GetDuration());
        m_OpenBehaviours.push_back(behaviour);
    }
    if (m_OpenBehaviours.empty())
        return;
    if (longest == 0.0f)
        longest = 1.0f;
    m_OpenSpeed = 1.0f / longest;
    m_OpenRate = m_OpenSpeed;
    m_OpenProgress = 1.0f;
    m_Fading = false;
    ApplyOpenProgress();
}

void CHOInventory::ApplyOpenProgress()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    for (const std::shared_ptr<CInvOpenBehavior>& behaviour : std::vector(m_OpenBehaviours))
        behaviour->SetProgress(m_OpenProgress, self);
}

void CHOInventory::ShowList()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && !map->AreObjectsStarted()) || m_OpenProgress >= 1.0f) {
        m_Fading = false;
        return;
    }
    auto switching = std::dynamic_pointer_cast<IMapSwitchState>(GetOwnerProject());
    if ((switching && switching->IsSwitchingMap()) || (m_Fading && m_OpenRate > 0.0f))
        return;
    m_OpenRate = m_OpenSpeed;
    m_Fading = true;
}

void CHOInventory::HideList()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && !map->AreObjectsStarted()) || m_OpenProgress <= 0.0f) {
        m_Fading = false;
        return;
    }
    auto switching = std::dynamic_pointer_cast<IMapSwitchState>(GetOwnerProject());
    if ((switching && switching->IsSwitchingMap()) || (m_Fading && m_OpenRate < 0.0f))
        return;
    m_OpenRate = -m_OpenSpeed;
    m_Fading = true;
}

void CHOInventory::OnHierarchyActivated()
{
    CLogicObject::OnHierarchyActivated();
    EndPunishment();
    m_BackOut = true;
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->AddListener(GetSelf(), {GESTURE_TAP});
}

void CHOInventory::OnHierarchyDeactivated()
{
    CLogicObject::OnHierarchyDeactivated();
    EndPunishment();
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RemoveListener(GetSelf());
}

void CHOInventory::Destroy()
{
    CLogicObject::Destroy();
    m_FindLogic.reset();
    m_Effects.reset();
    m_SizeMechanics.reset();
    m_TypeMechanics.reset();
    m_OpenBehaviours.clear();
}

bool CHOInventory::IsActive()
{
    return m_SizeMechanics && m_SizeMechanics->IsActive();
}

bool CHOInventory::IsExtrasReplay()
{
    // Bit 0 of the finish reason: a save plays out the switches due, into
    // this map among them.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return m_BackOut && map && (map->GetFinishReason() & 1) != 0 && IsPlayingExtras(*this);
}

bool CHOInventory::IsBusy(float& key)
{
    return CLogicObject::IsBusy(key) || IsExtrasReplay();
}

void CHOInventory::FinishAnimations()
{
    CLogicObject::FinishAnimations();
    if (!IsExtrasReplay())
        return;
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CBackSwitcher");
    std::shared_ptr<IHierarchyObjectCollection> found = type ? CollectObjects(type) : nullptr;
    if (found && found->GetCount() > 0)
        if (auto switcher = std::dynamic_pointer_cast<ISwitchStarter>(found->GetAt(0)))
            switcher->SwitchToTarget();
    m_BackOut = false;
}

void CHOInventory::CollectFontTexts(FontTextList& texts)
{
    CLogicObject::CollectFontTexts(texts);
    texts.emplace_back(m_Font, "0123456789/- ");
}

std::shared_ptr<CClassField> CHOInventory::GetLegacyField(const std::string& name, const std::string& group,
                                                          bool& wholeValue)
{
    if (group.empty() && name == kClickCountName)
        return FieldOf<&CHOInventory::m_ExpertClickCount>();
    if (group.empty() && name == kClickTimeName)
        return FieldOf<&CHOInventory::m_ExpertClickTime>();
    return CLogicObject::GetLegacyField(name, group, wholeValue);
}

void CHOInventory::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CLogicObject::OnPropertyChanged(field);
    m_ItemNameSpacing = std::clamp(m_ItemNameSpacing, 0.0f, 1.0f);
    m_MinLineSpacing = std::clamp(m_MinLineSpacing, 0.0f, 1.0f);
    m_MaxLineSpacing = std::clamp(m_MaxLineSpacing, 0.0f, 1.0f);
    if (IsField<&CHOInventory::m_MinLineSpacing>(field.get()) && m_MaxLineSpacing < m_MinLineSpacing) {
        m_MaxLineSpacing = m_MinLineSpacing;
        NotifyPropertyChanged(FieldOf<&CHOInventory::m_MaxLineSpacing>());
    } else if (IsField<&CHOInventory::m_MaxLineSpacing>(field.get()) && m_MinLineSpacing > m_MaxLineSpacing) {
        m_MinLineSpacing = m_MaxLineSpacing;
        NotifyPropertyChanged(FieldOf<&CHOInventory::m_MinLineSpacing>());
    }
}

std::shared_ptr<CHierarchyObject2D> CHOInventory::GetLabelsArea() const
{
    return m_LabelsArea.Get();
}

float CHOInventory::GetLabelsAreaWidth() const
{
    std::shared_ptr<CHierarchyObject2D> area = GetLabelsArea();
    return area ? area->GetWidth() : GetWidth();
}

float CHOInventory::GetLabelsAreaHeight() const
{
    std::shared_ptr<CHierarchyObject2D> area = GetLabelsArea();
    return area ? area->GetHeight() : GetHeight();
}

} // namespace Kelvo
