#include "game/map/ProgressControllers.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProgressControler, CLASS_FLAG_ABSTRACT)
KELVO_REGISTER_CLASS(CScenarioProgressControler, 0)
KELVO_REGISTER_CLASS(CColorProgressControler, 0)
KELVO_REGISTER_CLASS(CHierarchySwitchController, 0)

namespace {

void SwitchThrough(const reference_ptr<CHierarchySwitcher>& switcher)
{
    if (std::shared_ptr<CHierarchySwitcher> resolved = switcher.Get())
        static_cast<ISwitchStarter&>(*resolved).SwitchToTarget();
}

} // namespace

bool CProgressControler::DeclareClass(CClassDeclaration<CProgressControler>& c)
{
    DeclareShowFields(c);
    return true;
}

CProgressControler::CProgressControler() = default;
CProgressControler::~CProgressControler() = default;

bool CScenarioProgressControler::DeclareClass(CClassDeclaration<CScenarioProgressControler>& c)
{
    DeclareScenarioFields(c);
    return true;
}

CScenarioProgressControler::CScenarioProgressControler() = default;
CScenarioProgressControler::~CScenarioProgressControler() = default;

bool CColorProgressControler::DeclareClass(CClassDeclaration<CColorProgressControler>& c)
{
    DeclareColorFields(c);
    return true;
}

CColorProgressControler::CColorProgressControler() = default;
CColorProgressControler::~CColorProgressControler() = default;

bool CHierarchySwitchController::DeclareClass(CClassDeclaration<CHierarchySwitchController>& c)
{
    using C = CHierarchySwitchController;
    c.Field<&C::m_BackSwitcher>("Back Switcher");
    c.Field<&C::m_MapSwitcher>("Map Switcher");
    return true;
}

CHierarchySwitchController::CHierarchySwitchController() = default;
CHierarchySwitchController::~CHierarchySwitchController() = default;

void CHierarchySwitchController::SetProgress(float progress, const std::shared_ptr<CHierarchyObject>&)
{
    if (progress <= 0.0f)
        SwitchThrough(m_BackSwitcher);
    else if (progress >= 1.0f)
        SwitchThrough(m_MapSwitcher);
}

} // namespace Kelvo
