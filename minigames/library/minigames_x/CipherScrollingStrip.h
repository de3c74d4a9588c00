// The cipher's scrolling strip: an endless row of symbols along one axis
// that the player clicks (one symbol on), drags or flings. It coasts with a
// speed that falls by 0.7 at every symbol boundary and snaps to the nearest
// symbol once slower than two cells a second. Resting on one of its valid
// positions it fires "OnSolved" once, for the cipher root.
#pragma once

#include "game/objects/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CCipherSlideField2 : public CGameObject
{
    KELVO_DECLARE_CLASS(CCipherSlideField2, CGameObject)

public:
    CCipherSlideField2();
    ~CCipherSlideField2() override;

    // Reflected. Spins the short way to the first valid position.
    virtual void Solve();
    // False while held or spinning, and without valid positions.
    virtual bool IsCorrect() const;
    virtual void SlideOneDown() { SpinForward(1); }
    virtual void SlideOneUp() { SpinBackward(1); }
    virtual void SpinBackward(int32_t cells);
    virtual void SpinForward(int32_t cells);

    // Geometry along the axis.
    vec2 GetCellSize();
    float GetCellLength();
    float GetStripLength();
    float GetOffsetOfPosition(int32_t position);
    int32_t GetPositionAtOffset(float offset);
    int32_t GetNearestPosition(float offset);

    int32_t GetCurrentPosition() const { return m_CurrentPosition; }
    float GetVelocity() const { return m_Velocity; }
    float GetOffset() const { return m_Offset; }
    bool IsHeld() const { return m_Held; }
    bool IsSpinning() const { return m_Spinning; }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetImages() const { return m_Images; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override { HandleGestureEnd(info); }
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseMoveOver(const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    vec2 Axis() const;
    int32_t TextureCount() const { return static_cast<int32_t>(m_SymbolTextures.size()); }
    // The stored visible counts within 0 and kMostVisibleSymbols.
    int32_t VisibleBefore() const;
    int32_t VisibleAfter() const;
    // The symbols passed between two positions, the short way round.
    int32_t Crossed(int32_t from, int32_t to) const;
    void AssignTextures(int32_t position);
    void LayoutImages(float shift);
    void ApplyImageLooks();
    void RebuildImages();
    void SetCurrentPosition(int32_t position);
    // The symbol the running coast comes to rest on.
    int32_t CoastRest();
    // "OnSolved" once per rest.
    void ReportRest();
    // The pointer along the axis, growing against it.
    float DragCoordinate(const vec2& point);
    // The click point along the axis minus the middle, from the corner.
    float FromMiddle(const vec2& point);
    void PointAtHalf(const vec2& point);
    void SetCursorState(int32_t state);
    void BeginDrag(float coordinate);
    void DragTo(float coordinate);
    void ReleaseDrag(float coordinate);
    // The time since the last sample, when at least 0.01 s.
    bool SampleVelocity(float coordinate);
    void PlayChangeSound();
    float Now() const;

    // Reflected.
    std::string m_CursorUp;
    std::string m_CursorDown;
    // Empty rather than ten empty names: the XML form keeps no empty entries,
    // and a list of empty names shows nothing either.
    std::vector<std::string> m_SymbolTextures;
    int32_t m_InitialPosition = 0;
    int32_t m_CurrentPosition = 0;
    std::vector<int32_t> m_ValidPositions = {0};
    int32_t m_VisibleBefore = 1;
    int32_t m_VisibleAfter = 1;
    bool m_IsHorizontal = false;
    bool m_StretchImages = false;
    std::string m_SymbolChangeSound;

    // Run-time state.
    std::vector<std::shared_ptr<IGfxImage2D>> m_Images;
    bool m_Held = false;
    float m_LastSampleTime = 0.0f;
    float m_DragStartCoord = 0.0f;
    float m_DragDisplacement = 0.0f;
    float m_Velocity = 0.0f;
    float m_DragStartOffset = 0.0f;
    float m_Offset = 0.0f;
    int32_t m_CursorState = 0;
    bool m_RestReported = false;
    bool m_Spinning = false;
};

} // namespace Kelvo
