#include "scenario/CutsceneElement.h"

#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <utility>

namespace Kelvo {

namespace {

// A panel drawn at this alpha or above hides what lies behind it.
constexpr float kOpaqueAlpha = 0.99f;

} // namespace

CCutsceneElement::CCutsceneElement(std::shared_ptr<CPanel> panel, std::shared_ptr<CScenario> scenario,
                                   bool fullScreen)
    : m_Panel(std::move(panel)), m_Scenario(std::move(scenario)), m_FullScreen(fullScreen)
{
}

CCutsceneElement::~CCutsceneElement() = default;

void CCutsceneElement::Play()
{
    if (m_Panel)
        m_Panel->Play();
    if (m_Scenario)
        m_Scenario->Play();
}

std::shared_ptr<CHierarchyObject> CCutsceneElement::EndSource() const
{
    if (m_Panel)
        return m_Panel;
    return m_Scenario;
}

bool CCutsceneElement::ConnectOnEnd(const std::shared_ptr<CRttiClass>& target, const std::string& function)
{
    std::shared_ptr<CHierarchyObject> source = EndSource();
    return source && source->ConnectTriggerOnce("OnEnd", target, function);
}

bool CCutsceneElement::DisconnectOnEnd(const std::shared_ptr<CRttiClass>& target, const std::string& function)
{
    std::shared_ptr<CHierarchyObject> source = EndSource();
    return source && source->DisconnectTrigger("OnEnd", target, function);
}

bool CCutsceneElement::IsPlaying()
{
    if (m_Panel && m_Panel->IsPlaying())
        return true;
    return m_Scenario && m_Scenario->IsPlaying();
}

void CCutsceneElement::Finish()
{
    if (m_Panel)
        m_Panel->FinishAnimations();
    if (m_Scenario)
        m_Scenario->Rewind();
}

void CCutsceneElement::SetLooped(bool looped)
{
    if (m_Panel)
        m_Panel->SetLooped(looped);
    if (m_Scenario)
        m_Scenario->SetAutoLoop(looped);
}

bool CCutsceneElement::IsLooped()
{
    if (m_Panel && m_Panel->IsLooped())
        return true;
    return m_Scenario && m_Scenario->IsAutoLoop();
}

bool CCutsceneElement::GetCoverKey(int32_t& layer, int32_t& index)
{
    if (!m_FullScreen || !m_Panel || !m_Panel->IsVisibleInTree() || m_Panel->GetGlobalColor().a < kOpaqueAlpha)
        return false;
    layer = m_Panel->GetLayer();
    index = m_Panel->GetRenderIndex();
    return true;
}

} // namespace Kelvo
