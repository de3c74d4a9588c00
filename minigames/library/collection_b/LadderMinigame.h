// A minigame shell without rules of its own: its start treats every panel of
// its map as a nail and offers each panel's left-button press to a handler
// named "NailPushed", which the class does not have, so no press reaches it.
// It finishes only through the framework (a skip finishes it at once).
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CPanel;

// One panel seen at a start.
struct NailHolder
{
    explicit NailHolder(const std::shared_ptr<CPanel>& panel) : m_Panel(panel) {}

    std::weak_ptr<CPanel> m_Panel;
    bool m_Held = true;
};

class CLadderMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CLadderMinigame, CBaseMinigame)

public:
    // Every start adds a record per panel; none is dropped before the minigame goes.
    const std::vector<std::shared_ptr<NailHolder>>& GetNails() const { return m_Nails; }

    void OnMinigameStart() override;

private:
    std::vector<std::shared_ptr<NailHolder>> m_Nails;
};

} // namespace Kelvo
