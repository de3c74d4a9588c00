// The tutorial step that teaches a touch gesture: instead of a click on a
// target it waits for one of "Gesture Names" made on a target, or anywhere
// when it has none. While shown only the listed gesture kinds pass its
// filter entry; "Excluded Objects" take every gesture.
#pragma once

#include "game/map/TutorialObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGestureTutorialObject : public CTutorialObject
{
    KELVO_DECLARE_CLASS(CGestureTutorialObject, CTutorialObject)

public:
    enum EPinchType : int32_t
    {
        PINCH_ANY = 0,
        PINCH_SPREAD = 1,
        PINCH_CLOSE = 2,
    };

    CGestureTutorialObject();
    ~CGestureTutorialObject() override;

    // Whether a pinch that ended at the scale counts.
    bool CountsPinch(float scale) const;
    // The gesture's end on the object: the target's list, then "OnGestureRecognized".
    void HandleGesture(const std::shared_ptr<CHierarchyObject>& object);

    bool LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text) override;
    void OnTap(const std::shared_ptr<CHierarchyObject>& target, const vec2& position) override;
    using CTutorialObject::OnDragCancel;
    using CTutorialObject::OnDragEnd;
    void OnDragEnd(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnDragCancel(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void ActivateTutorial() override;
    void DeactivateTutorial() override;
    // A gesture step does not listen to its targets' clicks.
    void ConnectTarget(const std::shared_ptr<CWidget>&) override {}

    const std::vector<int32_t>& GetGestureNames() const { return m_GestureNames; }

private:
    bool IsListed(int32_t kind) const;

    std::vector<int32_t> m_GestureNames{GESTURE_TAP};
    int32_t m_PinchType = PINCH_ANY;
    std::vector<reference_ptr<CWidget>> m_ExcludedObjects;
    bool m_BlockIfDialogOpened = false;
};

} // namespace Kelvo
