// A button that keeps a toggled state: each activation flips it, the toggled
// button shows its down image, and every change of the state raises events.
#pragma once

#include "widgets/Button.h"

namespace Kelvo {

class CRadioGroup;

class CToggleButton : public CButton
{
    KELVO_DECLARE_CLASS(CToggleButton, CButton)

public:
    CToggleButton();
    ~CToggleButton() override;

    // Set by the group when it loads; a group that is gone counts as none.
    virtual void SetRadioGroup(const std::weak_ptr<CRadioGroup>& group) { m_RadioGroup = group; }
    // With events; nothing when the state is already the asked one.
    virtual void PressIn();
    virtual void PressOut();
    virtual bool IsToggled() const { return m_Toggled; }
    virtual void SetToggled(bool on);
    virtual void Toggle();
    // Without events; the look is applied again even when the state stays.
    virtual void SetToggledSilent(bool on);
    virtual void ToggleSilent();
    virtual void PressInSilent();
    virtual void PressOutSilent();

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;
    void OnMouseButtonDown(int32_t keyCode) override;
    void SelectStateTexture() override;

private:
    // The events of a change of state, after the look.
    void RaiseToggled(bool on);
    // What a user activation does: a free button toggles, a grouped one asks its group.
    void Activate();

    bool m_Toggled = false;
    std::weak_ptr<CRadioGroup> m_RadioGroup;
};

} // namespace Kelvo
