#include "minigames/library/minigames_xi/StarfishMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/ClickGate.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CStarfishObject, 0)
KELVO_REGISTER_CLASS(CStarfishNotifier, 0)
KELVO_REGISTER_CLASS(CStarfishMinigame, 0)

namespace {

bool IsPlayMap(const std::shared_ptr<IHierarchy>& map)
{
    return map && !map->IsEditorHierarchy();
}

} // namespace

// ---- starfish ----

CStarfishObject::CStarfishObject() = default;
CStarfishObject::~CStarfishObject() = default;

bool CStarfishObject::DeclareClass(CClassDeclaration<CStarfishObject>& c)
{
    using C = CStarfishObject;
    c.Field<&C::m_CurrentGem>("current_gem").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TargetGem>("target_gem").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StateElement>("State element");
    c.Field<&C::m_BaseRotation>("base_rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentRotTime>("current_rot_time").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RotationTime>("Rotation time");
    c.Field<&C::m_FirstGem>("First gem").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SecondGem>("Second gem").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ThirdGem>("Third gem").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_FourthGem>("Fourth gem").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_FifthGem>("Fifth gem").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SolutionGem>("Solution gem");
    c.Field<&C::m_FirstConnection>("First connection");
    c.Field<&C::m_SecondConnection>("Second connection");
    c.Field<&C::m_InitialState>("Initial state");
    c.Field<&C::m_InitializedStarfish>("initialized_starfish");
    c.EventField("OnRotationStarted");
    c.EventField("OnRotationFinished");
    c.Trigger("OnRotationStarted");
    return true;
}

std::shared_ptr<CStarfishMinigame> CStarfishObject::GetMinigame()
{
    if (std::shared_ptr<CStarfishMinigame> kept = m_Minigame.lock())
        return kept;
    std::shared_ptr<CStarfishMinigame> parent = std::dynamic_pointer_cast<CStarfishMinigame>(GetParent());
    m_Minigame = parent;
    return parent;
}

const std::string& CStarfishObject::GemAt(int32_t connection, int32_t state) const
{
    const std::string* gems[5] = {&m_FirstGem, &m_SecondGem, &m_ThirdGem, &m_FourthGem, &m_FifthGem};
    const int64_t difference = static_cast<int64_t>(connection) - state;
    if (difference >= 5)
        return m_FirstGem;
    if (difference >= 0)
        return *gems[difference];
    return *gems[4 - ((-difference - 1) % 5)];
}

const std::string& CStarfishObject::GetGemAtFirstConnection() const
{
    return GemAt(m_FirstConnection, m_CurrentGem);
}

const std::string& CStarfishObject::GetGemAtSecondConnection() const
{
    return GemAt(m_SecondConnection, m_CurrentGem);
}

const std::string& CStarfishObject::GetTargetGemAtFirstConnection() const
{
    return GemAt(m_FirstConnection, m_TargetGem);
}

const std::string& CStarfishObject::GetTargetGemAtSecondConnection() const
{
    return GemAt(m_SecondConnection, m_TargetGem);
}

void CStarfishObject::OnClick(int32_t kind, const vec2& position)
{
    CMinigameObject::OnClick(kind, position);
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (!IsMinigamePlaying(GetMinigame().get()) || !IsTurningClick(kind))
        return;
    if (m_TargetGem == m_CurrentGem) {
        m_CurrentRotTime = 0.0f;
        m_TargetGem = m_CurrentGem - 1;
        FireActionList("OnRotationStarted");
        FireTrigger("OnRotationStarted");
    }
    while (m_TargetGem < 0)
        m_TargetGem += 5;
}

void CStarfishObject::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::Update(seconds);
    std::shared_ptr<CStarfishMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || m_CurrentGem == m_TargetGem)
        return;
    m_CurrentRotTime += seconds;
    // No duration ends the turn at once rather than dividing by it.
    if (m_CurrentRotTime > m_RotationTime || m_RotationTime <= 0.0f) {
        EndTurn();
        minigame->CheckSolution();
        return;
    }
    SetGlobalRotation(m_BaseRotation + (static_cast<float>(m_CurrentGem) - m_CurrentRotTime / m_RotationTime) * kStep);
}

void CStarfishObject::EndTurn()
{
    if (!IsTurning())
        return;
    FireActionList("OnRotationFinished");
    m_CurrentRotTime = m_RotationTime;
    SetGlobalRotation(m_BaseRotation + static_cast<float>(m_CurrentGem - 1) * kStep);
    m_CurrentGem = m_TargetGem;
}

void CStarfishObject::OnLoad()
{
    CMinigameObject::OnLoad();
    if (!IsPlayMap(GetHierarchy()))
        return;
    std::shared_ptr<CStarfishMinigame> minigame = GetMinigame();
    if (minigame && !m_InitializedStarfish) {
        m_BaseRotation = GetGlobalRotation();
        if (m_InitialState >= 0) {
            m_TargetGem = m_InitialState;
        } else {
            const float x = static_cast<float>(NextRandom() % 10000) / -10000.0f;
            m_TargetGem = 1 - static_cast<int32_t>(x * 3.0f);
        }
        m_InitializedStarfish = true;
    }
    SetGlobalRotation(m_BaseRotation + static_cast<float>(m_TargetGem) * kStep);
    m_CurrentGem = m_TargetGem;
    if (minigame)
        minigame->CheckSolution();
}

void CStarfishObject::UpdateLinkedState()
{
    m_TargetGem = 0;
    SetGlobalRotation(m_BaseRotation);
    m_CurrentGem = 0;
    if (std::shared_ptr<CStarfishMinigame> minigame = GetMinigame())
        minigame->CheckSolution();
}

// ---- notifier ----

CStarfishNotifier::CStarfishNotifier() = default;
CStarfishNotifier::~CStarfishNotifier() = default;

bool CStarfishNotifier::DeclareClass(CClassDeclaration<CStarfishNotifier>& c)
{
    using C = CStarfishNotifier;
    c.Field<&C::m_StarfishObject>("Starfish object");
    c.Field<&C::m_StarfishConnection>("Starfish connection");
    c.Field<&C::m_IsFading>("is_fading").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnMatchGained");
    c.EventField("OnMatchLost");
    c.Function("FadeStart", &C::FadeStart);
    return true;
}

void CStarfishNotifier::OnLoad()
{
    CPanel::OnLoad();
    ShowCurrentGem();
    if (std::shared_ptr<CStarfishObject> starfish = m_StarfishObject.Get())
        starfish->ConnectTriggerOnce("OnRotationStarted", LockSelf(), "FadeStart");
}

void CStarfishNotifier::ShowCurrentGem()
{
    if (std::shared_ptr<CStarfishObject> starfish = m_StarfishObject.Get())
        SetTextureName(m_StarfishConnection == 0 ? starfish->GetGemAtFirstConnection()
                                                 : starfish->GetGemAtSecondConnection());
}

void CStarfishNotifier::ShowTargetGem(const CStarfishObject& starfish)
{
    SetTextureName(m_StarfishConnection == 0 ? starfish.GetTargetGemAtFirstConnection()
                                             : starfish.GetTargetGemAtSecondConnection());
    m_TextureSwitched = true;
}

void CStarfishNotifier::FadeStart()
{
    std::shared_ptr<CStarfishObject> starfish = m_StarfishObject.Get();
    if (!starfish)
        return;
    m_TextureSwitched = false;
    m_FadeTime = 0.0f;
    // A turn without duration: the fade would divide by zero, so the new gem
    // shows at once. The starfish's state before the wrap (-1) selects the
    // same gem as 4.
    if (starfish->GetRotationTime() <= 0.0f) {
        m_IsFading = false;
        ShowTargetGem(*starfish);
        SetAlpha(1.0f);
        return;
    }
    m_IsFading = true;
}

void CStarfishNotifier::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CPanel::Update(seconds);
    if (!m_IsFading)
        return;
    std::shared_ptr<CStarfishObject> starfish = m_StarfishObject.Get();
    const float duration = starfish ? starfish->GetRotationTime() : 0.0f;
    if (!starfish || duration <= 0.0f) {
        // Nothing to fade along any more: end as the turn would.
        m_IsFading = false;
        if (starfish && !m_TextureSwitched)
            ShowTargetGem(*starfish);
        SetAlpha(1.0f);
        return;
    }
    m_FadeTime += seconds;
    const float half = 0.5f * duration;
    float alpha = 0.0f;
    if (m_FadeTime < half) {
        alpha = 1.0f - m_FadeTime / half;
    } else {
        if (m_FadeTime > duration) {
            m_IsFading = false;
            m_FadeTime = duration;
        }
        if (!m_TextureSwitched)
            ShowTargetGem(*starfish);
        alpha = (m_FadeTime - half) / half;
    }
    SetAlpha(alpha);
}

void CStarfishNotifier::EndFade()
{
    if (!m_IsFading)
        return;
    m_IsFading = false;
    std::shared_ptr<CStarfishObject> starfish = m_StarfishObject.Get();
    if (starfish && !m_TextureSwitched)
        ShowTargetGem(*starfish);
    SetAlpha(1.0f);
}

void CStarfishNotifier::SetMatched(bool matched)
{
    if (matched != m_Matched)
        FireActionList(matched ? "OnMatchGained" : "OnMatchLost");
    m_Matched = matched;
}

// ---- minigame ----

CStarfishMinigame::CStarfishMinigame() = default;
CStarfishMinigame::~CStarfishMinigame() = default;

bool CStarfishMinigame::DeclareClass(CClassDeclaration<CStarfishMinigame>& c)
{
    using C = CStarfishMinigame;
    c.Field<&C::m_Notifier1a>("StarfishNotifier1a");
    c.Field<&C::m_Notifier1b>("StarfishNotifier1b");
    c.Field<&C::m_Notifier2a>("StarfishNotifier2a");
    c.Field<&C::m_Notifier2b>("StarfishNotifier2b");
    c.Field<&C::m_Notifier3a>("StarfishNotifier3a");
    c.Field<&C::m_Notifier3b>("StarfishNotifier3b");
    return true;
}

void CStarfishMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    CollectStarfish();
}

void CStarfishMinigame::CollectStarfish()
{
    m_Starfish.clear();
    for (const std::shared_ptr<CStarfishObject>& starfish : FindMapObjectsOfType<CStarfishObject>(GetHierarchy()))
        m_Starfish.push_back(starfish);
}

std::array<const reference_ptr<CStarfishNotifier>*, 6> CStarfishMinigame::NotifierReferences() const
{
    return {&m_Notifier1a, &m_Notifier1b, &m_Notifier2a, &m_Notifier2b, &m_Notifier3a, &m_Notifier3b};
}

std::vector<std::shared_ptr<CStarfishNotifier>> CStarfishMinigame::ResolveNotifiers() const
{
    std::vector<std::shared_ptr<CStarfishNotifier>> notifiers;
    for (const reference_ptr<CStarfishNotifier>* reference : NotifierReferences()) {
        std::shared_ptr<CStarfishNotifier> notifier = reference->Get();
        if (!notifier)
            return {};
        notifiers.push_back(notifier);
    }
    return notifiers;
}

void CStarfishMinigame::CheckSolution()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const std::vector<std::shared_ptr<CStarfishNotifier>> notifiers = ResolveNotifiers();
    if (notifiers.empty())
        return;
    for (const std::weak_ptr<CStarfishObject>& weak : m_Starfish)
        if (std::shared_ptr<CStarfishObject> starfish = weak.lock(); starfish && starfish->IsTurning())
            return;
    bool solved = true;
    for (size_t pair = 0; pair < 3; ++pair) {
        const std::shared_ptr<CStarfishNotifier>& a = notifiers[2 * pair];
        const std::shared_ptr<CStarfishNotifier>& b = notifiers[2 * pair + 1];
        const bool matched = a->GetTextureName() == b->GetTextureName();
        a->SetMatched(matched);
        b->SetMatched(matched);
        solved = solved && matched;
    }
    if (solved)
        FinishMinigame();
}

bool CStarfishMinigame::IsBusy(float& key)
{
    for (const std::weak_ptr<CStarfishObject>& weak : m_Starfish)
        if (std::shared_ptr<CStarfishObject> starfish = weak.lock(); starfish && starfish->IsTurning())
            return true;
    for (const reference_ptr<CStarfishNotifier>* reference : NotifierReferences())
        if (std::shared_ptr<CStarfishNotifier> notifier = reference->Get(); notifier && notifier->IsFading())
            return true;
    return CBaseMinigame::IsBusy(key);
}

void CStarfishMinigame::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishAnimations();
    bool turned = false;
    for (const std::weak_ptr<CStarfishObject>& weak : m_Starfish)
        if (std::shared_ptr<CStarfishObject> starfish = weak.lock(); starfish && starfish->IsTurning()) {
            starfish->EndTurn();
            turned = true;
        }
    for (const reference_ptr<CStarfishNotifier>* reference : NotifierReferences())
        if (std::shared_ptr<CStarfishNotifier> notifier = reference->Get())
            notifier->EndFade();
    if (turned && IsActive())
        CheckSolution();
}

void CStarfishMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    for (const std::weak_ptr<CStarfishObject>& weak : m_Starfish)
        if (std::shared_ptr<CStarfishObject> starfish = weak.lock())
            starfish->UpdateLinkedState();
    for (const reference_ptr<CStarfishNotifier>* reference : NotifierReferences())
        if (std::shared_ptr<CStarfishNotifier> notifier = reference->Get())
            notifier->ShowCurrentGem();
    FinishMinigame();
}

} // namespace Kelvo
