#include "game/hidden_object/HOFrogEffects.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ReflectedCall.h"
#include "game/hidden_object/HOFrog.h"
#include "game/hidden_object/HOInventory.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"

#include <algorithm>

namespace Kelvo {

namespace {

std::vector<std::shared_ptr<CFrogItem>> LiveFrogItems(const std::vector<std::weak_ptr<CHOItemBase>>& items)
{
    std::vector<std::shared_ptr<CFrogItem>> frogs;
    for (const std::weak_ptr<CHOItemBase>& entry : items)
        if (auto frog = std::dynamic_pointer_cast<CFrogItem>(entry.lock()); frog && frog->GetFrogElement())
            frogs.push_back(frog);
    return frogs;
}

} // namespace

void CHOFrogEffects::RemoveArrivedCopies(const std::vector<std::shared_ptr<CFrogItem>>& frogs)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    std::vector<std::shared_ptr<CHierarchyObject>> holders{list ? list->FindChild("FoundItemsParent") : nullptr};
    for (const std::shared_ptr<CFrogItem>& frog : frogs)
        if (std::shared_ptr<CHierarchyObject> scene = frog->GetParentScene();
            std::find(holders.begin(), holders.end(), scene) == holders.end())
            holders.push_back(scene);
    for (const std::shared_ptr<CHierarchyObject>& holder : holders) {
        std::vector<std::shared_ptr<CFrogItem>> pieces;
        if (holder)
            holder->CollectDescendants(pieces);
        for (const std::shared_ptr<CFrogItem>& copy : pieces) {
            if (copy->GetHOInstance())
                continue;
            const bool arrived = std::any_of(frogs.begin(), frogs.end(), [&](const std::shared_ptr<CFrogItem>& frog) {
                return frog != copy && frog->GetImage() == copy->GetImage() && frog->IsComplete();
            });
            std::shared_ptr<IHierarchy> map = copy->GetHierarchy();
            if (!arrived || !map)
                continue;
            if (std::shared_ptr<CFrogElement> element = copy->GetFrogElement())
                element->RemoveItem(copy);
            map->RemoveObject(copy);
        }
    }
}

void CHOFrogEffects::UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items,
                                const std::shared_ptr<CHOItemBase>& found, const std::string& callback)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list)
        return;
    ShowLabelBackground(false, nullptr);
    ClearTempObjects();

    const std::vector<std::shared_ptr<CFrogItem>> frogs = LiveFrogItems(items);
    RemoveArrivedCopies(frogs);
    std::vector<std::shared_ptr<CFrogElement>> elements;
    std::shared_ptr<CFrogElement> foundElement;
    for (const std::shared_ptr<CFrogItem>& frog : frogs) {
        std::shared_ptr<CFrogElement> element = frog->GetFrogElement();
        if (frog == found)
            foundElement = element;
        if (std::find(elements.begin(), elements.end(), element) == elements.end())
            elements.push_back(element);
    }
    LayoutFrogElements(elements);

    bool told = false;
    for (const std::shared_ptr<CFrogItem>& frog : frogs) {
        if (frog->GetFrogElement()->IsComplete())
            continue;
        if (frog->IsComplete()) {
            const bool isFound = frog == found;
            const bool played = PlayEffectScenario(list->GetInvItemFoundScenario(), frog->GetImage(), !isFound,
                                                   isFound ? callback : std::string());
            told = told || (isFound && played);
        }
        if (!frog->IsItemActive())
            PlayEffectScenario(list->GetDeactivatedLabelScenario(), frog->GetImage(), true, {});
    }
    for (const std::shared_ptr<CFrogElement>& element : elements) {
        if (!element->IsComplete()) {
            HideCompletedImage(element);
            continue;
        }
        const bool instant = element != foundElement;
        const bool completion = CompleteElement(element, instant, callback);
        told = told || (!instant && completion);
    }
    // Without an effect that ends, nothing would ever count the item and
    // the scene could not be won.
    if (found && !callback.empty() && !told)
        CallReflectedFunction(*list, callback, nullptr);
}

void CHOFrogEffects::HideElements(const std::vector<std::weak_ptr<CHOItemBase>>& items)
{
    for (const std::shared_ptr<CFrogItem>& frog : LiveFrogItems(items))
        frog->GetFrogElement()->SetVisible(false);
}

void CHOFrogEffects::LayoutFrogElements(const std::vector<std::shared_ptr<CFrogElement>>& elements)
{
    std::shared_ptr<CHierarchyObject2D> area = GetLabelsParent();
    std::shared_ptr<IHierarchy> map = area ? area->GetHierarchy() : nullptr;
    if (!map || elements.empty())
        return;
    const float areaWidth = area->GetWidth();
    const float areaHeight = area->GetHeight();
    const float count = static_cast<float>(elements.size());
    float total = 0.0f;
    for (const std::shared_ptr<CFrogElement>& element : elements)
        total += element->GetWidth();
    const float gap = std::max(GetOwner()->GetItemNameSpacing() * total / count, (areaWidth - total) / count);
    float x = (areaWidth - (total + (count - 1.0f) * gap)) / 2.0f;
    for (const std::shared_ptr<CFrogElement>& element : elements) {
        // Elements of one short name in different groups meet in the area.
        if (!MoveUnderFreeName(element, area, false))
            continue;
        const vec2 pivot = element->GetPivot() - area->GetPivot();
        element->SetPosition({x + pivot.x, areaHeight / 2.0f - element->GetHeight() / 2.0f + pivot.y});
        x += element->GetWidth() + gap;
    }
}

void CHOFrogEffects::HideCompletedImage(const std::shared_ptr<CFrogElement>& element)
{
    if (std::shared_ptr<CPanel> completed = element ? element->GetCompletedImage() : nullptr)
        completed->Hide();
}

bool CHOFrogEffects::CompleteElement(const std::shared_ptr<CFrogElement>& element, bool instant,
                                     const std::string& callback)
{
    std::shared_ptr<CHOInventory> list = GetOwner();
    if (!list || !element)
        return false;
    const float seconds = instant ? 0.0f : kCompletionSeconds;
    std::shared_ptr<CPanel> completed = element->GetCompletedImage();
    std::shared_ptr<CScenario> fly = list->GetFrogFlyScenario().Get();
    for (const std::shared_ptr<CFrogItem>& item : element->GetItems()) {
        std::shared_ptr<CPanel> image = item->GetImage();
        if (!image)
            continue;
        // The pieces give way to the completed picture, flying into it when
        // there is a flight and a picture to fly to.
        FadeWidget(image, false, seconds, {});
        std::shared_ptr<CScenario> copy = fly && completed ? CloneScenario(fly, GetTempObjectsParent()) : nullptr;
        if (!copy)
            continue;
        for (unsigned i = 0; i < copy->GetTrackCount(); ++i)
            if (std::shared_ptr<CTrack> track = copy->GetTrack(i))
                track->SetTargetObject(image->GetGUID());
        SetScenarioPosition(copy, image->GetPosition(), true);
        SetScenarioPosition(copy, image->GlobalToParent(completed->GetGlobalPosition(), false), false);
        copy->SetAutoDelete(true);
        copy->Play();
    }
    if (!completed)
        return false;
    const std::string told = instant ? std::string() : callback;
    const bool played = PlayEffectScenario(list->GetFrogCompletedScenario(), completed, instant, told);
    if (!played)
        FadeWidget(completed, true, seconds, told);
    completed->ShowDirect();
    return !told.empty();
}

} // namespace Kelvo
