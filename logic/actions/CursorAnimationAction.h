// Plays a scenario as a cursor animation: the cursor hides, a widget may
// follow the pointer, input to widgets and item drops may be blocked, and
// chosen objects are lifted above the rest. All of it is undone by
// ShowCursor, which the scenario's "OnEnd" calls.
#pragma once

#include "logic/actions/ActionLogic.h"
#include "scenario/Scenario.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <vector>

namespace Kelvo {

enum ECursorAnimationFlags : uint32_t
{
    CURSOR_ANIMATION_FLAG_REVERSE = 0x800000,
};

class CPlayCursorAnimationAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CPlayCursorAnimationAction, CActionLogic)

public:
    // The cursor request, the filter entry and the layer the animation uses.
    static constexpr int32_t kCursorPriority = 13;
    static constexpr int32_t kFilterKey = 7;
    static constexpr int32_t kLiftedLayer = 12;

    bool Execute() override;
    // Reaches the scenario's start and end lists without playing it.
    bool ExecuteProbe() override;
    // Keeps the widget at the pointer while playing, when asked to follow.
    void Update(float seconds) override;
    // Ends the cycle: the cursor, the widget, the blocks and the layers come back.
    virtual void ShowCursor();

    bool IsPlaying() const { return m_Playing; }

    reference_ptr<CScenario> m_Target;
    reference_ptr<CWidget> m_FollowingWidget;
    bool m_FollowCursor = false;
    bool m_BlockItemDrop = false;
    bool m_BlockScreen = true;
    std::vector<reference_ptr<CHierarchyObject2D>> m_AffectedObjects;
    bool m_Playing = false;

private:
    // At the pointer, unless an item is held while the inventory does not follow.
    void PlaceWidgetAtPointer(CWidget& widget);

    // One per affected object, by index; 7 until an object was lifted.
    std::vector<int32_t> m_SavedLayers;
};

} // namespace Kelvo
