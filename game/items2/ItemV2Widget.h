// The on-screen form of an item instance of the second item model. It lives
// in the owner that holds the instance, shows a scaled copy of the appearance
// the owner's state selects, turns clicks, drags and grabs into item actions
// and flies between places.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CItemV2Animation;
class CItemV2Appearance;
class CItemV2Instance;
class CItemV2Owner;

class CItemV2Widget : public CWidget
{
    KELVO_DECLARE_CLASS(CItemV2Widget, CWidget)

public:
    // The render layers of a resting and of a carried or flying widget.
    static constexpr int32_t kRestingLayer = 7;
    static constexpr int32_t kCarriedLayer = 12;
    static constexpr int32_t kCursorPriority = 11;

    CItemV2Widget();
    ~CItemV2Widget() override;

    void Update(float seconds) override;
    // A flying widget is busy: a save lands it first, as its flight and the
    // flying flag are not stored.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void HandleGrabStart(SGrabGestureEventInfo& info) override;
    void HandleGrabEnd(SGrabGestureEventInfo& info) override;
    void HandleGrabCancel(SGrabGestureEventInfo& info) override;

    // Binds the instance and shows a copy of its default appearance.
    virtual bool SetInstance(const std::shared_ptr<CItemV2Instance>& instance);
    // Shows a copy of the appearance the definition chooses for the state.
    virtual bool SetAppearanceState(int state);
    virtual void FlyBack();
    virtual void FlyToOwner();
    virtual void SetAppearanceVisible(bool visible);
    virtual std::shared_ptr<CItemV2Instance> GetInstance();
    virtual std::shared_ptr<CItemV2Owner> GetOwner();
    virtual void SetAllowDrag(bool allow) { m_AllowDrag = allow; }
    virtual void SetAllowGrab(bool allow) { m_AllowGrab = allow; }
    virtual void SetAllowClick(bool allow) { m_AllowClick = allow; }
    // Scales the copy to the widget's size.
    virtual void FitAppearance();
    // An owner takes the instance; a game object has it used on it.
    virtual void DropOn(const std::shared_ptr<CHierarchyObject>& target);
    virtual void ClearInstance();
    virtual void ClearAppearance();

    // Out of line: the reference needs the complete class.
    std::shared_ptr<CItemV2Appearance> GetAppearanceCopy() const;
    int32_t GetSelectedAppearance() const { return m_SelectedAppearance; }
    bool IsAppearanceVisible() const { return m_AppearanceVisible; }
    bool IsDragAllowed() const { return m_AllowDrag; }
    bool IsGrabAllowed() const { return m_AllowGrab; }
    bool IsClickAllowed() const { return m_AllowClick; }
    bool IsItemFlying() const { return m_Flying; }
    std::shared_ptr<CItemV2Animation> GetAnimation() const;

private:
    // A copy of the template below the widget, placed at the origin.
    std::shared_ptr<CItemV2Appearance> CopyAppearance(const std::shared_ptr<CItemV2Appearance>& appearance);
    void StartFlight(const vec2& destScale);
    void RemoveAnimation();
    // The flight is over: input on, the resting layer, fitted by the owner.
    void Land();
    void CarryStarts();
    void CarryEnds();
    void HideCursorContext();
    void RemoveCursorRequest();

    reference_ptr<CItemV2Instance> m_Instance;
    reference_ptr<CItemV2Appearance> m_Appearance;
    int32_t m_SelectedAppearance = 0;
    bool m_AppearanceVisible = true;
    bool m_AllowDrag = true;
    bool m_AllowGrab = true;
    bool m_AllowClick = true;
    reference_ptr<CItemV2Animation> m_Animation;
    bool m_Flying = false;
};

} // namespace Kelvo
