// The meter beside the match-many board that fills with time and by one for
// every destroyed piece no power-up meter counts; when full it has the board
// place a hidden-object pick item and empties, or waits full until the
// board may take one.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"
#include "widgets/ProgressBar.h"

#include <memory>

namespace Kelvo {

class CMatchManyMinigame;
class CMMObject;

class CMMHOItemGenerator : public CProgressBar
{
    KELVO_DECLARE_CLASS(CMMHOItemGenerator, CProgressBar)

public:
    CMMHOItemGenerator();
    ~CMMHOItemGenerator() override;

    std::shared_ptr<CMatchManyMinigame> FindMinigame();
    void CountPiece(const std::shared_ptr<CMMObject>& piece);
    // Fill and progress back to 0.
    void Empty();
    float GetFill() const { return m_Fill; }

    void Update(float seconds) override;

private:
    void AddFill(float amount);

    int32_t m_NumberToGenerate = 500;
    float m_AutofillScale = 2.0f;
    reference_ptr<CScenario> m_OnFullScenario;
    reference_ptr<CScenario> m_ProgressScenario;
    reference_ptr<CScenario> m_EmptyingScenario;
    float m_Fill = 0.0f;
    std::weak_ptr<CMatchManyMinigame> m_Minigame;
};

} // namespace Kelvo
