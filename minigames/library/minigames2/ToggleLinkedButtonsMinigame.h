// Toggle linked buttons: a board of buttons that are each on or off. A press
// flips the button and every button on its list; the minigame is won when
// every button of its subtree is on, and a skip turns them all on.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Button.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CLinkedToggleButton;

class CToggleLinkedButtonsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CToggleLinkedButtonsMinigame, CBaseMinigame)

public:
    ~CToggleLinkedButtonsMinigame() override;

    // Finishes when every listed button that still exists is on.
    void CheckWin();
    // Appends the buttons of the subtree, this object first, pre-order.
    void CollectButtons(std::vector<std::weak_ptr<CLinkedToggleButton>>& buttons);
    const std::vector<std::weak_ptr<CLinkedToggleButton>>& GetButtons() const { return m_Buttons; }

    void InitMinigame() override;
    // Every button on, without following their links; then the finish.
    void PerformSkip() override;
    void Destroy() override;

private:
    // Filled once per object life, at the first set-up; never saved.
    std::vector<std::weak_ptr<CLinkedToggleButton>> m_Buttons;
};

class CLinkedToggleButton : public CButton
{
    KELVO_DECLARE_CLASS(CLinkedToggleButton, CButton)

public:
    ~CLinkedToggleButton() override;

    // The press: this button and every linked one flip, then the win test.
    // Nothing unless the owning minigame is active.
    void Toggle();
    // The nearest ancestor that is such a minigame; kept once found.
    std::shared_ptr<CToggleLinkedButtonsMinigame> GetMinigame();

    bool IsToggled() const { return m_Toggled; }
    // Without any event or link: the skip's way of turning a button on.
    void SetToggled(bool on);

    // The down image when on, the up image when off; no hover or pressed look.
    void SelectStateTexture() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // A left button flips at the press, not at the release.
    void OnMouseButtonDown(int32_t keyCode) override;
    void HandleGestureEnd(SGestureEventInfo& info) override;

private:
    bool m_Toggled = false;
    std::vector<reference_ptr<CLinkedToggleButton>> m_ConnectedButtons;
    std::weak_ptr<CToggleLinkedButtonsMinigame> m_Minigame;
};

} // namespace Kelvo
