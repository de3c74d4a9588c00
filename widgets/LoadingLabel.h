// The animated "Loading" text: the prefix, then one more character of the
// progress text at each step, then the prefix again. Centred or
// right-aligned, the prefix keeps its place while the characters grow.
#pragma once

#include "widgets/BaseLabel.h"

#include <string>

namespace Kelvo {

class CLoadingLabel : public CBaseLabel
{
    KELVO_DECLARE_CLASS(CLoadingLabel, CBaseLabel)

public:
    CLoadingLabel();

    // Only the animation: no children, fade, effect or layout (drawing lays out).
    void Update(float seconds) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    float GetLineX(unsigned index) override;

    const std::string& GetShownText() const { return m_Shown; }

private:
    float m_TimeToChange = 0.5f;
    std::string m_PrefixText = "Loading";
    std::string m_ProgressText = "...";
    std::string m_Shown;
    int32_t m_Step = 0;
    float m_Elapsed = 0.0f;
};

} // namespace Kelvo
