// Shooting range: three rows of cowboys scroll past a shooting area; a click
// in the area spends one of four bullets, a click on a cowboy inside it also
// fells the cowboy with its standing neighbours and locks its row; nine
// felled cowboys win.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CCowboy;
class CCowboyRow;
class CShootingArea;

class CShootingRangeMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CShootingRangeMinigame, CBaseMinigame)

public:
    static constexpr int32_t kBullets = 4;
    static constexpr int32_t kCowboys = 9;

    CShootingRangeMinigame();
    ~CShootingRangeMinigame() override;

    // Reflected: one scroll step of the named row.
    void ScrollFirstRow();
    void ScrollSecondRow();
    void ScrollThirdRow();
    // Reflected: a new game.
    void ResetShootingArea();

    // Spends a bullet.
    void Shoot();
    // Counts a felled cowboy; the last one wins.
    void CountKill();
    // Cowboys over the shooting area take input, the others none.
    void RefreshCowboysInput();
    void DisableCowboysInput();
    bool IsAnyRowScrolling();
    void CollectCowboys();

    int32_t GetBulletsLeft() const { return m_BulletsLeft; }
    int32_t GetCowboysLeft() const { return m_CowboysLeft; }

    void FinishMinigame() override;
    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    // A new game comes only from a start or "ResetShootingArea".
    void ResetMinigame() override {}
    void Destroy() override;

private:
    void ScrollRow(const reference_ptr<CCowboyRow>& row);
    void ShowBullets();

    reference_ptr<CCowboyRow> m_FirstRow;
    reference_ptr<CCowboyRow> m_SecondRow;
    reference_ptr<CCowboyRow> m_ThirdRow;
    reference_ptr<CShootingArea> m_ShootingArea;
    std::vector<reference_ptr<CPanel>> m_BulletsPanels;
    reference_ptr<CPanel> m_CounterPanel;
    std::vector<std::string> m_CounterTextures;
    float m_ScrollDistance = 400.0f;
    int32_t m_BulletsLeft = kBullets;
    int32_t m_CowboysLeft = kCowboys;

    std::vector<std::weak_ptr<CCowboy>> m_Cowboys;
    // Run-time: a start since the map was read; the first start of a game
    // read back from a save goes on with it.
    bool m_StartedSinceLoad = false;
};

// The region in which clicks are shots.
class CShootingArea : public CPanel
{
    KELVO_DECLARE_CLASS(CShootingArea, CPanel)

public:
    std::shared_ptr<CShootingRangeMinigame> GetMinigame();

    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    int32_t m_Cursor = 0;
    std::string m_CustomCursor;

    std::weak_ptr<CShootingRangeMinigame> m_Minigame;
};

// A row of cowboys that scrolls left step by step and back home after six.
class CCowboyRow : public CWidget
{
    KELVO_DECLARE_CLASS(CCowboyRow, CWidget)

public:
    static constexpr int32_t kLastShift = 6;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kHomeSeconds = 0.7f;

    std::shared_ptr<CShootingRangeMinigame> GetMinigame();
    // Back to the home position, the shift of a running flight included.
    virtual void ResetScroll(float step);
    void Scroll(float step);

    int32_t GetCurrentShift() const { return m_CurrentShift; }
    bool IsScrollLocked() const { return m_ScrollLocked; }
    void SetScrollLocked(bool on) { m_ScrollLocked = on; }

    void OnFlightFinished() override;

private:
    int32_t m_CurrentShift = 0;
    bool m_ScrollLocked = false;

    std::weak_ptr<CShootingRangeMinigame> m_Minigame;
};

class CCowboy : public CPanel
{
    KELVO_DECLARE_CLASS(CCowboy, CPanel)

public:
    std::shared_ptr<CShootingRangeMinigame> GetMinigame();
    std::shared_ptr<CCowboyRow> GetRow();
    // Fells a standing cowboy that takes input.
    void Kill();

    bool IsKilled() const { return m_Killed; }
    void SetKilled(bool on) { m_Killed = on; }

    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    int32_t m_Cursor = 0;
    std::string m_CustomCursor;
    reference_ptr<CCowboy> m_LeftCowboy;
    reference_ptr<CCowboy> m_RightCowboy;
    bool m_Killed = false;

    std::weak_ptr<CShootingRangeMinigame> m_Minigame;
    std::weak_ptr<CCowboyRow> m_Row;
};

} // namespace Kelvo
