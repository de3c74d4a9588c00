#include "game/hidden_object/HOStdEffects.h"

#include "core/hierarchy/IHierarchy.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "widgets/Label.h"
#include "widgets/LineBreaking.h"

#include <algorithm>
#include <deque>

namespace Kelvo {

namespace {

// What one name's items say about its label.
struct SNameGroup
{
    int m_Total = 0;
    int m_Remaining = 0;
    bool m_Deactivated = false;
    bool m_Unfound = false;
};

SNameGroup ScanGroup(const std::vector<std::shared_ptr<CHOItemBase>>& live, size_t first, const std::string& name,
                     const std::shared_ptr<CBaseLabel>& label)
{
    SNameGroup group;
    for (size_t j = first; j < live.size(); ++j) {
        const std::shared_ptr<CHOItemBase>& item = live[j];
        if (!item || item->GetHOItemName() != name)
            continue;
        ++group.m_Total;
        if (auto named = std::dynamic_pointer_cast<CHOItem>(item))
            named->SetLinkedObject(label);
        if (!(item->IsItemFound() && item->IsInInventory()))
            ++group.m_Remaining;
        if (!item->IsItemActive() && !item->IsItemFound())
            group.m_Deactivated = true;
        if (!item->IsItemFound())
            group.m_Unfound = true;
    }
    return group;
}

std::vector<std::shared_ptr<CBaseLabel>> CollectLabels(const std::shared_ptr<CHierarchyObject>& container)
{
    std::vector<std::shared_ptr<CBaseLabel>> labels;
    std::shared_ptr<IHierarchyObjectCollection> found =
        container ? container->CollectObjects(CLabel::GetStaticTypeInfo()) : nullptr;
    for (int i = 0; found && i < found->GetCount(); ++i)
        if (auto label = std::dynamic_pointer_cast<CBaseLabel>(found->GetAt(i)))
            labels.push_back(label);
    return labels;
}

} // namespace

void CHOStdEffects::UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items,
                               const std::shared_ptr<CHOItemBase>& found, const std::string& callback)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::shared_ptr<CHierarchyObject2D> container = GetLabelsParent();
    std::shared_ptr<IHierarchy> map = list ? list->GetHierarchy() : nullptr;
    if (!list || !container || !map)
        return;
    const std::vector<std::shared_ptr<CBaseLabel>> existing = CollectLabels(container);
    ShowLabelBackground(false, nullptr);
    ClearTempObjects();

    // The live items, keeping the list's order; expired entries stay empty.
    std::vector<std::shared_ptr<CHOItemBase>> live;
    for (const std::weak_ptr<CHOItemBase>& entry : items)
        live.push_back(entry.lock());
    const std::string foundName = found ? found->GetHOItemName() : std::string();

    std::vector<std::shared_ptr<CBaseLabel>> used;
    std::vector<std::string> texts;
    std::deque<std::shared_ptr<CBaseLabel>> completed;
    std::shared_ptr<CBaseLabel> foundLabel;
    std::vector<std::shared_ptr<CBaseLabel>> deactivated;
    std::vector<std::string> seen;
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i])
            continue;
        const std::string name = live[i]->GetHOItemName();
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            continue;
        seen.push_back(name);

        std::shared_ptr<CBaseLabel> label;
        if (used.size() < existing.size())
            label = existing[used.size()];
        else
            label = std::dynamic_pointer_cast<CBaseLabel>(map->CreateObjectEx("mojLabel", "CLabel", container));
        if (!label)
            continue;
        label->SetNoInput(true);
        label->SetHorizontalAlign(HALIGN_LEFT);

        const SNameGroup group = ScanGroup(live, i, name, label);
        if (group.m_Unfound)
            EnableLabelHover(label);
        if (group.m_Deactivated)
            deactivated.push_back(label);
        const std::string shown = name.empty() ? "HO NO NAME" : name;
        label->SetFontName(list->GetFont());
        if (group.m_Remaining >= 1) {
            label->SetColor(list->GetNotFoundColor());
        } else {
            if (list->IsChangeFoundColor())
                label->SetColor(list->GetFoundColor());
            if (found && foundName == name) {
                completed.push_front(label);
                foundLabel = label;
            } else {
                completed.push_back(label);
            }
        }
        if (group.m_Total == 1) {
            texts.push_back(shown);
            label->SetTextKey(shown);
        } else {
            // Measured with a count of the same digits' room.
            const std::string translated = DictionaryText(shown);
            texts.push_back(translated + " " + std::to_string(group.m_Total - group.m_Remaining) + "/" +
                            std::to_string(group.m_Total));
            label->SetText(translated + " 0/0");
        }
        label->FitWidthToText();
        used.push_back(label);
    }

    for (size_t i = used.size(); i < existing.size(); ++i)
        map->RemoveObjectById(existing[i]->GetGUID());
    LayoutLabels(used);
    for (size_t i = 0; i < used.size(); ++i)
        used[i]->SetTextKey(texts[i]);

    for (const std::shared_ptr<CBaseLabel>& label : completed) {
        const bool animated = label == foundLabel;
        PlayEffectScenario(list->GetInvItemFoundScenario(), label, !animated, animated ? callback : std::string());
    }
    if (found)
        list->PlayMechanicsSound("HO_Erasing");
    for (const std::shared_ptr<CBaseLabel>& label : deactivated)
        PlayEffectScenario(list->GetDeactivatedLabelScenario(), label, true, {});
}

} // namespace Kelvo
