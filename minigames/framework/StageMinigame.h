// A minigame played as a row of other minigames, its stages: starting it
// starts the first waiting stage (a later start only with "Autostart next
// stage"), each stage's finish starts the next, and the last one's finish
// finishes the whole. Which stage waits, runs or is done is read from the
// stages themselves, so the staged minigame keeps no state of its own.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/MinigameTargets.h"
#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CStageMinigame : public CBaseMinigame, public IStageList
{
    KELVO_DECLARE_CLASS(CStageMinigame, CBaseMinigame)

public:
    // Positions that have start and finish events; later stages play without.
    static constexpr size_t kStagesWithEvents = 5;

    CStageMinigame();
    ~CStageMinigame() override;

    // The first stage that runs; empty when none does.
    std::shared_ptr<CBaseMinigame> GetActiveStage() const;
    // The first stage neither running nor finished, with its index from 0.
    std::shared_ptr<CBaseMinigame> GetNextStage(size_t& index) const;
    // Never while a stage runs; true when one was started.
    bool StartNextStage();
    // A stage raised "Minigame finished".
    void MinigameHasFinished(const SEventCallInfo& call);

    std::vector<std::shared_ptr<CHierarchyObject>> GetStages() override;

    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ShowOwnHint() override;
    // "Minigame 1" to "Minigame 8" of old maps append to "Minigames".
    std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                bool& wholeValue) override;

protected:
    std::vector<std::shared_ptr<CBaseMinigame>> GetListedParts() const override { return ResolvedParts(m_Minigames); }

private:
    // The stage at the place as it is played: empty when it does not resolve
    // or would run this minigame inside itself.
    std::shared_ptr<CBaseMinigame> StageAt(size_t index) const;

    std::vector<reference_ptr<CBaseMinigame>> m_Minigames;
    bool m_AutostartNextStage = true;
    bool m_StartAndFinishAllOnSkip = false;
    bool m_NoSkipInActiveStage = false;
};

} // namespace Kelvo
