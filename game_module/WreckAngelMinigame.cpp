#include "game_module/WreckAngelMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <iterator>

namespace Kelvo {

KELVO_REGISTER_CLASS(CWreckAngelNotifier, 0)
KELVO_REGISTER_CLASS(CWreckAngelObject, 0)
KELVO_REGISTER_CLASS(CWreckAngelMinigame, 0)

namespace {

constexpr const char* kRotationStarted = "OnRotationStarted";
constexpr const char* kRotationFinished = "OnRotationFinished";

} // namespace

// ---- piece ----

bool CWreckAngelObject::DeclareClass(CClassDeclaration<CWreckAngelObject>& c)
{
    using C = CWreckAngelObject;
    c.Field<&C::m_CurrentGem>("current_gem").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_TargetGem>("target_gem").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BaseRotation>("base_rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_CurrentRotTime>("current_rot_time").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RotationTime>("Rotation time");
    c.Field<&C::m_FirstGem>("First gem");
    c.Field<&C::m_SecondGem>("Second gem");
    c.Field<&C::m_ThirdGem>("Third gem");
    c.Field<&C::m_FirstConnection>("First connection");
    c.Field<&C::m_SecondConnection>("Second connection");
    c.Field<&C::m_InitialState>("Initial state");
    c.Field<&C::m_Initialized>("initialized_WreckAngel").Flags(FIELD_FLAG_MARKED);
    c.EventField(kRotationStarted);
    c.EventField(kRotationFinished);
    c.Trigger(kRotationStarted);
    return true;
}

std::shared_ptr<CWreckAngelMinigame> CWreckAngelObject::GetMinigame()
{
    std::shared_ptr<CWreckAngelMinigame> minigame = m_Minigame.lock();
    if (!minigame) {
        minigame = std::dynamic_pointer_cast<CWreckAngelMinigame>(GetParent());
        m_Minigame = minigame;
    }
    return minigame;
}

const std::string& CWreckAngelObject::GetGemTexture(int32_t connection, int32_t state) const
{
    int64_t d = static_cast<int64_t>(connection) - state;
    // Kept in 0..2 by a remainder, so a far-off index costs no loop.
    if (d < 0)
        d = (d % 3 + 3) % 3;
    if (d == 1)
        return m_SecondGem;
    if (d == 2)
        return m_ThirdGem;
    return m_FirstGem;
}

const std::string& CWreckAngelObject::GetWatchedGem(bool secondConnection, bool targetState) const
{
    return GetGemTexture(secondConnection ? m_SecondConnection : m_FirstConnection,
                         targetState ? m_TargetGem : m_CurrentGem);
}

void CWreckAngelObject::RefreshMinigame()
{
    if (std::shared_ptr<CWreckAngelMinigame> minigame = GetMinigame())
        minigame->RefreshAndEvaluate();
}

void CWreckAngelObject::OnLoad()
{
    CMinigameObject::OnLoad();
    if (IsInToolsMap())
        return;
    if (GetMinigame() && !m_Initialized) {
        m_BaseRotation = GetGlobalRotation();
        // A random start is state 1, 2 or 3; 3 shows what 0 shows.
        m_TargetGem = m_InitialState >= 0 ? m_InitialState : 1 + static_cast<int32_t>(3.0f * RandomUnit());
        m_Initialized = true;
    }
    // A turn running when the game was saved ends here.
    SetGlobalRotation(m_BaseRotation + static_cast<float>(m_TargetGem) * kStepAngle);
    m_CurrentGem = m_TargetGem;
    RefreshMinigame();
}

void CWreckAngelObject::OnClick(int32_t kind, const vec2& position)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::OnClick(kind, position);
    std::shared_ptr<CWreckAngelMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || minigame->QueryHoState() || kind != CLICK_LEFT)
        return;
    if (m_TargetGem == m_CurrentGem) {
        m_CurrentRotTime = 0.0f;
        --m_TargetGem;
        FireActionList(kRotationStarted);
        FireTrigger(kRotationStarted);
    }
    while (m_TargetGem < 0)
        m_TargetGem += 3;
}

void CWreckAngelObject::Update(float seconds)
{
    CMinigameObject::Update(seconds);
    std::shared_ptr<CWreckAngelMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || !IsTurning())
        return;
    m_CurrentRotTime += seconds;
    // A turn of no length ends at once.
    if (m_RotationTime > 0.0f && m_CurrentRotTime <= m_RotationTime) {
        const float progress = static_cast<float>(m_CurrentGem) - m_CurrentRotTime / m_RotationTime;
        SetGlobalRotation(progress * kStepAngle + m_BaseRotation);
        return;
    }
    EndTurn(*minigame);
}

void CWreckAngelObject::EndTurn(CWreckAngelMinigame& minigame)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    FireActionList(kRotationFinished);
    m_CurrentRotTime = m_RotationTime;
    SetGlobalRotation(static_cast<float>(m_CurrentGem - 1) * kStepAngle + m_BaseRotation);
    m_CurrentGem = m_TargetGem;
    minigame.RefreshAndEvaluate();
}

bool CWreckAngelObject::IsBusy(float& key)
{
    std::shared_ptr<CWreckAngelMinigame> minigame = GetMinigame();
    return (minigame && minigame->IsActive() && IsTurning()) || CMinigameObject::IsBusy(key);
}

// A save or a leave ends a running turn as its last frame would, with its
// event and the judgement of the connections: the board saved is the one the
// turn reaches, its win included.
void CWreckAngelObject::FinishAnimations()
{
    CMinigameObject::FinishAnimations();
    std::shared_ptr<CWreckAngelMinigame> minigame = GetMinigame();
    if (minigame && minigame->IsActive() && IsTurning())
        EndTurn(*minigame);
}

void CWreckAngelObject::UpdateLinkedState()
{
    m_TargetGem = 0;
    SetGlobalRotation(m_BaseRotation);
    m_CurrentGem = m_TargetGem;
    RefreshMinigame();
}

// ---- notifier ----

bool CWreckAngelNotifier::DeclareClass(CClassDeclaration<CWreckAngelNotifier>& c)
{
    using C = CWreckAngelNotifier;
    c.Field<&C::m_WreckAngelObject>("WreckAngel object");
    c.Field<&C::m_WreckAngelConnection>("WreckAngel connection");
    c.Field<&C::m_IsFading>("is_fading").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnMatchGained");
    c.EventField("OnMatchLost");
    c.Function("FadeStart", &C::FadeStart);
    return true;
}

void CWreckAngelNotifier::OnLoad()
{
    CPanel::OnLoad();
    RefreshGemTexture();
    if (std::shared_ptr<CWreckAngelObject> piece = m_WreckAngelObject.Get())
        piece->ConnectTriggerOnce(kRotationStarted, LockSelf(), "FadeStart");
}

void CWreckAngelNotifier::RefreshGemTexture()
{
    if (std::shared_ptr<CWreckAngelObject> piece = m_WreckAngelObject.Get())
        SetTextureName(piece->GetWatchedGem(m_WreckAngelConnection != 0, false));
}

void CWreckAngelNotifier::FadeStart()
{
    if (!m_WreckAngelObject.Get())
        return;
    m_IsFading = true;
    m_TextureSwapped = false;
    m_FadeTime = 0.0f;
}

void CWreckAngelNotifier::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_IsFading)
        return;
    m_FadeTime += seconds;
    std::shared_ptr<CWreckAngelObject> piece = m_WreckAngelObject.Get();
    // Without its piece the fade ends where it is, fully shown.
    const float total = piece ? piece->GetRotationTime() : 0.0f;
    const float half = total / 2.0f;
    float alpha = 1.0f;
    if (half > 0.0f && m_FadeTime < half) {
        alpha = 1.0f - m_FadeTime / half;
    } else {
        // A fade of no length ends at once, its picture swapped.
        if (m_FadeTime > total || half <= 0.0f) {
            m_IsFading = false;
            m_FadeTime = total;
        }
        if (!m_TextureSwapped && piece) {
            SetTextureName(piece->GetWatchedGem(m_WreckAngelConnection != 0, true));
            m_TextureSwapped = true;
        }
        if (half > 0.0f)
            alpha = (m_FadeTime - half) / half;
    }
    SetAlpha(alpha);
}

void CWreckAngelNotifier::SetMatched(bool matched)
{
    if (matched != m_Matched)
        FireActionList(matched ? "OnMatchGained" : "OnMatchLost");
    m_Matched = matched;
}

// ---- minigame ----

bool CWreckAngelMinigame::DeclareClass(CClassDeclaration<CWreckAngelMinigame>& c)
{
    using C = CWreckAngelMinigame;
    c.Field<&C::m_Notifier1a>("WreckAngelNotifier1a");
    c.Field<&C::m_Notifier1b>("WreckAngelNotifier1b");
    c.Field<&C::m_Notifier2a>("WreckAngelNotifier2a");
    c.Field<&C::m_Notifier2b>("WreckAngelNotifier2b");
    c.Field<&C::m_Notifier3a>("WreckAngelNotifier3a");
    c.Field<&C::m_Notifier3b>("WreckAngelNotifier3b");
    c.Field<&C::m_Notifier4a>("WreckAngelNotifier4a");
    c.Field<&C::m_Notifier4b>("WreckAngelNotifier4b");
    c.Field<&C::m_Notifier5a>("WreckAngelNotifier5a");
    c.Field<&C::m_Notifier5b>("WreckAngelNotifier5b");
    c.Field<&C::m_Notifier6a>("WreckAngelNotifier6a");
    c.Field<&C::m_Notifier6b>("WreckAngelNotifier6b");
    return true;
}

const reference_ptr<CWreckAngelNotifier>& CWreckAngelMinigame::Notifier(int connection, int side) const
{
    const reference_ptr<CWreckAngelNotifier>* notifiers[kConnectionCount * 2] = {
        &m_Notifier1a, &m_Notifier1b, &m_Notifier2a, &m_Notifier2b, &m_Notifier3a, &m_Notifier3b,
        &m_Notifier4a, &m_Notifier4b, &m_Notifier5a, &m_Notifier5b, &m_Notifier6a, &m_Notifier6b,
    };
    return *notifiers[connection * 2 + side];
}

void CWreckAngelMinigame::CollectAngelObjects()
{
    m_AngelObjects.clear();
    CollectDescendants(m_AngelObjects);
}

void CWreckAngelMinigame::InitMinigame()
{
    CBaseMinigame::OnLoad();
    CollectAngelObjects();
}

void CWreckAngelMinigame::RefreshNotifiers()
{
    for (int connection = 0; connection < kConnectionCount; ++connection)
        for (int side = 0; side < 2; ++side)
            if (std::shared_ptr<CWreckAngelNotifier> notifier = Notifier(connection, side).Get())
                notifier->RefreshGemTexture();
}

void CWreckAngelMinigame::RefreshAndEvaluate()
{
    RefreshNotifiers();
    EvaluateMatches();
}

void CWreckAngelMinigame::EvaluateMatches()
{
    std::shared_ptr<CWreckAngelNotifier> notifiers[kConnectionCount][2];
    for (int connection = 0; connection < kConnectionCount; ++connection)
        for (int side = 0; side < 2; ++side)
            if (!(notifiers[connection][side] = Notifier(connection, side).Get()))
                return;
    for (const std::shared_ptr<CWreckAngelObject>& piece : m_AngelObjects)
        if (piece->IsTurning())
            return;
    // The events may end the minigame's map; it stays until the evaluation is done.
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    const auto matches = [](const std::shared_ptr<CWreckAngelNotifier>* pair) {
        return pair[1]->GetTextureName() == pair[0]->GetTextureName();
    };
    for (auto& pair : notifiers) {
        const bool matched = matches(pair);
        pair[0]->SetMatched(matched);
        pair[1]->SetMatched(matched);
    }
    // Judged again: the match events may have changed a picture.
    if (std::all_of(std::begin(notifiers), std::end(notifiers), matches))
        FinishMinigame();
}

bool CWreckAngelMinigame::AllConnectionsMatch() const
{
    for (const std::shared_ptr<CWreckAngelObject>& piece : m_AngelObjects)
        if (piece->IsTurning())
            return false;
    for (int connection = 0; connection < kConnectionCount; ++connection) {
        std::shared_ptr<CWreckAngelNotifier> a = Notifier(connection, 0).Get();
        std::shared_ptr<CWreckAngelNotifier> b = Notifier(connection, 1).Get();
        if (!a || !b || a->GetTextureName() != b->GetTextureName())
            return false;
    }
    return true;
}

void CWreckAngelMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // A turn the skip ended first may have matched the board already: it is
    // won as it stands, as a turn ended before the skip would win it.
    if (AllConnectionsMatch()) {
        FinishMinigame();
        return;
    }
    // A copy: the match events of each reset may change the list.
    const std::vector<std::shared_ptr<CWreckAngelObject>> pieces = m_AngelObjects;
    for (const std::shared_ptr<CWreckAngelObject>& piece : pieces)
        piece->UpdateLinkedState();
    RefreshNotifiers();
    FinishMinigame();
}

} // namespace Kelvo
