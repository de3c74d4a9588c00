#include "minigames/library/collection_a/MemoMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/framework/SoundFileFilter.h"
#include "scenario/Object2DSinFlight.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"
#include "widgets/WidgetImage.h"

#include <cstdio>

namespace Kelvo {

namespace {

constexpr float kFlightAmplitude = 100.0f;

std::string TypeTag(size_t type)
{
    char text[32];
    std::snprintf(text, sizeof(text), "Type %zu", type);
    return text;
}

std::shared_ptr<CScenario> FindChildScenario(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    for (int i = 0; object && i < object->GetChildCount(); ++i) {
        auto scenario = std::dynamic_pointer_cast<CScenario>(object->GetChild(i));
        if (scenario && scenario->GetName() == name)
            return scenario;
    }
    return nullptr;
}

} // namespace

KELVO_REGISTER_CLASS(CMemoMinigame, 0)

bool CMemoMinigame::DeclareClass(CClassDeclaration<CMemoMinigame>& c)
{
    using C = CMemoMinigame;
    c.Field<&C::m_ObjectsRoot>("Objects Root");
    c.Field<&C::m_PieceTemplate>("Piece Template");
    c.Field<&C::m_Textures>("Textures").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_SelectSound>("Select Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_ProperSelectSound>("Proper Select Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_WrongSelectSound>("Wrong Select Sound").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_CollectEffect>("Collect Effect").EditAs(FIELD_FLAG_FILE_NAME).FileFilter("Effect (*.kelvoeffect)");
    c.Field<&C::m_FlightDestination>("Flight Destination Object");
    c.Field<&C::m_Pairs>("Pairs").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Selected1>("Selected 1").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Selected2>("Selected 2").Flags(FIELD_FLAG_MARKED);
    c.Function("ObjectSelected", &C::ObjectSelected);
    c.Function("CheckSelected", &C::CheckSelected);
    c.Function("DoCollectEffect", &C::DoCollectEffect);
    c.EventField("OnPairCollected").Category("Logic");
    c.Trigger("OnPairCollected");
    return true;
}

bool CMemoMinigame::IsChildScenarioPlaying(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    std::shared_ptr<CScenario> scenario = FindChildScenario(object, name);
    return scenario && scenario->IsPlaying();
}

std::shared_ptr<CScenario> CMemoMinigame::PlayChildScenario(const std::shared_ptr<CHierarchyObject>& object,
                                                            const std::string& name, bool backward)
{
    std::shared_ptr<CScenario> scenario = FindChildScenario(object, name);
    if (!scenario)
        return nullptr;
    scenario->Stop();
    if (backward)
        scenario->PlayBackward();
    else
        scenario->PlayForward();
    return scenario;
}

void CMemoMinigame::OnMinigameStart()
{
    // A board left with pairs to collect is taken up again: a new deal would
    // bring collected pairs back and take the pieces' own pictures for
    // placeholders.
    if (m_Pairs > 0)
        return;
    std::shared_ptr<CHierarchyObject> root = m_ObjectsRoot.Get();
    std::shared_ptr<CWidget> pieceTemplate = m_PieceTemplate.Get();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!root || !pieceTemplate || m_Textures.empty() || !map)
        return;
    std::vector<std::shared_ptr<CWidget>> collected;
    CollectWidgets(collected, root);
    if (!collected.empty() && collected.front() == root)
        collected.erase(collected.begin());
    std::vector<std::shared_ptr<CWidget>> shuffled;
    while (!collected.empty()) {
        const size_t index = static_cast<size_t>(NextRandom()) % collected.size();
        shuffled.push_back(collected[index]);
        collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(index));
    }
    m_Pairs = static_cast<int32_t>(shuffled.size() / 2);
    std::shared_ptr<CRttiClass> self = GetSelf();
    size_t type = 0;
    for (size_t k = 0; k < 2 * static_cast<size_t>(m_Pairs); ++k) {
        if (k % 2 == 0)
            type = (k / 2) % m_Textures.size();
        const std::shared_ptr<CWidget>& placeholder = shuffled[k];
        const vec2 position = placeholder->GetPosition();
        const float rotation = placeholder->GetRotation();
        const std::string name = placeholder->GetName();
        map->RemoveObject(placeholder);
        auto piece = std::dynamic_pointer_cast<CWidget>(map->CloneObject(pieceTemplate, root, nullptr));
        if (!piece)
            continue;
        piece->SetName(name);
        piece->SetRotation(rotation);
        piece->SetPosition(position);
        piece->ConnectTrigger("OnClick", self, "ObjectSelected");
        piece->SetNoInput(false);
        if (auto gfx = std::dynamic_pointer_cast<CPanel>(piece->FindChild("GFX")))
            gfx->SetTextureName(m_Textures[type]);
        piece->SetTag(TypeTag(type));
    }
}

void CMemoMinigame::ObjectSelected(const SEventCallInfo& call)
{
    if (!IsActive() || (m_Selected1.Get() && m_Selected2.Get()))
        return;
    auto piece = std::dynamic_pointer_cast<CWidget>(call.m_Sender);
    if (!piece || piece->IsTagEmpty() || piece == m_Selected1.Get() || IsChildScenarioPlaying(piece, "Select"))
        return;
    if (!m_SelectSound.empty())
        PlaySoundByName(m_SelectSound);
    if (m_Selected1.Get()) {
        m_Selected2 = reference_ptr<CWidget>(piece);
        if (std::shared_ptr<CScenario> scenario = PlayChildScenario(piece, "Select", false)) {
            scenario->RemoveTrigger("OnEnd");
            scenario->ConnectTrigger("OnEnd", GetSelf(), "CheckSelected");
        } else {
            CheckSelected();
        }
        return;
    }
    m_Selected1 = reference_ptr<CWidget>(piece);
    // A connection left from an earlier selection must not fire.
    if (std::shared_ptr<CScenario> scenario = PlayChildScenario(piece, "Select", false))
        scenario->RemoveTrigger("OnEnd");
}

void CMemoMinigame::CheckSelected()
{
    std::shared_ptr<CWidget> first = m_Selected1.Get();
    std::shared_ptr<CWidget> second = m_Selected2.Get();
    if (!first || !second)
        return;
    if (first->GetTag() == second->GetTag()) {
        first->SetTag("");
        second->SetTag("");
        for (const std::shared_ptr<CWidget>& piece : {first, second})
            if (std::shared_ptr<CScenario> scenario = PlayChildScenario(piece, "End", false)) {
                scenario->RemoveTrigger("OnEnd");
                scenario->ConnectTriggerOnce("OnEnd", GetSelf(), "DoCollectEffect");
            }
        --m_Pairs;
        if (!m_ProperSelectSound.empty())
            PlaySoundByName(m_ProperSelectSound);
        FireTrigger("OnPairCollected");
        FireActionList("OnPairCollected");
        if (m_Pairs < 1)
            FinishMinigame();
    } else {
        for (const std::shared_ptr<CWidget>& piece : {first, second})
            ClosePiece(piece, false);
        if (!m_WrongSelectSound.empty())
            PlaySoundByName(m_WrongSelectSound);
    }
    m_Selected1 = reference_ptr<CWidget>();
    m_Selected2 = reference_ptr<CWidget>();
}

void CMemoMinigame::ClosePiece(const std::shared_ptr<CWidget>& piece, bool atOnce)
{
    std::shared_ptr<CScenario> scenario = PlayChildScenario(piece, "Select", true);
    if (!scenario)
        return;
    scenario->RemoveTrigger("OnEnd");
    if (atOnce)
        scenario->FinishAnimations();
}

void CMemoMinigame::DoCollectEffect(const SEventCallInfo& call)
{
    auto scenario = std::dynamic_pointer_cast<CScenario>(call.m_Sender);
    auto piece = scenario ? std::dynamic_pointer_cast<CHierarchyObject2D>(scenario->GetParent()) : nullptr;
    std::shared_ptr<CHierarchyObject2D> effect = m_CollectEffect.Get();
    std::shared_ptr<CHierarchyObject2D> destination = m_FlightDestination.Get();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!piece || !effect || !destination || !map)
        return;
    auto copy = std::dynamic_pointer_cast<CHierarchyObject2D>(map->CloneObject(effect, GetSelf(), nullptr));
    if (!copy)
        return;
    copy->StartFlight(piece->GetGlobalPosition(), destination->GetGlobalPosition(), kEffectFlightTime, true, 0,
                      std::make_shared<CObject2DSinFlight>(kFlightAmplitude, 1));
    m_FlyingEffects.emplace_back(kEffectLifetime, copy);
}

void CMemoMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    for (size_t i = 0; i < m_FlyingEffects.size();) {
        m_FlyingEffects[i].first -= seconds;
        if (m_FlyingEffects[i].first > 0.0f) {
            ++i;
            continue;
        }
        std::shared_ptr<CHierarchyObject2D> copy = m_FlyingEffects[i].second.lock();
        m_FlyingEffects.erase(m_FlyingEffects.begin() + static_cast<std::ptrdiff_t>(i));
        if (map && copy)
            map->RemoveObject(copy);
    }
}

void CMemoMinigame::RemoveFlyingEffects()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::vector<std::pair<float, std::weak_ptr<CHierarchyObject2D>>> effects;
    effects.swap(m_FlyingEffects);
    for (const auto& entry : effects)
        if (std::shared_ptr<CHierarchyObject2D> copy = entry.second.lock(); copy && map)
            map->RemoveObject(copy);
}

void CMemoMinigame::OnHierarchyDeactivated()
{
    // An open piece stays open: the player finds the board as it was left,
    // and the next click still pairs with it. The second piece's opening was
    // ended by the leave's settle, and its check made with it.
    // The copies' timer lives only at run time: left in the map they would
    // be saved with it and stay for good.
    RemoveFlyingEffects();
    CBaseMinigame::OnHierarchyDeactivated();
}

} // namespace Kelvo
