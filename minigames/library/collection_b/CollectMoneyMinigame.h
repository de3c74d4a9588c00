// The pile of junk: the player drags or grabs pieces aside to uncover what
// lies beneath. A piece let go inside a closed area is walked back along its
// way to the first point outside every area. Tagged pieces stay put and
// answer the first touch instead. No win of its own: the map finishes it.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMinigameObject;
class CWidget;
struct SEventCallInfo;
struct SGrabGestureEventInfo;

class CCollectMoneyMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CCollectMoneyMinigame, CBaseMinigame)

public:
    // Candidate points from the drop back to the pick-up point.
    static constexpr int kReturnSteps = 20;
    // Share of the whole way a blocked point is nudged back on one axis.
    static constexpr float kSideStep = 0.2f;

    // Reflected handlers; the sender is the piece.
    void JunkClicked(const SEventCallInfo& call);
    void JunkDragStart(const SEventCallInfo& call);
    void JunkDragEnd(const SEventCallInfo& call);
    void JunkGrabStart(const SEventCallInfo& call, SGrabGestureEventInfo* grab);
    void JunkGrabEnd(const SEventCallInfo& call, SGrabGestureEventInfo* grab);

    // Where a piece taken at start and let go at end comes to rest.
    vec2 FindRestingPlace(const vec2& start, const vec2& end) const;
    bool IsInAnyClosedArea(const vec2& point) const;
    const std::vector<reference_ptr<CWidget>>& GetGrabClosedAreas() const { return m_GrabClosedAreas; }

    void InitMinigame() override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;

private:
    void PlaySoundNamed(const std::string& name) const;

    // Reflected.
    reference_ptr<CHierarchyObject> m_JunkPileParent;
    std::vector<reference_ptr<CWidget>> m_GrabClosedAreas;
    std::string m_GrabSound;
    std::string m_DropSound;

    // Run-time state: the taken piece's global position.
    vec2 m_DragStartPos;
};

} // namespace Kelvo
