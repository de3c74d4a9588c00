// An input area that draws nothing and runs its "OnFlick" list for flicks
// made over it that no widget took, in one direction or in any. It listens
// to the widget input manager from the first frame after it became visible
// in an active map until it is hidden, its map is left or it goes.
#pragma once

#include "core/base/MathTypes.h"
#include "game/objects/GestureListening.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

// The values of "Direction": towards negative x, positive x, negative y,
// positive y, or any direction.
enum EFlickDirection : int32_t
{
    FLICK_NEGATIVE_X = 0,
    FLICK_POSITIVE_X = 1,
    FLICK_NEGATIVE_Y = 2,
    FLICK_POSITIVE_Y = 3,
    FLICK_ANY = 4,
};

// The axis the movement mostly follows; FLICK_ANY for no movement and for
// exact diagonals.
int32_t GetFlickDirection(const vec2& movement);

class CFlickListener : public CWidget
{
    KELVO_DECLARE_CLASS(CFlickListener, CWidget)

public:
    CFlickListener();
    ~CFlickListener() override;

    // Records the wish to listen; unless deferred, registers at once (never
    // in maps opened by the tools).
    void RequestListening(bool deferred);
    void StopListening();

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& widget, SGestureEventInfo* gesture) override;
    void OnVisibilityChanged() override;
    void Show(const SEventCallInfo& info) override;
    void ShowDirect() override;
    void Hide() override;

    bool IsRegistered() const { return m_Listening.IsRegistered(); }
    bool WantsListening() const { return m_Listening.IsWanted(); }

private:
    int32_t m_Direction = FLICK_ANY;
    bool m_InputActive = false;
    bool m_BlockedByDialogs = false;

    CGestureListening m_Listening{GestureKindSet{GESTURE_FLICK}};
};

} // namespace Kelvo
