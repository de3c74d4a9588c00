// Pieces that start in slots and are dragged or grabbed between them. A slot
// takes a piece whose mask shares a bit with its own; dropping onto a taken
// slot or onto another piece first sends the piece there back to its start
// slot. The puzzle is solved when every slot holds the piece it requires.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CParticleEffect2D;
class CStatueMinigame;
class CStatueObject;

class CStatueObjectSlot : public CWidget
{
    KELVO_DECLARE_CLASS(CStatueObjectSlot, CWidget)

public:
    // Empty, and the piece's mask shares a bit with the slot's.
    bool CanAccept(const std::shared_ptr<CStatueObject>& piece);
    bool SharesMaskWith(const CStatueObject& piece) const;
    std::shared_ptr<CStatueObject> GetRequiredObject() const { return m_RequiredObject.Get(); }
    std::shared_ptr<CStatueObject> GetCurObject() const { return m_CurObject.Get(); }
    // No required piece, or the required one is here.
    bool IsSatisfied() const;
    bool InsertObject(const std::shared_ptr<CStatueObject>& piece);
    std::shared_ptr<CStatueObject> PullOutObject();
    // Empty, or the piece here went back to its start slot.
    bool MakeRoom();
    // The required piece, when the slot is empty.
    void PlaceRequiredObject();
    // Once, on the first update outside a tools map.
    void InsertStartObject();

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;

private:
    int32_t m_AllowedMask = 1;
    bool m_AllowedOnlyStartObject = false;
    reference_ptr<CStatueObject> m_StartObject;
    reference_ptr<CStatueObject> m_RequiredObject;
    reference_ptr<CStatueObject> m_CurObject;
    bool m_FirstLoad = true;
};

class CStatueObject : public CPanel
{
    KELVO_DECLARE_CLASS(CStatueObject, CPanel)

public:
    CStatueObject();
    ~CStatueObject() override;

    int32_t GetObjectMask() const { return m_ObjectMask; }
    std::shared_ptr<CStatueObjectSlot> GetCurrentSlot() const { return m_CurrentSlot.Get(); }
    std::shared_ptr<CStatueObjectSlot> GetStartSlot() const { return m_StartSlot.Get(); }
    bool IsCorrectPos() const { return m_CorrectPos; }
    bool IsDragging() const { return m_Dragging; }
    const std::string& GetInsertedTexture() const { return m_InsertedTexture; }
    const std::string& GetDefaultTexture() const { return m_DefaultTexture; }
    const std::shared_ptr<CParticleEffect2D>& GetRunningEffect() const { return m_RunningEffect; }
    void SetMinigame(const std::shared_ptr<CStatueMinigame>& minigame) { m_Minigame = minigame; }

    // Records where it is; every change re-runs the owner's solution test.
    void SetCurrentSlot(const std::shared_ptr<CStatueObjectSlot>& slot);
    void SetStartSlot(const std::shared_ptr<CStatueObjectSlot>& slot);
    // Into its start slot, when that is empty and takes it.
    bool ReturnToStartSlot();
    // The other piece's slot, once that piece went back to its start slot.
    bool TakeSlotOf(const std::shared_ptr<CStatueObject>& other);

    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool IsPlaying() const;
    // Both starts: the piece as it looks outside slots, out of its slot.
    void BeginCarry();
    // Both ends: into the slot or piece dropped on, else back where it came from.
    // The point is where the pointer let go, for a slot the pick passed over.
    void Drop(const std::shared_ptr<CHierarchyObject>& target, const vec2& point);
    std::shared_ptr<CStatueObject> Self();

    int32_t m_ObjectMask = 1;
    std::string m_InsertedTexture;
    reference_ptr<CStatueObjectSlot> m_StartSlot;
    std::string m_DefaultTexture;
    reference_ptr<CStatueObjectSlot> m_CurrentSlot;
    bool m_CorrectPos = false;
    vec2 m_DefaultSize;
    bool m_PostLoadInit = false;
    reference_ptr<CParticleEffect2D> m_ParticleEffect;

    std::weak_ptr<CStatueObjectSlot> m_PreviousSlot;
    std::weak_ptr<CStatueMinigame> m_Minigame;
    bool m_Dragging = false;
    std::shared_ptr<CParticleEffect2D> m_RunningEffect;
};

class CStatueMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CStatueMinigame, CBaseMinigame)

public:
    // Finishes when every slot below the minigame is satisfied; only while active.
    void CheckSolution();
    // The topmost seen slot whose rectangle holds the global point.
    std::shared_ptr<CStatueObjectSlot> FindSlotAt(const vec2& point);
    const std::vector<std::shared_ptr<CStatueObject>>& GetPieces() const { return m_Pieces; }

    void OnLoad() override;
    void Destroy() override;
    void FinishMinigame() override;
    void PerformSkip() override;
    // Every piece whose start slot is free goes back there.
    void ResetMinigame() override;

private:
    std::vector<std::shared_ptr<CStatueObject>> m_Pieces;
};

} // namespace Kelvo
