// Symbol tracing: the player moves the pointer (or a ladle) over a symbol's
// pieces in their order, lighting them one by one while a highlight points
// at the next; a piece out of order or a left mask resets the attempt. A
// traced symbol fades out and a new random one fades in, until the set
// number of symbols is traced.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/minigames_xi/GrogLadleObject.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CScenario;
struct SEventCallInfo;

// One piece or mask of a symbol.
class CGrogFocusObject : public CPanel
{
    KELVO_DECLARE_CLASS(CGrogFocusObject, CPanel)

public:
    static constexpr int32_t kMask = 0;
    static constexpr int32_t kPiece = 1;

    CGrogFocusObject();
    ~CGrogFocusObject() override;

    virtual void EnterFocus();
    virtual void LeaveFocus();
    // Enters or leaves only on a change.
    virtual void SetFocused(bool focused);

    int32_t GetOrderNumber() const { return m_OrderNumber; }
    int32_t GetType() const { return m_Type; }
    bool IsTraced() const { return m_Traced; }
    void SetTraced(bool on) { m_Traced = on; }

private:
    bool m_Focused = false;
    // Reflected.
    int32_t m_OrderNumber = -1;
    bool m_Traced = false;
    int32_t m_Type = kMask;
};

// Moves the pointer's focus onto the object: the new focus enters before
// the old one leaves. False when the object is no focus object (the old
// one has left then).
bool SwitchGrogFocus(std::shared_ptr<CGrogFocusObject>& current, const std::shared_ptr<CHierarchyObject>& object);

class CGrogMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CGrogMinigame, CBaseMinigame)

public:
    enum EPhase : int32_t
    {
        PHASE_TRACING = 0,
        PHASE_WAITING = 1,
        PHASE_FADING_OUT = 2,
        PHASE_FADING_IN = 3,
    };

    CGrogMinigame();
    ~CGrogMinigame() override;

    bool IsBusy(float& key) override;
    // Wins an active minigame at once, without the game events.
    void FinishAnimations() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void HandleDragStart(SDragGestureEventInfo&) override {}
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;

    // The project settles a map whose start-up mode asks for it.
    bool IsSettling();
    // Appends one list per child of "Symbols parent".
    void BuildSymbols();
    // An index at or past the symbol count changes nothing; negative: none.
    void SetActiveSymbol(int32_t index);
    // A random symbol other than the current one when there are two or more.
    void ChooseRandomSymbol();
    // Masks count too; empty when none has the number.
    std::shared_ptr<CGrogFocusObject> FindPieceByOrder(int32_t order) const;
    void PlayHighlight(const std::shared_ptr<CGrogFocusObject>& focus);
    void RetargetHighlight(const std::shared_ptr<CGrogFocusObject>& focus);
    // The pointer's focus without a ladle: the new focus enters before the
    // old one leaves; nothing under it resets the attempt.
    void TrackFocus(const std::shared_ptr<CHierarchyObject>& object);

    // Reflected.
    void OnPieceEnter(const SEventCallInfo& call);
    // Resets the attempt.
    void OnMaskLeave();

    std::shared_ptr<CGrogLadleObject> GetLadle() const { return m_Ladle.Get(); }
    int32_t GetActiveSymbol() const { return m_ActiveSymbol; }
    int32_t GetCompleted() const { return m_Completed; }
    int32_t GetPhase() const { return m_Phase; }
    size_t GetSymbolCount() const { return m_Symbols.size(); }

private:
    // The living focus objects of a symbol, in list order.
    std::vector<std::shared_ptr<CGrogFocusObject>> SymbolObjects(int32_t index) const;
    // Shown, opaque and traced.
    static void LightPiece(const std::shared_ptr<CGrogFocusObject>& piece);

    using Symbol = std::vector<reference_ptr<CGrogFocusObject>>;

    // Reflected.
    reference_ptr<CHierarchyObject> m_SymbolsParent;
    reference_ptr<CGrogLadleObject> m_Ladle;
    int32_t m_ActiveSymbol = -1;
    int32_t m_SymbolsToGenerate = 1;
    int32_t m_Completed = 0;
    int32_t m_Phase = PHASE_TRACING;
    float m_FadeTime = 1.0f;
    float m_SwitchDelay = 1.0f;
    reference_ptr<CScenario> m_HighlightScenario;
    // Seconds since the symbol was traced; kept so that a load goes on with
    // the pause and the fades where they were.
    float m_PhaseTime = 0.0f;

    // Run-time.
    std::vector<Symbol> m_Symbols;
    std::shared_ptr<CGrogFocusObject> m_CurrentFocus;
};

} // namespace Kelvo
