// A combination dial: buttons turn the dial by their own number of steps to
// the left or right; when a turn ends, the piece the dial points at flips
// between its two pictures. Solved when every piece shows state 1.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

struct SEventCallInfo;

class CPadlockPiece : public CPanel
{
    KELVO_DECLARE_CLASS(CPadlockPiece, CPanel)

public:
    int32_t GetPieceNumber() const { return m_PieceNumber; }
    int32_t GetCurrentState() const { return m_CurrentState; }
    int32_t GetInitialState() const { return m_InitialState; }
    // Flips between state 0 and 1 and shows that state's texture.
    void ToggleState();
    void SetSolved();
    // False when either piece is missing.
    static bool LessByNumber(const std::shared_ptr<CPadlockPiece>& a, const std::shared_ptr<CPadlockPiece>& b);

    void OnLoad() override;

private:
    void ShowStateTexture();

    int32_t m_PieceNumber = 0;
    std::string m_TextureState0;
    std::string m_TextureState1;
    int32_t m_InitialState = 0;
    int32_t m_CurrentState = 0;
};

class CPadlockObject : public CPanel
{
    KELVO_DECLARE_CLASS(CPadlockObject, CPanel)

public:
    // Starts a turn at rest; refused while turning, without pieces, when all
    // are solved, or without a dial position to turn to.
    void Rotate(bool left, int32_t steps);
    // Every piece of the map, stable-sorted by "Piece number".
    void CollectPieces();
    void SetAllPiecesSolved();
    // An empty list counts as solved.
    bool AreAllPiecesSolved() const;
    bool IsTurning() const { return m_CurrentPiece != m_TargetPiece; }
    int32_t GetCurrentPiece() const { return m_CurrentPiece; }
    const std::vector<std::shared_ptr<CPadlockPiece>>& GetPieces() const { return m_Pieces; }

    void Update(float seconds) override;
    void OnLoad() override;

private:
    int32_t m_PiecesCount = 0;
    int32_t m_CurrentPiece = 0;
    int32_t m_TargetPiece = 0;
    float m_BaseRotation = 0.0f;
    float m_PieceRotationTime = 0.2f;
    bool m_Loaded = false;
    float m_StartRotation = 0.0f;
    float m_EndRotation = 0.0f;
    float m_AnimationTime = 0.0f;

    std::vector<std::shared_ptr<CPadlockPiece>> m_Pieces;
};

class CPadlockButton : public CButton
{
    KELVO_DECLARE_CLASS(CPadlockButton, CButton)

public:
    bool IsLeftRotation() const { return m_LeftRotation; }
    int32_t GetElementCount() const { return m_ElementCount; }

private:
    bool m_LeftRotation = false;
    int32_t m_ElementCount = 1;
};

class CPadlockMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CPadlockMinigame, CBaseMinigame)

public:
    // Connected to every button's "OnClick".
    void PadlockButtonPressed(const SEventCallInfo& call);
    std::shared_ptr<CPadlockObject> GetPadlock() const { return m_Padlock.Get(); }

    void Update(float seconds) override;
    void OnLoad() override;
    void OnMinigameStart() override;
    void PerformSkip() override;

private:
    reference_ptr<CPadlockObject> m_Padlock;
};

} // namespace Kelvo
