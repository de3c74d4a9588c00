#include "game/hidden_object/HOItem.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOPlugins.h"
#include "game/hidden_object/HOProject.h"
#include "widgets/LineBreaking.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHOItemBase, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CHOItem, 0)

bool CHOItemBase::DeclareClass(CClassDeclaration<CHOItemBase>& c)
{
    using C = CHOItemBase;
    c.Flag<&C::m_ObjectFlags, HO_ITEM_FLAG_ACTIVE>("Item active").Describe("Item active");
    c.Flag<&C::m_ObjectFlags, HO_ITEM_FLAG_FOUND>("Item found").Flags(FIELD_FLAG_MARKED);
    c.Flag<&C::m_ObjectFlags, HO_ITEM_FLAG_IN_INVENTORY>("Item in inventory").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Difficulty>("Item difficulty")
        .Describe("Difficulty of the HO item")
        .Tag(0)
        .Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_HintImage>("Hint image")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All image formats "
                    "(*.dds *.jpg *.jpeg *.png)")
        .Describe("Hint image");
    c.Field<&C::m_InstanceOwner>("InstanceOwner").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnHoSceneStarted");
    c.EventField("On HO Item Found");
    c.Trigger("On HO Item Found");
    c.Trigger("On HO Item Finished Flight To Inventory");
    c.Function("PerformOnFinishedFlightToInventory", &C::PerformOnFinishedFlightToInventory);
    c.Function("PickItem", &C::PickItem);
    return true;
}

bool CHOItem::DeclareClass(CClassDeclaration<CHOItem>& c)
{
    c.Field<&CHOItem::m_NameKey>("HO Item name").EditAs(FIELD_FLAG_STRING_14).Describe("HO item name");
    c.Field<&CHOItem::m_Label>("Linked label").Flags(FIELD_FLAG_MARKED);
    return true;
}

// A new item is findable: a list would show none otherwise.
CHOItemBase::CHOItemBase()
{
    m_ObjectFlags |= HO_ITEM_FLAG_ACTIVE;
}

CHOItemBase::~CHOItemBase() = default;

CHOItem::CHOItem() = default;

CHOItem::~CHOItem() = default;

std::string CHOItemBase::GetHOItemName()
{
    return GetName();
}

vec2 CHOItemBase::GetHintPosition()
{
    return GetGlobalPosition();
}

std::shared_ptr<CHierarchyObject> CHOItemBase::GetLinkedObject()
{
    return {};
}

void CHOItemBase::StartInScene(bool firstStart)
{
    SetNoInput(false);
    if (firstStart)
        FireActionList("OnHoSceneStarted");
}

bool CHOItemBase::HasOwnerObject()
{
    return GetZoomContent() != nullptr;
}

std::shared_ptr<CHOInstance> CHOItemBase::GetHOInstance() const
{
    return std::dynamic_pointer_cast<CHOInstance>(m_InstanceOwner.Get());
}

void CHOItemBase::SetHOInstance(const std::shared_ptr<CHOInstance>& instance)
{
    m_InstanceOwner = reference_ptr<CLogicObject>(std::shared_ptr<CLogicObject>(instance));
}

std::shared_ptr<CHOInventory> CHOItemBase::GetActiveInventory()
{
    return CHOInventory::GetActive();
}

void CHOItemBase::PickItem()
{
    if (IsItemFound())
        return;
    std::shared_ptr<CHOInstance> instance = GetHOInstance();
    std::shared_ptr<CHOInventory> list = GetActiveInventory();
    if (!instance || !instance->IsActive() || !list)
        return;
    // A list that is punishing ignores finds; an item marked found then would
    // never be counted and its scene could not be won.
    if (list->IsPunishing())
        return;
    m_ObjectFlags |= HO_ITEM_FLAG_FOUND;
    FireTrigger("On HO Item Found");
    FireActionList("On HO Item Found");
    ExtraHook();
    list->HandleItemFound(SelfAs<CHOItemBase>());
}

void CHOItemBase::PerformOnFinishedFlightToInventory()
{
    std::shared_ptr<CHOInventory> list = GetActiveInventory();
    if (!list)
        return;
    Hide();
    m_ObjectFlags |= HO_ITEM_FLAG_FOUND | HO_ITEM_FLAG_IN_INVENTORY;
    list->OnItemCollected(SelfAs<CHOItemBase>());
    FireTrigger("On HO Item Finished Flight To Inventory");
}

void CHOItemBase::BecomeFlyingCopy()
{
    ShowDirect();
    SetNoInput(true);
    SetHOInstance(nullptr);
    m_ObjectFlags |= HO_ITEM_FLAG_FOUND | HO_ITEM_FLAG_IN_INVENTORY;
}

void CHOItemBase::ActivateItem()
{
    if (IsItemActive() || IsItemFound())
        return;
    m_ObjectFlags |= HO_ITEM_FLAG_ACTIVE;
    RefreshList();
}

void CHOItemBase::DeactivateItem()
{
    if (!IsItemActive() || IsItemFound())
        return;
    m_ObjectFlags &= ~HO_ITEM_FLAG_ACTIVE;
    RefreshList();
}

void CHOItemBase::RefreshList()
{
    if (std::shared_ptr<CHOInventory> list = GetActiveInventory())
        list->RefreshForItem(SelfAs<CHOItemBase>());
}

void CHOItemBase::OnLoad()
{
    CPanel::OnLoad();
    // Not clickable until its scene starts; the tools keep the stored state.
    if (!IsInToolsMap())
        SetNoInput(true);
}

bool CHOItemBase::HitTest(float x, float y)
{
    SHOTapSettings settings;
    std::shared_ptr<IHOProject> project = FindHOProject(*this);
    const float factor = project && project->GetHOTapSettings(settings) ? settings.m_MinimalItemSize : 1.0f;
    return TestActiveArea({x, y}, GetTouchMargin(factor) + GetActiveAreaOffset(), false);
}

void CHOItemBase::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    if (!IsItemActive())
        return;
    if (std::shared_ptr<IHOSurvey> survey = GetHOSurvey(); survey && survey->IsSurveyActive())
        return;
    PickItem();
}

// ---- the ordinary item ----

std::string CHOItem::GetHOItemName()
{
    if (m_DisplayName.empty() && !m_NameKey.empty())
        m_DisplayName = DictionaryText(m_NameKey);
    return m_DisplayName;
}

vec2 CHOItem::GetHintPosition()
{
    auto label = std::dynamic_pointer_cast<CHierarchyObject2D>(m_Label.Get());
    if (!label)
        return CHOItemBase::GetHintPosition();
    return label->GetGlobalPosition() + label->LocalToGlobalVector({label->GetWidth() * 0.5f, label->GetHeight() * 0.5f});
}

void CHOItem::OnLoad()
{
    CHOItemBase::OnLoad();
    m_DisplayName = DictionaryText(m_NameKey);
}

bool CHOItem::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != "HO Item name")
        return CHOItemBase::CollectTextKeys(fieldName, edition, keys);
    keys.push_back("HOItemList" + GetEditionSuffix(edition));
    return true;
}

void CHOItem::CollectFontTexts(FontTextList& texts)
{
    CHOItemBase::CollectFontTexts(texts);
    if (std::shared_ptr<CHOInventory> list = CHOInventory::FindByKey(HasOwnerObject(), IsFrogItem()))
        texts.emplace_back(list->GetFont(), m_NameKey);
}

} // namespace Kelvo
