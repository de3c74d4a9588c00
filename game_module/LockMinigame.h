// The lock puzzle: pieces of two states; a click switches the piece and the
// pieces it refers to, each switch animated by the piece's own scenario
// played forward (to false) or backward (to true). Open when all are true.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"

#include <memory>
#include <vector>

namespace Kelvo {

struct SEventCallInfo;

class CLockPiece : public CMinigameObject
{
    KELVO_DECLARE_CLASS(CLockPiece, CMinigameObject)

public:
    CLockPiece() = default;
    ~CLockPiece() override = default;

    // Called on every piece at the minigame's very first set-up.
    virtual void OnFirstInit() {}
    // Inverts the state with "OnClose" (to true) or "OnOpen" (to false) and
    // plays the scenario that way.
    virtual void Toggle();
    virtual bool IsAnimating();

    // "Start State" is the piece's current state.
    bool GetState() const { return m_State; }
    const std::vector<reference_ptr<CLockPiece>>& GetReferences() const { return m_References; }

private:
    // Reflected.
    bool m_State = false;
    reference_ptr<CScenario> m_OffScenario;
    std::vector<reference_ptr<CLockPiece>> m_References;
};

class CLockMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLockMinigame, CBaseMinigame)

public:
    CLockMinigame() = default;
    ~CLockMinigame() override = default;

    // Reflected; the sender is the clicked piece. Ignored once finished and
    // while any piece animates.
    void LockClicked(const SEventCallInfo& call);

    void InitMinigame() override;
    // The hand cursor over the pieces and their clicks wired, once each.
    void OnMinigameStart() override;
    // Wins in an active frame in which every piece is true.
    void Update(float seconds) override;
    void FinishMinigame() override;
    // Finishes, then switches exactly the false pieces, without their references.
    void PerformSkip() override;
    void Destroy() override;

    const std::vector<std::shared_ptr<CLockPiece>>& GetPieces() const { return m_Pieces; }

private:
    std::vector<std::shared_ptr<CMinigameObject>> PiecesAsMinigameObjects() const;

    // Reflected.
    reference_ptr<CHierarchyObject> m_PiecesParent;
    // Stored for the map; the lock itself does not play it.
    reference_ptr<CScenario> m_SummaryScenario;

    // Run-time state.
    std::vector<std::shared_ptr<CLockPiece>> m_Pieces;
};

} // namespace Kelvo
