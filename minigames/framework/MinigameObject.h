// The interactive piece minigame boards are built of: switches for the
// gestures it is offered, drag and grab following (device drag offset,
// render group while dragged, rising above its siblings after a drop), a
// highlight overlay of its own texture that pulses once a second, an over
// cursor, drawing after its children, and storage its minigame keeps in it
// (a saved position, two grid indices, two state flags, the last texture).
//
// Split by concern: MinigameObject.cpp (fields, storage, highlight, drawing)
// and MinigameObjectInput.cpp (gestures, cursors, the free piece functions).
#pragma once

#include "game/objects/LogicObject.h"
#include "graphics/interface/IGfxObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CTriggerDef;
class ICursor;

class CMinigameObject : public CLogicObject
{
    KELVO_DECLARE_CLASS(CMinigameObject, CLogicObject)

public:
    // Cursor priorities of the over cursor and of the hidden cursor while grabbed.
    static constexpr int32_t kOverCursorPriority = 6;
    static constexpr int32_t kGrabCursorPriority = 8;
    // Cursor ids of the engine's cursor list.
    static constexpr int32_t kCursorNone = 0;
    static constexpr int32_t kCursorHand = 2;
    static constexpr int32_t kCursorUse = 9;
    // The render group a dragged piece keeps with "Drag default rendergroup".
    static constexpr int32_t kDefaultRenderGroup = 7;
    static constexpr int32_t kOverlayBlendMode = 2;

    CMinigameObject();
    ~CMinigameObject() override;

    // ---- Added operations ----

    // The rotatable flag.
    virtual void SetAuxFlag(bool on) { m_Rotatable = on; }
    // Switches the highlight overlay.
    virtual void SetState(bool on);
    virtual void EnableInput();
    virtual void DisableInput();
    // Visible in the tree and textured.
    virtual bool CanInteract();
    virtual bool IsInCorrectState() { return false; }
    virtual void UpdateLinkedState() {}

    // ---- Storage kept for the owning minigame ----

    void SetSavedPosition(const vec2& position) { m_PositionSaved = position; }
    vec2 GetSavedPosition() const { return m_PositionSaved; }
    void SetSavedIndices(int32_t x, int32_t y);
    void GetSavedIndices(int32_t& x, int32_t& y) const;
    // Index 0 or 1; others are ignored. Answers the index.
    unsigned SetStateFlag(unsigned index, bool value);
    // Others leave the out value as it was.
    bool GetStateFlag(unsigned index, bool& value) const;

    // ---- Switches ----

    void SetAllowTap(bool on) { m_AllowTap = on; }
    void SetPieceFlagA(bool on) { m_AllowDrag = on; }
    bool GetPieceFlagA() const { return m_AllowDrag; }
    void SetPieceFlagB(bool on) { m_AllowGrab = on; }
    // "Hide cursor on grab".
    void SetTextureCopy(bool on) { m_HideCursorOnGrab = on; }
    void SetMoveWithDrag(bool on) { m_MoveWithDrag = on; }
    // The follow-grab flag.
    void SetFollowDrag(bool on) { m_FollowGrab = on; }
    void SetDragWithOffset(bool on) { m_DragWithOffset = on; }
    void SetDragDefaultRenderGroup(bool on) { m_DragDefaultRenderGroup = on; }
    // Added by drag updates only.
    void SetExtraDragOffset(const vec2& offset) { m_ExtraDragOffset = offset; }
    void SetAcceptFirstTouch(bool on) { m_AcceptFirstTouch = on; }
    vec2 GetLastDragPoint() const { return m_LastDragPoint; }
    bool IsHighlighted() const { return m_Highlighted; }

    // ---- Texture ----

    bool HasNoTexture() const { return GetTextureName().empty(); }
    // "Texture Name", or "Texture copy" while it is empty.
    const std::string& GetEffectiveTextureName() const;
    void RestoreDefaultTexture();
    // "Texture copy" keeps the old name.
    void ClearTexture();
    void SetTextureName(const std::string& name) override;

    // ---- Over cursor and drop target ----

    void SetOverCursorState(int32_t cursorId);
    void SetOverCursorHand() { SetOverCursorState(kCursorHand); }
    void SetOverCursorUse() { SetOverCursorState(kCursorUse); }
    void ResetOverCursorState() { SetOverCursorState(kCursorNone); }
    int32_t GetOverCursor() const { return m_OverCursor; }
    void ApplyOverCursor();
    // Empty after a cancel or once the widget is gone.
    std::shared_ptr<CWidget> GetDropTarget() const { return m_DropTarget.lock(); }

    // ---- Gesture hooks, each callable by name from the pieces built on this one ----

    void OnDragBegin(SDragGestureEventInfo& info);
    void OnDragMove(SDragGestureEventInfo& info);
    void OnDragFinish(SDragGestureEventInfo& info);
    void OnDragAbort(SDragGestureEventInfo& info);
    void OnGrabCursor(SGrabGestureEventInfo& info);
    void FollowDrag(SGrabGestureEventInfo& info);
    void OnDropCursor(SGrabGestureEventInfo& info);
    void OnDropCancelCursor(SGrabGestureEventInfo& info);

    void HandleDragStart(SDragGestureEventInfo& info) override { OnDragBegin(info); }
    void HandleDragUpdate(SDragGestureEventInfo& info) override { OnDragMove(info); }
    void HandleDragEnd(SDragGestureEventInfo& info) override { OnDragFinish(info); }
    void HandleDragCancel(SDragGestureEventInfo& info) override { OnDragAbort(info); }
    void HandleGrabStart(SGrabGestureEventInfo& info) override { OnGrabCursor(info); }
    void HandleGrabUpdate(SGrabGestureEventInfo& info) override { FollowDrag(info); }
    void HandleGrabEnd(SGrabGestureEventInfo& info) override { OnDropCursor(info); }
    void HandleGrabCancel(SGrabGestureEventInfo& info) override { OnDropCancelCursor(info); }
    void HandleRotateUpdate(SRotationGestureEventInfo& info) override;
    // The cancel ends the rotation the same way.
    void HandleRotateEnd(SRotationGestureEventInfo& info) override;
    void HandleRotateCancel(SRotationGestureEventInfo& info) override { HandleRotateEnd(info); }
    void HandleGesture(SGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;

    // ---- Other overrides ----

    // Interactive, taking input and enabled.
    bool IsActive() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void RenumberGfxObjects(bool changed) override;
    // The overlay shows only while highlighted, whatever the tree's visibility says.
    void OnVisibilityChanged() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    std::shared_ptr<ICursor> Cursor() const;

    // Reflected.
    bool m_RenderAfterChildren = false;
    int32_t m_OverCursor = kCursorNone;
    bool m_HideOverCursorWithEmptyTexture = true;
    bool m_AutoMoveOnTop = false;
    vec2 m_PositionSaved;
    int32_t m_IndexSavedX = -1;
    int32_t m_IndexSavedY = -1;
    bool m_State0 = false;
    bool m_State1 = false;
    std::string m_TextureCopy;
    bool m_AllowTap = true;
    bool m_AllowDrag = false;
    bool m_AllowGrab = false;
    bool m_HideCursorOnGrab = false;
    bool m_MoveWithDrag = true;
    bool m_DragWithOffset = false;
    bool m_DragDefaultRenderGroup = false;

    // Run-time state.
    bool m_FollowGrab = true;
    bool m_Rotatable = false;
    bool m_AcceptFirstTouch = false;
    bool m_PointerOver = false;
    bool m_Highlighted = false;
    float m_PulsePhase = 0.0f;
    vec2 m_LastDragPoint;
    vec2 m_ExtraDragOffset;
    std::weak_ptr<CWidget> m_DropTarget;
    std::shared_ptr<IGfxImage2D> m_Overlay;

    // "OnGetExpectedGestures", raised by its definition.
    static std::weak_ptr<CTriggerDef> s_ExpectedGesturesEvent;
};

// Appends every piece below the root (the root too), in tree order; with a
// target and a function name, connects each piece's "OnMouseLeftButtonDown"
// to that function of the target, once.
void CollectMinigameObjects(std::vector<std::shared_ptr<CMinigameObject>>& pieces,
                            const std::shared_ptr<CHierarchyObject>& root,
                            const std::shared_ptr<CRttiClass>& target = nullptr, const char* functionName = nullptr);
// The "Use" cursor when on, none otherwise.
void SetOverCursorForPieces(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool on);
void SetInputForPieces(const std::vector<std::shared_ptr<CMinigameObject>>& pieces, bool enable);
// A touched piece of a pile comes to its top: the sender, when it is a piece,
// moves to the end of its parent's children. Answers the piece; empty for
// any other sender.
std::shared_ptr<CMinigameObject> LiftPieceToTop(const std::shared_ptr<CRttiClass>& sender);

} // namespace Kelvo
