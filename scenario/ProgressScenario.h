// A progress display made of any animation: it draws nothing itself and
// poses its target scenario at the point of the timeline the value names.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"
#include "widgets/ProgressBar.h"

#include <memory>

namespace Kelvo {

class CProgressScenario : public CBaseProgressBar
{
    KELVO_DECLARE_CLASS(CProgressScenario, CBaseProgressBar)

public:
    CProgressScenario();
    ~CProgressScenario() override;

    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void RefreshProgress() override;

    // Poses the target at value x duration; leaves its play state, time and events alone.
    void ApplyToScenario();

private:
    reference_ptr<CScenario> m_Target;
};

} // namespace Kelvo
