// The wreck-angel matching puzzle: pieces that each carry three gems a third
// of a turn apart and turn one step on a left click; twelve notifiers show
// the gem each piece turns towards one of six connections, fading while it
// turns. Won when both notifiers of every connection show the same picture.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "widgets/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CWreckAngelMinigame;

class CWreckAngelObject : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CWreckAngelObject, CMinigameObject)

public:
    // One step of a turn: a third of a full turn, in radians.
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr float kStepAngle = kFullTurn / 3.0f;

    CWreckAngelObject() = default;
    ~CWreckAngelObject() override = default;

    // The parent, when it is a wreck-angel minigame; nothing else owns a piece.
    std::shared_ptr<CWreckAngelMinigame> GetMinigame();
    // The texture of the gem that the state turns towards the connection.
    const std::string& GetGemTexture(int32_t connection, int32_t state) const;
    // The gem at the connection a notifier watches ("First connection" for
    // its connection 0, else "Second connection"), in the current or the
    // target state.
    const std::string& GetWatchedGem(bool secondConnection, bool targetState) const;

    int32_t GetCurrentGem() const { return m_CurrentGem; }
    int32_t GetTargetGem() const { return m_TargetGem; }
    bool IsTurning() const { return m_CurrentGem != m_TargetGem; }
    float GetRotationTime() const { return m_RotationTime; }

    // First-time set-up (base rotation, start state), then the piece stands
    // in its state.
    void OnLoad() override;
    // A left click on an idle piece of an active minigame turns it one step back.
    void OnClick(int32_t kind, const vec2& position) override;
    // The turn runs linearly over "Rotation time".
    void Update(float seconds) override;
    // Back to state 0 at once.
    void UpdateLinkedState() override;
    // Busy while a turn of an active minigame runs; the finish ends it.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

private:
    // The turn's last frame: its event, the piece on its new state, the
    // connections judged.
    void EndTurn(CWreckAngelMinigame& minigame);
    // Asks the minigame to show the pieces' gems and judge the connections.
    void RefreshMinigame();

    // Reflected.
    int32_t m_CurrentGem = 0;
    int32_t m_TargetGem = 0;
    float m_BaseRotation = 0.0f;
    float m_CurrentRotTime = 0.0f;
    float m_RotationTime = 1.0f;
    std::string m_FirstGem;
    std::string m_SecondGem;
    std::string m_ThirdGem;
    int32_t m_FirstConnection = 0;
    int32_t m_SecondConnection = 1;
    int32_t m_InitialState = -1;
    bool m_Initialized = false;

    // Run-time state.
    std::weak_ptr<CWreckAngelMinigame> m_Minigame;
};

class CWreckAngelNotifier : public CPanel
{
    KELVO_DECLARE_CLASS(CWreckAngelNotifier, CPanel)

public:
    CWreckAngelNotifier() = default;
    ~CWreckAngelNotifier() override = default;

    // Reflected; the piece's "OnRotationStarted" calls it.
    void FadeStart();
    // Shows the piece's gem for its current state.
    void RefreshGemTexture();
    // "OnMatchGained" or "OnMatchLost" when the value changes.
    void SetMatched(bool matched);

    bool IsFading() const { return m_IsFading; }
    bool IsMatched() const { return m_Matched; }

    // Shows the gem, and fades with the piece's turns.
    void OnLoad() override;
    // Fades out over half the turn, swaps the picture, fades in.
    void Update(float seconds) override;

private:
    // Reflected.
    reference_ptr<CWreckAngelObject> m_WreckAngelObject;
    int32_t m_WreckAngelConnection = 0;
    bool m_IsFading = false;

    // Run-time state.
    bool m_Matched = false;
    float m_FadeTime = 0.0f;
    bool m_TextureSwapped = false;
};

class CWreckAngelMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CWreckAngelMinigame, CBaseMinigame)

public:
    static constexpr int kConnectionCount = 6;

    CWreckAngelMinigame() = default;
    ~CWreckAngelMinigame() override = default;

    // Every piece of the subtree, pre-order.
    void CollectAngelObjects();
    void RefreshAndEvaluate();
    // Once no piece turns and every notifier resolves: the match events of
    // the six connections, and the win when all match.
    void EvaluateMatches();

    const std::vector<std::shared_ptr<CWreckAngelObject>>& GetAngelObjects() const { return m_AngelObjects; }

    void InitMinigame() override;
    // Every piece back to state 0, then the win; a board already matched is
    // won as it stands.
    void PerformSkip() override;

private:
    // Notifier "a" (side 0) or "b" (side 1) of connection 0 to 5.
    const reference_ptr<CWreckAngelNotifier>& Notifier(int connection, int side) const;
    // Each notifier that resolves shows its piece's current gem.
    void RefreshNotifiers();
    // No piece turns and both notifiers of every connection show one gem.
    bool AllConnectionsMatch() const;

    // Reflected.
    reference_ptr<CWreckAngelNotifier> m_Notifier1a;
    reference_ptr<CWreckAngelNotifier> m_Notifier1b;
    reference_ptr<CWreckAngelNotifier> m_Notifier2a;
    reference_ptr<CWreckAngelNotifier> m_Notifier2b;
    reference_ptr<CWreckAngelNotifier> m_Notifier3a;
    reference_ptr<CWreckAngelNotifier> m_Notifier3b;
    reference_ptr<CWreckAngelNotifier> m_Notifier4a;
    reference_ptr<CWreckAngelNotifier> m_Notifier4b;
    reference_ptr<CWreckAngelNotifier> m_Notifier5a;
    reference_ptr<CWreckAngelNotifier> m_Notifier5b;
    reference_ptr<CWreckAngelNotifier> m_Notifier6a;
    reference_ptr<CWreckAngelNotifier> m_Notifier6b;

    // Run-time state.
    std::vector<std::shared_ptr<CWreckAngelObject>> m_AngelObjects;
};

} // namespace Kelvo
