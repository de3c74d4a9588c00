#include "game/project/DashboardNode.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IPlatformService.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/Project.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_Dashboard, CLASS_FLAG_PROJECT_NODE)

namespace {

std::shared_ptr<IPlatformDashboard> PlatformDashboard()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IPlatformService> platform = core ? core->GetPlatformService() : nullptr;
    return platform ? platform->GetDashboard() : nullptr;
}

} // namespace

bool CProject_Dashboard::DeclareClass(CClassDeclaration<CProject_Dashboard>&)
{
    return true;
}

void CProject_Dashboard::OnLoad()
{
    CProject_Hierarchy::OnLoad();
    Register();
}

void CProject_Dashboard::PreloadResources(bool fromFile)
{
    CProject_Hierarchy::PreloadResources(fromFile);
    if (!fromFile)
        Register();
}

void CProject_Dashboard::Destroy()
{
    CProject_Hierarchy::Destroy();
    Unregister();
}

void CProject_Dashboard::OnDashboardLeave()
{
    if (std::shared_ptr<CProject> project = GetContextObject())
        project->LeaveToMainMenu();
}

void CProject_Dashboard::Register()
{
    // A new callable replaces the one held before, here and at the platform.
    std::weak_ptr<CProject_Dashboard> self = SelfAs<CProject_Dashboard>();
    m_Callback = [self] {
        if (std::shared_ptr<CProject_Dashboard> node = self.lock())
            node->OnDashboardLeave();
    };
    if (std::shared_ptr<IPlatformDashboard> dashboard = PlatformDashboard())
        dashboard->SetLeaveGameCallback(m_Callback);
}

void CProject_Dashboard::Unregister()
{
    m_Callback = nullptr;
    if (std::shared_ptr<IPlatformDashboard> dashboard = PlatformDashboard())
        dashboard->SetLeaveGameCallback(nullptr);
}

} // namespace Kelvo
