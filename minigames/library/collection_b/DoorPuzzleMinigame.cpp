#include "minigames/library/collection_b/DoorPuzzleMinigame.h"

#include "core/reflection/ClassDeclaration.h"

#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDoorPuzzleMinigame, 0)

namespace {

constexpr float kStartTurn = 9.424778f;
constexpr float kStartTurnTime = 1.5f;
constexpr float kClickTurn = 1.5707964f;
constexpr float kClickTime = 2.0f;
constexpr float kHalfRootTwo = 0.70710677f;

} // namespace

bool CDoorPuzzleMinigame::DeclareClass(CClassDeclaration<CDoorPuzzleMinigame>& c)
{
    using C = CDoorPuzzleMinigame;
    c.Field<&C::m_HandleImage>("Handle image");
    c.Field<&C::m_TopLeftPanel>("Top Left panel");
    c.Field<&C::m_TopRightPanel>("Top Right panel");
    c.Field<&C::m_BottomLeftPanel>("Bottom Left panel");
    c.Field<&C::m_BottomRightPanel>("Bottom Right panel");
    c.Function("HandleClicked", &C::HandleClicked);
    return true;
}

bool CDoorPuzzleMinigame::ResolvePanels(SDoorPanels& panels) const
{
    panels = {m_HandleImage.Get(), m_TopLeftPanel.Get(), m_TopRightPanel.Get(), m_BottomLeftPanel.Get(),
              m_BottomRightPanel.Get()};
    return panels.handle && panels.topLeft && panels.topRight && panels.bottomLeft && panels.bottomRight;
}

// Each fade completes the panel's previous one at once, so the sequence
// leaves the right panels fading in and the left ones fading out. Only the
// first start plays it: a room entered again or a loaded game goes on with
// the handle and the panels as the player left them.
void CDoorPuzzleMinigame::OnMinigameStart()
{
    SDoorPanels p;
    if (!IsFirstTimeStarted() || !ResolvePanels(p))
        return;
    RotateObject(p.handle, kStartTurn, kStartTurnTime, 0.0f);
    p.topRight->FadeIn(0.25f);
    p.bottomRight->FadeIn(0.5f);
    p.bottomLeft->FadeIn(0.75f);
    p.topRight->FadeOut(0.75f);
    p.topLeft->FadeIn(1.0f);
    p.bottomRight->FadeOut(1.0f);
    p.topRight->FadeIn(1.25f);
    p.bottomLeft->FadeOut(1.25f);
    p.bottomRight->FadeIn(1.5f);
    p.topLeft->FadeOut(1.5f);
}

// The rotation is read as it is now, also in the middle of a turn.
void CDoorPuzzleMinigame::HandleClicked()
{
    SDoorPanels p;
    if (!ResolvePanels(p))
        return;
    const float rotation = p.handle->GetGlobalRotation();
    RotateObject(p.handle, kClickTurn, kClickTime, 0.0f);
    const float s = std::sin(rotation);
    const float c = std::cos(rotation);
    std::shared_ptr<CPanel> in = p.bottomLeft;
    std::shared_ptr<CPanel> out = p.topRight;
    if (s > kHalfRootTwo) {
        in = p.bottomRight;
        out = p.topLeft;
    } else if (s <= -kHalfRootTwo) {
        in = p.topLeft;
        out = p.bottomRight;
    } else if (c > 0.0f) {
        in = p.topRight;
        out = p.bottomLeft;
    }
    in->FadeIn(kClickTime);
    out->FadeOut(kClickTime);
}

} // namespace Kelvo
