// The claw machine: a claw steered from grid point to grid point over a grid
// drawn in perspective, by the joystick or by text commands ("moveup",
// "movedown", "moveleft", "moveright", "release"). A release lowers the empty
// claw (its scenario), which picks up when it comes down on "Target Pos";
// releasing what it holds on "Drop Pos" wins, elsewhere it drops it. The
// claw's scale follows its depth from "Far Scale" on the far row to 1.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CAutomatJoystick;
class CScenario;
class CWidget;

class CAutomatMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CAutomatMinigame, CBaseMinigame)

public:
    // Screen pixels a second the claw travels.
    static constexpr float kClawSpeed = 100.0f;
    static constexpr int32_t kMaxLines = 1000;

    CAutomatMinigame();

    // Reflected: a command; other texts are ignored.
    virtual void ReceiveCustomValue(const std::string& command);
    // Reflected: the release scenario has ended.
    void OnClawDown();
    // Reflected: the grab or drop scenario has ended.
    void OnClawAnimEnd() { m_Animating = false; }

    void ReleaseClaw();
    // The grid point's offset from the minigame's pivot, in its own space.
    vec2 GetCellOffset(int32_t column, int32_t row) const;
    // Where the grid point lies in the scene: its offset through the
    // minigame's transform, so that a scaled or turned machine keeps the
    // claw over its cell.
    vec2 GetCellPosition(int32_t column, int32_t row);

    bool IsMoving() const { return m_Moving; }
    bool IsAnimating() const { return m_Animating; }
    bool IsPicked() const { return m_Picked; }
    int32_t GetClawColumn() const { return m_ClawPosX; }
    int32_t GetClawRow() const { return m_ClawPosY; }
    const vec2& GetClawTarget() const { return m_ClawTarget; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnLoad() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    // Moves the claw's grid point by one step, clamped to the grid.
    void MoveClaw(int32_t dx, int32_t dy);
    bool IsOnPoint(const vec2& point) const;
    bool IsEditing() const;
    void DrawGrid();

    // Reflected.
    reference_ptr<CWidget> m_ClawReference;
    reference_ptr<CAutomatJoystick> m_JoystickReference;
    int32_t m_HorizontalLines = 2;
    int32_t m_VerticalLines = 2;
    vec2 m_DropPos{1.0f, 1.0f};
    vec2 m_TargetPos{0.0f, 0.0f};
    vec2 m_FarScale{1.0f, 1.0f};
    float m_SkewAngle1 = 0.0f;
    float m_SkewAngle2 = 0.0f;
    reference_ptr<CScenario> m_ClawReleaseScenario;
    reference_ptr<CScenario> m_ClawGrabScenario;
    reference_ptr<CScenario> m_ClawDropScenario;
    std::string m_ClawMoveSound;
    bool m_Moving = false;
    bool m_Animating = false;
    bool m_Picked = false;
    int32_t m_ClawPosX = 0;
    int32_t m_ClawPosY = 0;

    // Run-time state: the offset of the grid point the claw travels to.
    vec2 m_ClawTarget;
};

} // namespace Kelvo
