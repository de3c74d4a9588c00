// The starfish puzzle: five-armed pieces with a gem on each arm, turned a
// fifth back per click. Where two starfish touch, a pair of notifier panels
// shows the gem each presents there, cross-fading while its starfish turns.
// Solved when both notifiers of all three contact points show the same gem.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "widgets/Panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CStarfishMinigame;

class CStarfishObject : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CStarfishObject, CMinigameObject)

public:
    static constexpr float kStep = 6.2831855f / 5.0f;

    CStarfishObject();
    ~CStarfishObject() override;

    // The parent, when it is a starfish minigame.
    std::shared_ptr<CStarfishMinigame> GetMinigame();
    // The gem shown at a connection, at rest ("current_gem") or after the
    // running turn ("target_gem").
    const std::string& GetGemAtFirstConnection() const;
    const std::string& GetGemAtSecondConnection() const;
    const std::string& GetTargetGemAtFirstConnection() const;
    const std::string& GetTargetGemAtSecondConnection() const;

    bool IsTurning() const { return m_CurrentGem != m_TargetGem; }
    int32_t GetCurrentGem() const { return m_CurrentGem; }
    int32_t GetTargetGem() const { return m_TargetGem; }
    float GetRotationTime() const { return m_RotationTime; }

    // Ends a running turn on its gem at once, without judging the board.
    void EndTurn();

    void Update(float seconds) override;
    void OnLoad() override;
    void OnClick(int32_t kind, const vec2& position) override;
    // Back to state 0 at once.
    void UpdateLinkedState() override;

private:
    // The gem an arm position presents in a state.
    const std::string& GemAt(int32_t connection, int32_t state) const;

    // Reflected.
    std::string m_FirstGem;
    std::string m_SecondGem;
    std::string m_ThirdGem;
    std::string m_FourthGem;
    std::string m_FifthGem;
    int32_t m_CurrentGem = 0;
    int32_t m_TargetGem = 0;
    reference_ptr<CPanel> m_StateElement;
    std::weak_ptr<CStarfishMinigame> m_Minigame;
    float m_BaseRotation = 0.0f;
    float m_RotationTime = 1.0f;
    float m_CurrentRotTime = 0.0f;
    int32_t m_SolutionGem = 0;
    int32_t m_InitialState = -1;
    int32_t m_FirstConnection = 0;
    int32_t m_SecondConnection = 1;
    bool m_InitializedStarfish = false;
};

class CStarfishNotifier : public CPanel
{
    KELVO_DECLARE_CLASS(CStarfishNotifier, CPanel)

public:
    CStarfishNotifier();
    ~CStarfishNotifier() override;

    // Reflected: a turn of the starfish began.
    void FadeStart();
    // Raises "OnMatchGained" or "OnMatchLost" on a change.
    void SetMatched(bool matched);
    void ShowCurrentGem();
    bool IsFading() const { return m_IsFading; }
    // Ends a running fade at once on the gem after the turn.
    void EndFade();

    void Update(float seconds) override;
    void OnLoad() override;

private:
    // The gem the starfish presents at the watched connection after its turn.
    void ShowTargetGem(const CStarfishObject& starfish);

    // Reflected.
    reference_ptr<CStarfishObject> m_StarfishObject;
    int32_t m_StarfishConnection = 0;
    bool m_IsFading = false;

    // Run-time state.
    bool m_Matched = false;
    float m_FadeTime = 0.0f;
    bool m_TextureSwitched = false;
};

class CStarfishMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CStarfishMinigame, CBaseMinigame)

public:
    CStarfishMinigame();
    ~CStarfishMinigame() override;

    // Every starfish of the map, in the map's order.
    void CollectStarfish();
    // Once no starfish turns: marks each pair and finishes when all three match.
    void CheckSolution();

    void OnLoad() override;
    void PerformSkip() override;
    // Busy while a starfish turns or a notifier fades: the settle before a
    // save ends them and judges the board, or a winning turn saved half-way
    // would come back ended and never judged.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

private:
    // The six in the order 1a, 1b, 2a, 2b, 3a, 3b.
    std::array<const reference_ptr<CStarfishNotifier>*, 6> NotifierReferences() const;
    // The six notifiers resolved; empty when any does not resolve.
    std::vector<std::shared_ptr<CStarfishNotifier>> ResolveNotifiers() const;

    std::vector<std::weak_ptr<CStarfishObject>> m_Starfish;
    // Reflected.
    reference_ptr<CStarfishNotifier> m_Notifier1a;
    reference_ptr<CStarfishNotifier> m_Notifier1b;
    reference_ptr<CStarfishNotifier> m_Notifier2a;
    reference_ptr<CStarfishNotifier> m_Notifier2b;
    reference_ptr<CStarfishNotifier> m_Notifier3a;
    reference_ptr<CStarfishNotifier> m_Notifier3b;
};

} // namespace Kelvo
