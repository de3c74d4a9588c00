// A panel that tells the player whether the part of the game they are in is
// done. Each child is one group of locations; each hierarchy pointer below a
// child names one location of it. Once a second the indicator asks the hint
// system whether a location of the group holding its own map still offers
// something to do and runs "OnActionsFound" or "OnNoActionsFound" when the
// answer changes.
#pragma once

#include "widgets/Panel.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CLocationGroupResolvedIndicator : public CPanel
{
    KELVO_DECLARE_CLASS(CLocationGroupResolvedIndicator, CPanel)

public:
    // Seconds between two tests.
    static constexpr float kTestInterval = 1.0f;

    CLocationGroupResolvedIndicator();
    ~CLocationGroupResolvedIndicator() override;

    bool IsIndicating() const { return m_Indicate; }
    const std::vector<std::vector<std::shared_ptr<CHierarchyObject>>>& GetGroups() const { return m_Groups; }

    void Update(float seconds) override;
    void Destroy() override;
    void OnLoad() override;

private:
    // Whether a location of the group holding this map offers something to do.
    bool FindActions() const;

    bool m_Indicate = true;
    std::vector<std::vector<std::shared_ptr<CHierarchyObject>>> m_Groups;
    float m_Countdown = 0.0f;
};

} // namespace Kelvo
