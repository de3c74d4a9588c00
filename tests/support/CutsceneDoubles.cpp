#include "tests/support/CutsceneDoubles.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CCutscenePanelDouble, 0)
KELVO_REGISTER_CLASS(CBlackbarsDouble, 0)
KELVO_REGISTER_CLASS(CCutsceneEventDouble, 0)

std::vector<std::string>& CutsceneJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::string TakeCutsceneJournal()
{
    std::string text;
    for (const std::string& entry : CutsceneJournal())
        text += (text.empty() ? "" : " ") + entry;
    CutsceneJournal().clear();
    return text;
}

bool CCutsceneEventDouble::DeclareClass(CClassDeclaration<CCutsceneEventDouble>&)
{
    return true;
}

bool CCutsceneEventDouble::Fire()
{
    const std::string& name = GetName();
    const size_t split = name.find('_');
    CutsceneJournal().push_back(name.substr(split + 1) + "." + name.substr(0, split));
    return true;
}

void JournalEvent(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& owner, const std::string& event,
                  const std::string& ownerName)
{
    map.CreateObject(event + "_" + ownerName, CCutsceneEventDouble::GetStaticTypeInfo(), owner);
}

bool CCutscenePanelDouble::DeclareClass(CClassDeclaration<CCutscenePanelDouble>&)
{
    return true;
}

void CCutscenePanelDouble::Play()
{
    CutsceneJournal().push_back(GetName() + ":play");
    m_Running = true;
}

void CCutscenePanelDouble::FinishAnimations()
{
    if (m_Running && !IsLooped())
        End();
}

void CCutscenePanelDouble::End()
{
    m_Running = false;
    FireEndEvents();
}

bool CBlackbarsDouble::DeclareClass(CClassDeclaration<CBlackbarsDouble>& c)
{
    c.Function("HideBlackbars", &CBlackbarsDouble::HideBlackbars);
    return true;
}

void CBlackbarsDouble::HideBlackbars()
{
    CutsceneJournal().push_back("hud:hide");
}

void CCutsceneHudDouble::ShowBlackbars()
{
    CutsceneJournal().push_back("hud:show");
}

bool CCutsceneHudDouble::HideBlackbarsThen(const std::shared_ptr<CRttiClass>& object, const std::string& function)
{
    CutsceneJournal().push_back("hud:hide-then");
    if (!m_HideScenario)
        return false;
    m_HideScenario->Play();
    return m_HideScenario->ConnectTriggerOnce("OnEnd", object, function);
}

void CHintGlimmeringDouble::SetGlimmeringEnabled(bool enabled)
{
    CutsceneJournal().push_back(enabled ? "hints:glimmer-on" : "hints:glimmer-off");
}

void CHintGlimmeringDouble::RefreshHintLogic()
{
    CutsceneJournal().push_back("hints:refresh");
}

void CCommentVoicesDouble::SetCommentSoundsAllowed(bool allowed)
{
    CutsceneJournal().push_back(allowed ? "comments:allow" : "comments:forbid");
}

void CCommentVoicesDouble::SetCommentSoundsEnabled(bool enabled)
{
    CutsceneJournal().push_back(enabled ? "comments:on" : "comments:off");
}

void CCommentVoicesDouble::StopCurrentCommentSound()
{
    CutsceneJournal().push_back("comments:stop");
}

std::shared_ptr<CScenario> MakeTimedScenario(CHierarchy& map, const std::string& name,
                                             const std::shared_ptr<CHierarchyObject>& parent)
{
    auto scenario = std::dynamic_pointer_cast<CScenario>(map.CreateObject(name, CScenario::GetStaticTypeInfo(), parent));
    if (scenario)
        if (std::shared_ptr<IProperty> forced = scenario->FindProperty("Force scenario time", ""))
            forced->SetText("1");
    return scenario;
}

} // namespace Kelvo::test
