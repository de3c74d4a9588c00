#include "minigames/library/collection_b/CrossedWiresMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

namespace {

constexpr color kWiresOpaque{1.0f, 1.0f, 1.0f, 1.0f};
constexpr color kWiresClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr int32_t kWiresLeftButton = 1;

} // namespace

// ---- the connection point ----

KELVO_REGISTER_CLASS(CCrossedWiresMGElement, 0)

bool CCrossedWiresMGElement::DeclareClass(CClassDeclaration<CCrossedWiresMGElement>& c)
{
    using C = CCrossedWiresMGElement;
    c.Field<&C::m_StateTextures>("State Textures").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ExceededScenario>("Max Exceeded Scenario");
    c.Field<&C::m_FadeTime>("Fade Time");
    c.Field<&C::m_MaxConnections>("Max Active Connections");
    c.Field<&C::m_ActiveConnections>("Active Connections").Flags(FIELD_FLAG_MARKED);
    c.Function("FadeEnd", &C::FadeEnd);
    return true;
}

CCrossedWiresMGElement::CCrossedWiresMGElement() = default;

CCrossedWiresMGElement::~CCrossedWiresMGElement() = default;

void CCrossedWiresMGElement::SetExceededScenario(const std::shared_ptr<CScenario>& scenario)
{
    m_ExceededScenario = reference_ptr<CScenario>(scenario);
}

std::string CCrossedWiresMGElement::StateTexture(uint32_t count) const
{
    return count < m_StateTextures.size() ? m_StateTextures[count] : std::string();
}

void CCrossedWiresMGElement::CreateFadePanel()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || m_FadePanel)
        return;
    // The layer is saved with the map: a loaded element takes its own back
    // rather than gaining another at every load.
    m_FadePanel = std::dynamic_pointer_cast<CPanel>(FindChild(kFadePanelName));
    if (m_FadePanel) {
        m_FadePanel->ConnectTriggerOnce("OnFadeOutFinished", LockSelf(), "FadeEnd");
        return;
    }
    m_FadePanel = std::dynamic_pointer_cast<CPanel>(map->CreateObjectEx(kFadePanelName, "CPanel", GetSelf()));
    if (!m_FadePanel)
        return;
    m_FadePanel->SetAlphaBlendMode(1);
    m_FadePanel->SetColor(kWiresClear);
    m_FadePanel->SetWidth(GetWidth());
    m_FadePanel->SetHeight(GetHeight());
    m_FadePanel->SetVisible(true);
    m_FadePanel->SetPosition(vec2(0.0f, 0.0f));
    m_FadePanel->ConnectTriggerOnce("OnFadeOutFinished", LockSelf(), "FadeEnd");
}

void CCrossedWiresMGElement::StepConnections(int32_t step)
{
    FadeToConnections(m_ActiveConnections + static_cast<uint32_t>(step));
}

void CCrossedWiresMGElement::FadeToConnections(uint32_t count)
{
    const uint32_t old = m_ActiveConnections;
    m_ActiveConnections = count;
    const std::string picture = StateTexture(m_ActiveConnections);
    if (picture.empty())
        return;
    if (m_FadePanel) {
        m_FadePanel->SetTextureName(StateTexture(old));
        m_FadePanel->SetColor(kWiresOpaque);
        m_FadePanel->ShowDirect();
        m_FadePanel->FadeOut(m_FadeTime);
        SetTextureName(picture);
        SetColor(kWiresClear);
        FadeIn(m_FadeTime);
    }
    // Counted also without a fade panel: the switches then wait for good.
    if (std::shared_ptr<CCrossedWiresMinigame> minigame = m_Minigame.lock())
        minigame->AddPendingFade();
}

void CCrossedWiresMGElement::AddConnection()
{
    StepConnections(1);
}

void CCrossedWiresMGElement::RemoveConnection()
{
    StepConnections(-1);
}

void CCrossedWiresMGElement::FadeEnd()
{
    std::shared_ptr<CCrossedWiresMinigame> minigame = m_Minigame.lock();
    if (m_ActiveConnections > m_MaxConnections) {
        std::shared_ptr<CScenario> scenario = m_ExceededScenario.Get();
        if (minigame)
            minigame->NoteExceeded(scenario);
        if (scenario)
            scenario->PlayForward();
    }
    if (minigame)
        minigame->EndPendingFade();
}

void CCrossedWiresMGElement::ResetConnections()
{
    if (!m_StateTextures.empty() && !m_StateTextures[0].empty())
        SetTextureName(m_StateTextures[0]);
    m_ActiveConnections = 0;
}

void CCrossedWiresMGElement::ShowMaximum()
{
    // A maximum of 0 has no count below it: it fades from what it shows.
    if (m_MaxConnections == 0) {
        FadeToConnections(0);
        return;
    }
    m_ActiveConnections = m_MaxConnections - 1;
    AddConnection();
}

void CCrossedWiresMGElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (IsField<&CCrossedWiresMGElement::m_StateTextures>(field))
        SetTextureName(StateTexture(0));
}

// ---- the switch ----

KELVO_REGISTER_CLASS(CCrossedWiresMGButton, 0)

bool CCrossedWiresMGButton::DeclareClass(CClassDeclaration<CCrossedWiresMGButton>& c)
{
    using C = CCrossedWiresMGButton;
    c.Field<&C::m_RequiredForSolution>("Required for solution")
        .Describe("Used by Auto Solve. Set to to true if this button should be pressed in solution");
    c.Field<&C::m_ConnectedElements>("ConnectedElements");
    return true;
}

CCrossedWiresMGButton::CCrossedWiresMGButton() = default;

CCrossedWiresMGButton::~CCrossedWiresMGButton() = default;

bool CCrossedWiresMGButton::IsFree() const
{
    std::shared_ptr<CCrossedWiresMinigame> minigame = m_Minigame.lock();
    return minigame && minigame->IsActive() && minigame->GetPendingFades() == 0 &&
           minigame->GetRunningScenarios() == 0;
}

void CCrossedWiresMGButton::ApplyConnections()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const std::vector<reference_ptr<CCrossedWiresMGElement>> elements = m_ConnectedElements;
    for (const reference_ptr<CCrossedWiresMGElement>& entry : elements) {
        std::shared_ptr<CCrossedWiresMGElement> element = entry.Get();
        if (!element)
            continue;
        if (IsChecked())
            element->AddConnection();
        else
            element->RemoveConnection();
    }
    if (std::shared_ptr<CCrossedWiresMinigame> minigame = m_Minigame.lock())
        minigame->CheckAllConnected();
}

void CCrossedWiresMGButton::OnMouseButtonDown(int32_t keyCode)
{
    if (IsFree() && keyCode == kWiresLeftButton)
        CCheckbox::OnMouseButtonDown(keyCode);
}

void CCrossedWiresMGButton::OnClick(int32_t kind, const vec2& position)
{
    if (!IsFree())
        return;
    CCheckbox::OnClick(kind, position);
    ApplyConnections();
}

void CCrossedWiresMGButton::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!IsFree())
        return;
    kinds.insert(GESTURE_PRESS);
    kinds.insert(GESTURE_TAP);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CCrossedWiresMinigame, 0)

bool CCrossedWiresMinigame::DeclareClass(CClassDeclaration<CCrossedWiresMinigame>& c)
{
    using C = CCrossedWiresMinigame;
    c.Function("ScenarioFinished", &C::ScenarioFinished);
    return true;
}

CCrossedWiresMinigame::CCrossedWiresMinigame() = default;

CCrossedWiresMinigame::~CCrossedWiresMinigame() = default;

void CCrossedWiresMinigame::OnLoad()
{
    InitMinigame();
}

// Appends to the lists: a piece found at the load and again at the first
// set-up stands in them twice, which changes no outcome.
void CCrossedWiresMinigame::InitMinigame()
{
    CBaseMinigame::InitMinigame();
    std::shared_ptr<CCrossedWiresMinigame> self = SelfAs<CCrossedWiresMinigame>();
    for (const std::shared_ptr<CCrossedWiresMGButton>& button :
         FindSubtreeObjectsOfType<CCrossedWiresMGButton>(GetSelf())) {
        button->SetMinigame(self);
        m_ButtonList.push_back(button);
    }
    for (const std::shared_ptr<CCrossedWiresMGElement>& element :
         FindSubtreeObjectsOfType<CCrossedWiresMGElement>(GetSelf())) {
        element->SetMinigame(self);
        element->CreateFadePanel();
        m_ElementList.push_back(element);
    }
}

void CCrossedWiresMinigame::NoteExceeded(const std::shared_ptr<CScenario>& scenario)
{
    m_ResetPending = true;
    if (!scenario)
        return;
    ++m_RunningScenarios;
    scenario->ConnectTriggerOnce("OnEnd", LockSelf(), "ScenarioFinished");
}

void CCrossedWiresMinigame::EndPendingFade()
{
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    --m_PendingFades;
    if (m_PendingFades != 0)
        return;
    if (m_RunningScenarios == 0 && m_ResetPending)
        ResetMinigame();
    if (m_AllConnected)
        FinishMinigame();
}

void CCrossedWiresMinigame::ScenarioFinished()
{
    --m_RunningScenarios;
    if (m_RunningScenarios == 0 && m_PendingFades == 0)
        ResetMinigame();
}

void CCrossedWiresMinigame::CheckAllConnected()
{
    m_AllConnected = false;
    for (const std::weak_ptr<CCrossedWiresMGElement>& entry : m_ElementList) {
        std::shared_ptr<CCrossedWiresMGElement> element = entry.lock();
        if (element && element->GetActiveConnections() != element->GetMaxConnections())
            return;
    }
    m_AllConnected = true;
}

void CCrossedWiresMinigame::ResetMinigame()
{
    for (const std::weak_ptr<CCrossedWiresMGButton>& entry : m_ButtonList)
        if (std::shared_ptr<CCrossedWiresMGButton> button = entry.lock())
            button->SetChecked(false);
    for (const std::weak_ptr<CCrossedWiresMGElement>& entry : m_ElementList)
        if (std::shared_ptr<CCrossedWiresMGElement> element = entry.lock())
            element->ResetConnections();
    m_ResetPending = false;
}

void CCrossedWiresMinigame::AutoSolve()
{
    for (const std::weak_ptr<CCrossedWiresMGElement>& entry : m_ElementList)
        if (std::shared_ptr<CCrossedWiresMGElement> element = entry.lock())
            element->ShowMaximum();
    for (const std::weak_ptr<CCrossedWiresMGButton>& entry : m_ButtonList)
        if (std::shared_ptr<CCrossedWiresMGButton> button = entry.lock())
            button->SetChecked(button->IsRequiredForSolution());
}

void CCrossedWiresMinigame::PerformSkip()
{
    CBaseMinigame::PerformSkip();
    AutoSolve();
    FinishMinigame();
}

} // namespace Kelvo
