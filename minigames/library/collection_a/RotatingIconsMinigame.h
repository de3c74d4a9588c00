// Icons standing on stop points, and buttons each tied to four stop points:
// a press moves the four icons one place along the button's cycle, each
// flying to its new place. An icon shows its good texture while it stands on
// its own stop point; the puzzle is solved when every stop point holds its
// correct icon.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/Pathpoint.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CRotatingIconsMinigame;

class CRotatingIcon : public CPanel
{
    KELVO_DECLARE_CLASS(CRotatingIcon, CPanel)

public:
    // Where it stands now; the texture follows once it stops flying.
    void SetCorrect(bool correct);
    bool IsCorrect() const { return m_Correct; }

    void Update(float seconds) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

private:
    void ShowStandingTexture();

    std::string m_GoodTexture;
    std::string m_BadTexture;

    bool m_Correct = false;
    bool m_Refresh = false;
};

class CRotationStopPoint : public CPathpoint
{
    KELVO_DECLARE_CLASS(CRotationStopPoint, CPathpoint)

public:
    // The icon standing here is the correct one (also when both are unset).
    bool IsCorrect() const;
    std::shared_ptr<CRotatingIcon> GetIcon() const { return m_RotatingIcon.Get(); }
    // The icon flies here; nothing for no icon.
    void SetIcon(const std::shared_ptr<CRotatingIcon>& icon);
    // The correct icon stands here at once.
    void PlaceCorrectIcon();

    void OnLoad() override;

private:
    reference_ptr<CRotatingIcon> m_RotatingIcon;
    reference_ptr<CRotatingIcon> m_CorrectIcon;
};

class CRotateButton : public CButton
{
    KELVO_DECLARE_CLASS(CRotateButton, CButton)

public:
    void SetMinigame(const std::shared_ptr<CRotatingIconsMinigame>& minigame) { m_Minigame = minigame; }
    // Rotates the four icons; raises none of the button's click events.
    void OnClick(int32_t kind, const vec2& position) override;

private:
    reference_ptr<CRotationStopPoint> m_StopPoint0;
    reference_ptr<CRotationStopPoint> m_StopPoint1;
    reference_ptr<CRotationStopPoint> m_StopPoint2;
    reference_ptr<CRotationStopPoint> m_StopPoint3;

    std::weak_ptr<CRotatingIconsMinigame> m_Minigame;
};

class CRotatingIconsMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CRotatingIconsMinigame, CBaseMinigame)

public:
    bool IsAnyIconFlying() const;
    const std::vector<std::shared_ptr<CRotationStopPoint>>& GetStopPoints() const { return m_StopPoints; }
    const std::vector<std::shared_ptr<CRotatingIcon>>& GetIcons() const { return m_Icons; }
    const std::vector<std::shared_ptr<CRotateButton>>& GetButtons() const { return m_Buttons; }

    void Update(float seconds) override;
    void Destroy() override;
    void FinishMinigame() override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    std::vector<std::shared_ptr<CRotationStopPoint>> m_StopPoints;
    std::vector<std::shared_ptr<CRotatingIcon>> m_Icons;
    std::vector<std::shared_ptr<CRotateButton>> m_Buttons;
};

} // namespace Kelvo
