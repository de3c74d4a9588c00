// The visuals of a hidden-object list: the labels (or frog elements) that
// show what is left to find, the label scenarios played when a name is
// completed or an item switched off, the found item's burst and flight to
// the list, widget fades, and the image hint shown while the pointer rests
// on a label. Short-lived copies live under two children of the list,
// "TempObjectsParent" (label scenarios, cleared by the next update) and
// "FoundItemsParent" (flying copies). A plain object owned by the list.
//
// HOEffects.cpp holds the shared helpers and the image hint,
// HOItemFoundFlight.cpp the found item's flight.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CBaseLabel;
class CHierarchyObject;
class CHierarchyObject2D;
class CHOInventory;
class CHOItemBase;
class CRttiClass;
class CScenario;
class CWidget;
struct SEventCallInfo;

class CHOEffects
{
public:
    explicit CHOEffects(const std::shared_ptr<CHOInventory>& owner) : m_Owner(owner) {}
    virtual ~CHOEffects() = default;

    // Brings the list's picture up to date with its items; found is the item
    // just found (may be empty); a non-empty callback names the list's
    // reflected function told when the found item's effect ends.
    virtual void UpdateList(const std::vector<std::weak_ptr<CHOItemBase>>& items,
                            const std::shared_ptr<CHOItemBase>& found, const std::string& callback) = 0;
    // The burst, the flying copy and its trail; false when no callback will
    // come, so that the caller ends the item's way at once.
    virtual bool PlayItemFoundEffects(const std::shared_ptr<CHOItemBase>& item,
                                      const std::shared_ptr<CRttiClass>& callbackTarget,
                                      const std::string& callbackName, bool onHitmap);
    // The list's scene is finished.
    virtual void HideElements(const std::vector<std::weak_ptr<CHOItemBase>>& items);

    // Brings every running effect to its end at once.
    void FinishAll();
    // Rewinds every scenario of the subtree; whether one was playing.
    static bool FinishScenariosUnder(const std::shared_ptr<CHierarchyObject>& object);
    void ClearTempObjects();

    // The image hint.
    void ShowImageHint(bool show, const std::shared_ptr<CHOItemBase>& item,
                       const std::shared_ptr<CHierarchyObject>& label);
    void OnLabelMouseEnter(const SEventCallInfo& info);
    void OnLabelMouseLeave();
    void UpdateImageHint(float seconds);
    float GetImageHintTimer() const { return m_ImageHintTimer; }

    // Helpers shared by the kinds of list.
    std::shared_ptr<CHierarchyObject> GetTempObjectsParent();
    std::shared_ptr<CHierarchyObject> GetFoundItemsParent();
    std::shared_ptr<CHierarchyObject2D> GetLabelsParent();
    // A copy of the scenario under the parent, auto-deleting; empty without one.
    static std::shared_ptr<CScenario> CloneScenario(const std::shared_ptr<CScenario>& scenario,
                                                    const std::shared_ptr<CHierarchyObject>& parent);
    // The vec2 value of the first (start) or last (end) position of the first track.
    static void SetScenarioPosition(const std::shared_ptr<CScenario>& scenario, const vec2& point, bool start);
    // A copy of the list's scenario laid over the target, kept under
    // "TempObjectsParent"; false when nothing plays.
    bool PlayEffectScenario(const reference_ptr<CScenario>& scenario, const std::shared_ptr<CHierarchyObject2D>& target,
                            bool instant, const std::string& callback);
    void FadeWidget(const std::shared_ptr<CWidget>& widget, bool fadeIn, float seconds, const std::string& callback);
    void EnableLabelHover(const std::shared_ptr<CWidget>& label);
    void ShowLabelBackground(bool show, const std::shared_ptr<CHierarchyObject>& label);
    // Arranges the labels in columns across the labels area.
    void LayoutLabels(std::vector<std::shared_ptr<CBaseLabel>> labels);

    std::shared_ptr<CHOInventory> GetOwner() const { return m_Owner.lock(); }

protected:
    bool IsInToolMap() const;
    std::shared_ptr<CHierarchyObject> GetEffectParent(const std::string& name);
    // Plays the scenario on the target, connecting its end to the callback.
    static bool PlayScenarioOn(const std::shared_ptr<CScenario>& scenario,
                               const std::shared_ptr<CHierarchyObject>& target,
                               const std::shared_ptr<CRttiClass>& callbackTarget, const std::string& callbackName);

private:
    // Weak, as the mechanics hold it: a list never destroyed is still freed.
    std::weak_ptr<CHOInventory> m_Owner;
    float m_ImageHintTimer = 0.0f;
};

} // namespace Kelvo
