// The base of every user-interface widget: the input slots the widget input
// code calls, the switches that decide whether the widget takes input, the hit
// test, the named input events, alpha fades and the wide-display scale.
// Widgets derive from it and override the slots and hooks they need.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/HitMask.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CWidget;
// The opening record of a close-up, defined by the close-ups.
struct SZoomOpenParams;

enum : uint32_t
{
    OBJECT_FLAG_FIT_WIDESCREEN = 0x800000,
};

// The values of the widgets' "Horizontal Align" and "Vertical Align" fields.
// Automatic (sized to the text) and spread (first line at the top, last at
// the bottom) are the labels'; elsewhere they count as centred.
enum EHorizontalAlign : int32_t
{
    HALIGN_LEFT = 0,
    HALIGN_RIGHT = 1,
    HALIGN_CENTRE = 2,
};

enum EVerticalAlign : int32_t
{
    VALIGN_AUTOMATIC = 0,
    VALIGN_TOP = 1,
    VALIGN_CENTRE = 2,
    VALIGN_BOTTOM = 3,
    VALIGN_SPREAD = 4,
};

// The kinds of click a widget's OnClick receives.
enum EClickKind : int32_t
{
    CLICK_LEFT = 0,
    CLICK_RIGHT = 1,
    CLICK_MIDDLE = 2,
    CLICK_TOUCH = 3,
};

// The running fade of one widget.
struct SWidgetFade
{
    std::weak_ptr<CWidget> m_Target;
    float m_Rate = 0.0f;
    bool m_Active = false;
    bool m_SavedEnabled = false;
    int32_t m_SavedBlendMode = 0;

    // Moves alpha by rate x seconds and finishes the fade at its end.
    void Advance(float seconds);
};

class CWidget : public CHierarchyObject2D, public IWidgetHook
{
    KELVO_DECLARE_CLASS(CWidget, CHierarchyObject2D)

public:
    CWidget();
    ~CWidget() override;

    void SetNoInput(bool on);
    void SetEnabled(bool on);
    bool IsNoInput() const;

    // Input switches: "Enabled" lets the widget and its children be picked,
    // "No Input" makes the widget transparent to the pointer.
    bool IsInputEnabled() override;
    bool BlocksInput() override;

    // The gesture kinds the widget accepts; the base takes taps.
    virtual void GetExpectedGestures(GestureKindSet& kinds);

    // Hover; every enter is matched by one leave.
    virtual void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position);
    // Raises "OnMouseLeave".
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    virtual void OnMouseMoveOver(const vec2& position);

    // Key codes 1 left, 2 right, 3 middle.
    virtual void OnMouseButtonDown(int32_t keyCode);
    virtual void OnMouseButtonUp(int32_t keyCode);
    // The kind is one of EClickKind.
    virtual void OnClick(int32_t kind, const vec2& position);
    virtual void HandleMouseWheel(float amount, uint32_t modifiers);

    // Start handlers may change the record's layer, which the widget is then lifted to.
    virtual void OnDragStart(SDragGestureEventInfo& info);
    virtual void OnDragUpdate(SDragGestureEventInfo& info);
    virtual void OnDragEnd(SDragGestureEventInfo& info);
    virtual void OnDragCancel(SDragGestureEventInfo& info);
    // An end handler may set the record's keep-grabbing flag to keep the grab.
    virtual void OnGrabStart(SGrabGestureEventInfo& info);
    virtual void OnGrabUpdate(SGrabGestureEventInfo& info);
    virtual void OnGrabEnd(SGrabGestureEventInfo& info);
    virtual void OnGrabCancel(SGrabGestureEventInfo& info);
    virtual void OnRotateStart(SRotationGestureEventInfo& info);
    virtual void OnRotateUpdate(SRotationGestureEventInfo& info);
    virtual void OnRotateEnd(SRotationGestureEventInfo& info);
    virtual void OnRotateCancel(SRotationGestureEventInfo& info);
    virtual void OnZoomStart(SPinchGestureEventInfo& info);
    virtual void OnZoomUpdate(SPinchGestureEventInfo& info);
    virtual void OnZoomEnd(SPinchGestureEventInfo& info);
    virtual void OnZoomCancel(SPinchGestureEventInfo& info);
    // Continuous gestures of the other kinds, and one-shot gestures of any kind.
    virtual void ProcessGestureStart(SGestureEventInfo& info);
    virtual void ProcessGestureUpdate(SGestureEventInfo& info);
    virtual void ProcessGestureEnd(SGestureEventInfo& info);
    virtual void ProcessGestureCancel(SGestureEventInfo& info);
    virtual void ProcessGesture(SGestureEventInfo& info);

    // The widget lies under a dragged or grabbed one; the answers are not relied on.
    virtual bool DragOverEnter(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverMove(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverLeave(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool DragOverEnd(const std::shared_ptr<CWidget>& dragged, SDragGestureEventInfo& info);
    virtual bool GrabOverEnter(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverMove(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverLeave(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);
    virtual bool GrabOverEnd(const std::shared_ptr<CWidget>& dragged, SGrabGestureEventInfo& info);

    // Keyboard, reached through the map's dispatch.
    void HandleKeyDown(int32_t keyCode) override;
    void HandleKeyUp(int32_t keyCode) override;
    void HandleCharInput(int32_t character) override;

    // Alpha fades over the given seconds; input is off while they run and
    // "OnFadeInFinished" / "OnFadeOutFinished" follow in the update that ends them.
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    bool IsFading() override;
    void UpdateFade(float seconds);
    // Ends a running fade at once, with its finished event.
    void StopFade();
    void NotifyFadeInFinished();
    void NotifyFadeOutFinished();
    virtual void HandleFadeInFinished() {}
    virtual void HandleFadeOutFinished() {}
    // Panels switch their blend mode for a fade; the base keeps none (-1 as saved mode).
    virtual int32_t BeginFadeBlendMode() { return -1; }
    virtual void EndFadeBlendMode(int32_t /*savedMode*/) {}

    void Update(float seconds) override;
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void OnLoad() override;
    bool ContainsPoint(const vec2& point) override;

    std::string GetTag() const { return m_Tag; }
    int GetTagAsInt() const;
    void SetTag(const std::string& tag) { m_Tag = tag; }
    bool IsTagEmpty() const { return m_Tag.empty(); }

    // Global coordinates; the rectangle widened by "Active Area Offset", refined by the hit mask.
    virtual bool HitTest(float x, float y);
    // The hit test with an explicit offset; with useMaskWithOffset a set offset still asks the mask.
    bool TestActiveArea(const vec2& point, const vec2& offset, bool useMaskWithOffset);
    // The global offset that widens the widget to at least factor centimetres
    // a side on the input source's display; (0, 0) where it is that big already.
    vec2 GetTouchMargin(float factor);
    void SetHitmapFile(const std::string& fileName) { m_HitmapFile = fileName; }
    const std::string& GetHitmapFile() const { return m_HitmapFile; }
    void LoadHitmap();
    const std::shared_ptr<IHitMask>& GetHitMask() const { return m_HitMask; }
    void SetActiveAreaOffset(const vec2& offset) { m_ActiveAreaOffset = offset; }
    const vec2& GetActiveAreaOffset() const { return m_ActiveAreaOffset; }

    // Sets or clears "Visible" without raising "OnShow" or "OnHide".
    virtual void SetVisible(bool visible);

    // Objects that open close-ups fill in where the close-up animates from.
    virtual void FillZoomOpenParams(SZoomOpenParams& /*params*/) {}
    // Whether another object stands in for this one on screen (an item in its
    // holder, for one), and that object; pointers and tutorials aim at it.
    virtual bool HasSubstitute() { return false; }
    virtual std::shared_ptr<CWidget> GetSubstitute() { return nullptr; }

    // Raises the named event with the widget as sender; 3 when the widget has no such event.
    int FireEventWithArgument(const std::string& eventName, void* argument);

    // Hooks the gesture entries call before (grab end: after) raising their events.
    virtual void HandleDragStart(SDragGestureEventInfo&) {}
    virtual void HandleDragUpdate(SDragGestureEventInfo& info);
    virtual void HandleDragEnd(SDragGestureEventInfo& info);
    virtual void HandleDragCancel(SDragGestureEventInfo&) {}
    virtual void HandleGrabStart(SGrabGestureEventInfo&) {}
    virtual void HandleGrabUpdate(SGrabGestureEventInfo& info);
    virtual void HandleGrabEnd(SGrabGestureEventInfo& info);
    virtual void HandleGrabCancel(SGrabGestureEventInfo&) {}
    virtual void HandleRotateStart(SRotationGestureEventInfo&) {}
    virtual void HandleRotateUpdate(SRotationGestureEventInfo& info);
    virtual void HandleRotateEnd(SRotationGestureEventInfo&) {}
    virtual void HandleRotateCancel(SRotationGestureEventInfo&) {}
    virtual void HandleZoomStart(SPinchGestureEventInfo&) {}
    virtual void HandleZoomUpdate(SPinchGestureEventInfo& info);
    virtual void HandleZoomEnd(SPinchGestureEventInfo&) {}
    virtual void HandleZoomCancel(SPinchGestureEventInfo&) {}
    virtual void HandleGestureStart(SGestureEventInfo&) {}
    virtual void HandleGestureUpdate(SGestureEventInfo&) {}
    virtual void HandleGestureEnd(SGestureEventInfo&) {}
    virtual void HandleGestureCancel(SGestureEventInfo&) {}
    virtual void HandleGesture(SGestureEventInfo&) {}

    // The owning map was loaded for the tools.
    bool IsInToolsMap() const;

private:
    void StartFade(float seconds, bool fadeIn);
    void FitWidescreen();

    std::shared_ptr<IHitMask> m_HitMask;
    std::string m_HitmapFile;
    vec2 m_ActiveAreaOffset{0.0f, 0.0f};
    std::string m_Tag;
    std::unique_ptr<SWidgetFade> m_Fade;

    friend struct SWidgetFade;
};

// Appends the widgets of the root's subtree, pre-order, the root first; an
// empty root appends nothing.
void CollectWidgets(std::vector<std::shared_ptr<CWidget>>& out, const std::shared_ptr<CHierarchyObject>& root);

} // namespace Kelvo
