#include "game/hidden_object/HOEffects.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/Trigger.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOLabelLayout.h"
#include "scenario/Scenario.h"
#include "scenario/TimelineValueActions.h"
#include "scenario/Track.h"
#include "widgets/BaseLabel.h"
#include "widgets/Panel.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr const char* kTempObjectsParent = "TempObjectsParent";
constexpr const char* kFoundItemsParent = "FoundItemsParent";

// One finish at a time: end actions may start new effects and finish again.
bool s_FinishingAll = false;

} // namespace

void CHOEffects::HideElements(const std::vector<std::weak_ptr<CHOItemBase>>&) {}

// ---- effect parents ----

bool CHOEffects::IsInToolMap() const
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<IHierarchy> map = list ? list->GetHierarchy() : nullptr;
    return map && map->IsEditorHierarchy();
}

std::shared_ptr<CHierarchyObject> CHOEffects::GetEffectParent(const std::string& name)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<IHierarchy> map = list ? list->GetHierarchy() : nullptr;
    if (!map || map->IsEditorHierarchy())
        return {};
    if (std::shared_ptr<CHierarchyObject> found = list->FindChild(name))
        return found;
    return map->CreateObjectEx(name, "CHierarchyObject", list);
}

std::shared_ptr<CHierarchyObject> CHOEffects::GetTempObjectsParent()
{
    return GetEffectParent(kTempObjectsParent);
}

std::shared_ptr<CHierarchyObject> CHOEffects::GetFoundItemsParent()
{
    return GetEffectParent(kFoundItemsParent);
}

std::shared_ptr<CHierarchyObject2D> CHOEffects::GetLabelsParent()
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return {};
    std::shared_ptr<CHierarchyObject2D> area = list->GetLabelsArea();
    return area ? area : list;
}

// ---- finishing ----

bool CHOEffects::FinishScenariosUnder(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!object)
        return false;
    std::vector<std::shared_ptr<CScenario>> scenarios;
    object->CollectDescendants(scenarios);
    bool playing = false;
    for (const std::shared_ptr<CScenario>& scenario : scenarios) {
        playing = scenario->IsPlaying() || playing;
        scenario->Rewind();
    }
    return playing;
}

void CHOEffects::ClearTempObjects()
{
    std::shared_ptr<CHierarchyObject> parent = GetTempObjectsParent();
    if (!parent)
        return;
    FinishScenariosUnder(parent);
    std::shared_ptr<IHierarchy> map = parent->GetHierarchy();
    while (map && parent->GetChildCount() > 0) {
        const int before = parent->GetChildCount();
        map->RemoveObject(parent->GetChild(0));
        // A child the map does not remove would hold the loop for ever.
        if (parent->GetChildCount() >= before)
            break;
    }
}

void CHOEffects::FinishAll()
{
    if (s_FinishingAll)
        return;
    s_FinishingAll = true;
    do {
        ClearTempObjects();
    } while (FinishScenariosUnder(GetFoundItemsParent()));
    s_FinishingAll = false;
}

// ---- scenarios ----

std::shared_ptr<CScenario> CHOEffects::CloneScenario(const std::shared_ptr<CScenario>& scenario,
                                                     const std::shared_ptr<CHierarchyObject>& parent)
{
    if (!parent)
        return {};
    std::shared_ptr<CScenario> copy = Kelvo::CloneScenario(scenario, parent);
    if (copy)
        copy->SetAutoDelete(true);
    return copy;
}

void CHOEffects::SetScenarioPosition(const std::shared_ptr<CScenario>& scenario, const vec2& point, bool start)
{
    std::shared_ptr<CTrack> track = scenario ? scenario->GetTrack(0) : nullptr;
    if (!track)
        return;
    const int actions = static_cast<int>(track->GetActionCount());
    for (int n = 0; n < actions; ++n) {
        const int i = start ? n : actions - 1 - n;
        if (auto action = std::dynamic_pointer_cast<CActionVec2>(track->GetAction(static_cast<unsigned>(i)))) {
            action->SetTarget(point);
            action->ResetInitState();
            break;
        }
    }
    const int keys = static_cast<int>(track->GetKeyCount());
    for (int n = 0; n < keys; ++n)
        if (track->SetKeyVec2(start ? n : keys - 1 - n, point))
            break;
}

bool CHOEffects::PlayScenarioOn(const std::shared_ptr<CScenario>& scenario,
                                const std::shared_ptr<CHierarchyObject>& target,
                                const std::shared_ptr<CRttiClass>& callbackTarget, const std::string& callbackName)
{
    if (!scenario || !scenario->GetTrack(0))
        return false;
    bool connected = true;
    if (!callbackName.empty() && callbackTarget)
        connected = scenario->ConnectTrigger("OnEnd", callbackTarget, callbackName);
    if (target)
        for (unsigned i = 0; i < scenario->GetTrackCount(); ++i)
            if (std::shared_ptr<CTrack> track = scenario->GetTrack(i))
                track->SetTargetObject(target->GetGUID());
    scenario->Play();
    return connected;
}

bool CHOEffects::PlayEffectScenario(const reference_ptr<CScenario>& scenario,
                                    const std::shared_ptr<CHierarchyObject2D>& target, bool instant,
                                    const std::string& callback)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list || !target || IsInToolMap())
        return false;
    std::shared_ptr<CScenario> copy = CloneScenario(scenario.Get(), GetTempObjectsParent());
    if (!copy)
        return false;
    const vec2 half{target->GetWidth() * 0.5f, target->GetHeight() * 0.5f};
    const vec2 centre = list->GlobalToLocal(target->GetGlobalPosition() + list->LocalToGlobalVector(half), false);
    for (unsigned i = 0; i < copy->GetTrackCount(); ++i) {
        std::shared_ptr<CTrack> track = copy->GetTrack(i);
        if (!track)
            continue;
        if (i == 0) {
            track->SetTargetObject(target->GetGUID());
            continue;
        }
        for (int k = 0; k < static_cast<int>(track->GetKeyCount()); ++k)
            track->SetKeyVec2(k, centre);
        if (auto animated = std::dynamic_pointer_cast<CHierarchyObject2D>(track->GetTargetObject())) {
            animated->SetWidth(target->GetWidth());
            animated->SetPosition(centre);
        }
    }
    // Kept under "TempObjectsParent" until the next update clears it.
    copy->SetAutoDelete(false);
    if (!callback.empty())
        copy->ConnectTrigger("OnEnd", list, callback);
    copy->Play();
    if (instant)
        copy->Rewind();
    return true;
}

// ---- widgets ----

void CHOEffects::FadeWidget(const std::shared_ptr<CWidget>& widget, bool fadeIn, float seconds,
                            const std::string& callback)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!widget || !list)
        return;
    // The widget outlives its fade: a later fade of it must not report the
    // earlier fade's item again. The connection is stored with the map, so
    // one made before a save comes back with the loaded widget: every
    // connection of its fade ends to the list goes, not only those made here.
    for (const char* event : {"OnFadeInFinished", "OnFadeOutFinished"}) {
        std::shared_ptr<CTrigger> trigger = widget->FindTrigger(event);
        for (int i = trigger ? trigger->GetConnectionCount() - 1 : -1; i >= 0; --i)
            if (trigger->GetConnection(i)->GetTargetId() == list->GetGUID())
                trigger->RemoveConnectionAt(i);
        if (trigger && trigger->GetConnectionCount() == 0)
            widget->RemoveTrigger(event);
    }
    if (!callback.empty())
        widget->ConnectTriggerOnce(fadeIn ? "OnFadeInFinished" : "OnFadeOutFinished", list, callback);
    if (!fadeIn) {
        widget->FadeOut(seconds);
        return;
    }
    if (!widget->IsVisibleInTree()) {
        color transparent = widget->GetColor();
        transparent.a = 0.0f;
        widget->SetColor(transparent);
    }
    widget->FadeIn(seconds);
}

void CHOEffects::EnableLabelHover(const std::shared_ptr<CWidget>& label)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!label || !list || !list->CanShowImageHint())
        return;
    label->SetNoInput(false);
    // One connection each, however often the list is refreshed.
    label->RemoveTrigger("OnMouseEnter");
    label->RemoveTrigger("OnMouseLeave");
    label->ConnectTrigger("OnMouseEnter", list, "OnHoItemLabelMouseEnter");
    label->ConnectTrigger("OnMouseLeave", list, "OnHoItemLabelMouseLeave");
}

void CHOEffects::ShowLabelBackground(bool show, const std::shared_ptr<CHierarchyObject>& label)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<CPanel> background = list ? list->GetImageHintLabelBackground() : nullptr;
    if (!background)
        return;
    if (auto shape = std::dynamic_pointer_cast<CHierarchyObject2D>(label)) {
        const vec2 size{shape->GetWidth(), shape->GetHeight()};
        background->SetWidth(size.x);
        background->SetHeight(size.y);
        background->SetGlobalPosition(shape->GetGlobalPosition() - shape->GetPivot() + size * 0.5f);
        background->SetNoInput(true);
    }
    if (show)
        background->ShowDirect();
    else
        background->Hide();
}

// ---- the image hint ----

void CHOEffects::ShowImageHint(bool show, const std::shared_ptr<CHOItemBase>& item,
                               const std::shared_ptr<CHierarchyObject>& label)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<CPanel> panel = list ? list->GetImageHintPanel() : nullptr;
    if (!panel)
        return;
    if (item) {
        const vec2 limit = list->GetImageHintPanelSize();
        const float w = item->GetWidth();
        const float h = item->GetHeight();
        // The silhouette keeps the item's proportions within the size.
        vec2 size;
        if (h < w)
            size = {limit.x, limit.x * h / w};
        else
            size = {h > 0.0f ? limit.y * w / h : 0.0f, limit.y};
        const vec2 place = panel->GetGlobalPosition();
        panel->SetWidth(size.x);
        panel->SetHeight(size.y);
        panel->SetGlobalPosition(place);
        panel->SetTextureName(item->GetHintImage().empty() ? item->GetTextureName() : item->GetHintImage());
        panel->SetColor(list->GetImageHintPanelColor());
    }
    if (show)
        panel->ShowDirect();
    else
        panel->Hide();
    ShowLabelBackground(show, label);
}

void CHOEffects::OnLabelMouseEnter(const SEventCallInfo& info)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list || !info.m_Sender)
        return;
    for (const std::weak_ptr<CHOItemBase>& entry : std::vector(list->GetItems())) {
        std::shared_ptr<CHOItemBase> item = entry.lock();
        std::shared_ptr<CHierarchyObject> linked = item ? item->GetLinkedObject() : nullptr;
        if (linked && linked == info.m_Sender) {
            ShowImageHint(true, item, linked);
            m_ImageHintTimer = 0.0f;
            return;
        }
    }
}

void CHOEffects::OnLabelMouseLeave()
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (list)
        m_ImageHintTimer = list->GetImageHintShowTime();
    ShowLabelBackground(false, nullptr);
}

void CHOEffects::UpdateImageHint(float seconds)
{
    if (m_ImageHintTimer <= 0.0f)
        return;
    m_ImageHintTimer -= seconds;
    if (m_ImageHintTimer > 0.0f)
        return;
    ShowImageHint(false, nullptr, nullptr);
    m_ImageHintTimer = 0.0f;
}

// ---- label layout ----

void CHOEffects::LayoutLabels(std::vector<std::shared_ptr<CBaseLabel>> labels)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (labels.empty())
        return;
    std::stable_sort(labels.begin(), labels.end(),
                     [](const std::shared_ptr<CBaseLabel>& a, const std::shared_ptr<CBaseLabel>& b) {
                         return a->GetWidth() > b->GetWidth();
                     });
    SHOLabelLayoutSettings settings;
    if (list) {
        settings.m_AreaWidth = list->GetLabelsAreaWidth();
        settings.m_AreaHeight = list->GetLabelsAreaHeight();
        settings.m_MaxColumns = list->GetMaxLabelColumns();
        settings.m_ItemNameSpacing = list->GetItemNameSpacing();
        settings.m_MinLineSpacing = list->GetMinLineSpacing();
        settings.m_MaxLineSpacing = list->GetMaxLineSpacing();
        settings.m_UseOldLogic = list->IsUseOldLogic();
    }
    settings.m_LineHeight = labels.front()->GetHeight();
    std::vector<float> widths;
    for (const std::shared_ptr<CBaseLabel>& label : labels)
        widths.push_back(label->GetWidth());
    const SHOLabelLayout layout = ComputeHOLabelLayout(widths, settings);
    if (!layout.m_Placed)
        return;
    const bool centre = list && list->IsCenterLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (centre) {
            labels[i]->SetWidth(layout.m_ColumnWidths[i]);
            labels[i]->SetHorizontalAlign(HALIGN_CENTRE);
        } else {
            labels[i]->SetHorizontalAlign(HALIGN_LEFT);
        }
        labels[i]->SetPosition(layout.m_Positions[i]);
    }
}

} // namespace Kelvo
