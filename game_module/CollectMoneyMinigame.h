// The game's junk pile: touched pieces come to the top of the pile, and a
// piece let go inside one of up to four closed areas jumps back to where it
// was taken. The minigame has no win of its own: the map finishes it.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>

namespace Kelvo {

class CMinigameObject;
class CWidget;
struct SEventCallInfo;

class CVXCollectMoneyMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CVXCollectMoneyMinigame, CBaseMinigame)

public:
    static constexpr int kClosedAreaCount = 4;

    CVXCollectMoneyMinigame() = default;
    ~CVXCollectMoneyMinigame() override = default;

    // Sets the pile's pieces up and wires their events, once per event.
    void InitMinigame() override;

    // Reflected; the sender is the piece that raised the event.
    void JunkClicked(const SEventCallInfo& call);
    void JunkGrabStart(const SEventCallInfo& call);
    void JunkGrabEnd(const SEventCallInfo& call);

    // The piece's global position lies in the area's rectangle, edges
    // included; an area without width or height holds nothing.
    static bool IsPieceInArea(const std::shared_ptr<CMinigameObject>& piece, const std::shared_ptr<CWidget>& area);

private:
    const reference_ptr<CWidget>& ClosedArea(int index) const;

    // Reflected.
    reference_ptr<CHierarchyObject> m_JunkPileParent;
    reference_ptr<CWidget> m_ClosedArea1;
    reference_ptr<CWidget> m_ClosedArea2;
    reference_ptr<CWidget> m_ClosedArea3;
    reference_ptr<CWidget> m_ClosedArea4;

    // Where the piece taken last was; not stored.
    vec2 m_GrabStartPosition;
};

} // namespace Kelvo
