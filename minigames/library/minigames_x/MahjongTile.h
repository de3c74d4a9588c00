// One mahjong tile: a panel that knows its cell on the board (layer, column,
// row), whether its pair finds a hidden-object item and whether it is the
// locked final pair. It shows hover, selection and not-free looks, plays an
// idle animation now and then, moves to a new cell in one eased second when
// the board reshuffles, and fades out or flies away when collected. Its
// click is the player's only input to the board.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CMahjongMinigame;
class CParticleEffect2D;
class IGfxImage2D;

class CMahjongPiece : public CPanel
{
    KELVO_DECLARE_CLASS(CMahjongPiece, CPanel)

public:
    enum EState : int32_t
    {
        STATE_IDLE = 0,
        STATE_MOVING = 1,
        STATE_COLLECTED = 2,
    };
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kCollectedScale = 0.6f;

    CMahjongPiece();
    ~CMahjongPiece() override;

    // The board above; kept once found.
    std::shared_ptr<CMahjongMinigame> GetMinigame();

    void ShowHighlight();
    void HideHighlight();
    void UpdateLook();
    virtual void ShowSelected();
    virtual void ShowUnselected();
    // To the new cell over one second; nothing unless idle.
    void StartMoveToNewCell();
    // Flies with the scenario (when given) or fades; nothing unless idle.
    void StartCollect(const std::shared_ptr<CScenario>& scenario,
                      const std::shared_ptr<CParticleEffect2D>& effect);
    void SetLocked(bool locked, const std::string& lockTexture, const std::shared_ptr<CParticleEffect2D>& effect);
    // Ends the overlay the board no longer wants.
    void DropOverlay();

    int32_t GetCellLayer() const { return m_Layer; }
    int32_t GetCellColumn() const { return m_Column; }
    int32_t GetCellRow() const { return m_Row; }
    void SetCell(int32_t layer, int32_t column, int32_t row);
    void SetNewCell(int32_t layer, int32_t column, int32_t row);
    int32_t GetNewLayer() const { return m_NewLayer; }
    int32_t GetNewColumn() const { return m_NewColumn; }
    int32_t GetNewRow() const { return m_NewRow; }
    bool IsHOPicker() const { return m_HOPicker; }
    void SetHOPicker(bool on) { m_HOPicker = on; }
    bool IsLocked() const { return m_Locked; }
    std::shared_ptr<CPanel> GetLockPanel() const { return m_LockObject.Get(); }
    int32_t GetState() const { return m_State; }
    bool IsCollected() const { return m_State == STATE_COLLECTED; }
    bool IsSelected() const { return m_Selected; }
    void SetSelected(bool on) { m_Selected = on; }
    bool IsHighlighted() const { return m_Highlighted; }
    float GetIdleTimer() const { return m_IdleTimer; }
    const vec2& GetTargetPosition() const { return m_TargetPos; }
    const std::shared_ptr<IGfxImage2D>& GetOverlay() const { return m_Overlay; }

    // Marks of the board's generation and shuffle simulations.
    bool m_SimRemoved = false;

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void ApplyColorToGfxObjects() override;
    // The overlay takes a fresh draw number after the picture's, so it is drawn above it.
    void RenumberGfxObjects(bool changed) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;

private:
    // The additive copy of the picture, made on first need; empty when the
    // board shows its looks by colour.
    std::shared_ptr<IGfxImage2D> Overlay();
    void SetOverlayColor(const color& value);
    bool UsesAdditiveSelection();
    void EndMove();
    void EndFade();

    std::weak_ptr<CMahjongMinigame> m_Minigame;
    // Reflected, saved.
    int32_t m_Column = -1;
    int32_t m_Layer = -1;
    int32_t m_Row = -1;
    bool m_HOPicker = false;
    reference_ptr<CPanel> m_LockObject;
    bool m_Locked = false;

    // Run-time state.
    bool m_Selected = false;
    bool m_Highlighted = false;
    int32_t m_NewLayer = 0;
    int32_t m_NewRow = 0;
    int32_t m_NewColumn = 0;
    int32_t m_State = STATE_IDLE;
    float m_AnimTime = 0.0f;
    float m_AnimDuration = kMoveSeconds;
    vec2 m_StartPos;
    vec2 m_TargetPos;
    std::weak_ptr<CScenario> m_CollectScenario;
    std::weak_ptr<CParticleEffect2D> m_CollectEffect;
    std::shared_ptr<IGfxImage2D> m_Overlay;
    float m_IdleTimer = 0.0f;
};

} // namespace Kelvo
