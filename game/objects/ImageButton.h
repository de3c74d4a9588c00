// A button whose looks are three child objects of its own, named "Out"
// (idle), "Over" (pointer over it) and "Press" (pressed): it shows one of
// them at a time as mouse and touch input change its state, runs its "OnEnter"
// and "OnLeave" lists and may play the mechanics sounds of buttons. The
// images never take input; the button takes it for them.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CImageButton : public CWidget
{
    KELVO_DECLARE_CLASS(CImageButton, CWidget)

public:
    // Frames the "Press" image stays after a touch press began, however short the press.
    static constexpr uint8_t kPressLookFrames = 2;

    CImageButton();
    ~CImageButton() override;

    // Shows the image of that state and hides the others; a missing "Over"
    // is the "Out" image, a missing "Press" the "Over" one. Another name
    // hides every image.
    void ShowImage(const std::string& name);
    // The first direct child of exactly that name; empty when there is none.
    std::shared_ptr<CHierarchyObject> FindImage(const std::string& name) const;
    // The touch counterparts of entering and leaving.
    void TouchEnter();
    void TouchLeave();

    bool IsEntered() const { return m_Entered; }

    void Update(float seconds) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void AppendChild(const std::shared_ptr<CHierarchyObject>& child) override;
    void HandleGestureStart(SGestureEventInfo& info) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void HandleGestureCancel(SGestureEventInfo& info) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void OnMouseButtonUp(int32_t keyCode) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool PlaysSounds() const;

    bool m_Entered = false;
    uint8_t m_PressLookFrames = 0;
};

} // namespace Kelvo
