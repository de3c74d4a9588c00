// The chapel: heads standing in places. The places the heads have in the
// map are the solution; the first set-up shuffles them. The player takes a
// head by a click (its picture becomes the cursor) and clicks another head
// to exchange them, or drags a head onto another on touch screens. Heads
// may start missing behind a receptacle until the map inserts them.
#pragma once

#include "core/reflection/Reference.h"
#include "effects/particles/ParticleEffect2D.h"
#include "logic/actions/CustomAction.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_b/HeadElement.h"

#include <memory>
#include <vector>

namespace Kelvo {

struct SDragGestureEventInfo;
struct SEventCallInfo;

class CChapelMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CChapelMinigame, CBaseMinigame)

public:
    static constexpr int kShuffleExchanges = 100;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kDropTargetSeconds = 0.4f;
    static constexpr float kSkipSeconds = 1.0f;

    // Reflected: the map made receptacles inactive; their heads show.
    virtual void HeadInserted();
    // Reflected handlers; the sender is the head's piece or its receptacle.
    void HeadPressed(const SEventCallInfo& call);
    void HeadGameObjectPressed(const SEventCallInfo& call);
    void OnMGGetExpectedGestures(const SEventCallInfo& call);
    void HeadDragStart(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void HeadDragUpdate(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void HeadDragEnd(const SEventCallInfo& call, SDragGestureEventInfo* info);
    void HeadDragCancel(const SEventCallInfo& call, SDragGestureEventInfo* info);

    std::shared_ptr<CHeadElement> FindHeadByObject(const std::shared_ptr<CHierarchyObject>& piece) const;
    void ShuffleHeads();
    // A missing head counts as if it showed.
    bool AnyHeadCorrect();
    // No head moving and every head correct.
    bool IsSolved() const;
    // At once for a duration of 0; the head's place is the move's end meanwhile.
    void MoveHead(const std::shared_ptr<CHeadElement>& head, const vec2& place, float seconds);

    const std::vector<std::shared_ptr<CHeadElement>>& GetHeads() const { return m_Heads; }
    std::shared_ptr<CHeadElement> GetHeldHead() const { return m_HeldHead; }
    bool IsClickMode() const { return m_ClickMode; }

    void InitMinigame() override;
    void OnMinigameStart() override;
    void DropHoldObject() override;
    void PerformSkip() override;
    void Update(float seconds) override;
    void Destroy() override;
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;

private:
    bool IsEligibleForShuffle(const std::shared_ptr<CHeadElement>& head) const;
    size_t DrawHead(size_t other) const;
    void OnHeadClicked(const std::shared_ptr<CHeadElement>& head);
    void PickHead(const std::shared_ptr<CHeadElement>& head);
    void PlaceHeldHead(const std::shared_ptr<CHeadElement>& target);
    // "Insert head action", and in idiot mode a head put home stays there.
    void AfterInsertion(const std::shared_ptr<CHeadElement>& placed);
    void ShowHeads(bool show);
    // A self-removing copy of the effect at the head.
    void PlayEffect(const reference_ptr<CParticleEffect2D>& effect, const std::shared_ptr<CHeadElement>& head);
    bool HoldsInventoryItem() const;

    // Reflected.
    reference_ptr<CParticleEffect2D> m_MissingHeadInsertedEffect;
    reference_ptr<CParticleEffect2D> m_HeadInsertedEffect;
    reference_ptr<CParticleEffect2D> m_HeadPickedEffect;
    bool m_CanShuffleKeyElement = true;
    reference_ptr<CCustomAction> m_InsertHeadAction;
    bool m_IdiotMode = false;

    // Run-time state.
    std::shared_ptr<CHeadElement> m_HeldHead;
    vec2 m_HeldHeadOrigin;
    bool m_ClickMode = false;
    std::vector<std::shared_ptr<CHeadElement>> m_Heads;
    bool m_PlayPickEffect = true;
    bool m_Touch = false;
};

} // namespace Kelvo
