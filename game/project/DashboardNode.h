// A project node that hooks the platform's dashboard: leaving the game from
// the dashboard takes the player to the main menu.
#pragma once

#include "game/project/HierarchyNodes.h"

#include <functional>

namespace Kelvo {

class CProject_Dashboard : public CProject_Hierarchy
{
    KELVO_DECLARE_CLASS(CProject_Dashboard, CProject_Hierarchy)

public:
    void OnLoad() override;
    void PreloadResources(bool fromFile) override;
    void Destroy() override;

    // What the dashboard calls: the node's project leaves to the main menu.
    void OnDashboardLeave();

private:
    void Register();
    void Unregister();

    std::function<void()> m_Callback;
};

} // namespace Kelvo
