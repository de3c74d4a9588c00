// The lantern: picture parts with equally spaced rotation states, each
// click turning a part on by one state with a short animation. The first
// set-up puts every part away from its home state 0; the puzzle is solved
// when all parts are back home.
#pragma once

#include "minigames/framework/BaseMinigame.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CLanternPart : public CPanel
{
    KELVO_DECLARE_CLASS(CLanternPart, CPanel)

public:
    static constexpr int32_t kOverCursorPriority = 6;

    CLanternPart();
    ~CLanternPart() override;

    // Under 2 states a part has nowhere to turn to: it stays home.
    bool IsPlayable() const { return m_StatesCount >= 2; }
    bool IsTurning() const { return m_CurrentRotate > 0.0f; }
    float GetStep() const;
    int32_t GetStatesCount() const { return m_StatesCount; }
    int32_t GetCurrentPosition() const { return m_CurrentPosition; }
    float GetCurrentRotate() const { return m_CurrentRotate; }
    float GetInitialPos() const { return m_InitialPos; }
    // Puts the part in the state at its angle, at rest.
    void PlaceInState(int32_t state);
    // Finishes a running turn at once.
    void EndTurn();
    // Turns forward from the state at rest to home in one turn.
    void TurnHome();

    void OnClick(int32_t kind, const vec2& position) override;
    void Update(float seconds) override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;

private:
    // Turns by the angle, taking it off the pending angle; the state moves
    // on when nothing is pending any more.
    void TurnBy(float angle);

    int32_t m_CurrentPosition = 0;
    float m_InitialPos = 0.0f;
    float m_CurrentRotate = 0.0f;
    int32_t m_StatesCount = 6;
    float m_RotateSpeed = 180.0f;
    int32_t m_OverCursor = 0;
};

class CLanternMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLanternMinigame, CBaseMinigame)

public:
    CLanternMinigame();
    ~CLanternMinigame() override;

    const std::vector<std::shared_ptr<CLanternPart>>& GetParts() const { return m_Parts; }
    bool IsLoaded() const { return m_IsLoaded; }

    virtual bool IsSolved();
    virtual bool IsAnimating() { return false; }

    void OnLoad() override;
    void InitMinigame() override;
    void Update(float seconds) override;
    void PerformSkip() override;
    void FinishMinigame() override;
    bool IsBusy(float& key) override;

private:
    std::vector<std::shared_ptr<CLanternPart>> m_Parts;
    bool m_IsLoaded = false;
};

} // namespace Kelvo
