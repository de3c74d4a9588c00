#include "minigames/library/snow_dome/SnowdomeMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/Pathpoint.h"
#include "minigames/library/snow_dome/SnowdomeElements.h"

#include <limits>

namespace Kelvo {

KELVO_REGISTER_CLASS(CSnowdomeMinigame, 0)

bool CSnowdomeMinigame::DeclareClass(CClassDeclaration<CSnowdomeMinigame>& c)
{
    using C = CSnowdomeMinigame;
    c.Field<&C::m_SwitchSound>("Switch elements sound");
    return true;
}

CSnowdomeMinigame::CSnowdomeMinigame() = default;

CSnowdomeMinigame::~CSnowdomeMinigame() = default;

namespace {

template <class T>
void AppendWeak(std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<IHierarchy>& map)
{
    for (const std::shared_ptr<T>& object : FindMapObjectsOfType<T>(map))
        list.push_back(object);
}

// The first of the equally nearest living entries; empty for none.
template <class T>
std::shared_ptr<T> Nearest(const std::vector<std::weak_ptr<T>>& list, const std::shared_ptr<CHierarchyObject2D>& object)
{
    if (!object)
        return {};
    const vec2 from = object->GetGlobalPosition();
    std::shared_ptr<T> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : list) {
        std::shared_ptr<T> candidate = entry.lock();
        if (!candidate)
            continue;
        const vec2 d = candidate->GetGlobalPosition() - from;
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// An index below the count from a unit fraction, truncated.
size_t PickIndex(size_t count)
{
    const auto index = static_cast<size_t>(RandomUnit() * static_cast<float>(count));
    return index < count ? index : count - 1;
}

} // namespace

void CSnowdomeMinigame::CollectObjects()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    AppendWeak(m_Elements, map);
    AppendWeak(m_TextureSets, map);
    AppendWeak(m_Pathpoints, map);
}

std::shared_ptr<CPathpoint> CSnowdomeMinigame::FindNearestPathpoint(const std::shared_ptr<CHierarchyObject2D>& object) const
{
    return Nearest(m_Pathpoints, object);
}

std::shared_ptr<CSnowdomeElement> CSnowdomeMinigame::FindNearestElement(
    const std::shared_ptr<CHierarchyObject2D>& object) const
{
    return Nearest(m_Elements, object);
}

void CSnowdomeMinigame::CollectSwapPartners(const std::shared_ptr<CSnowdomeElement>& element,
                                            std::vector<std::shared_ptr<CSnowdomeElement>>& partners) const
{
    std::shared_ptr<CPathpoint> point = FindNearestPathpoint(element);
    if (!point)
        return;
    const unsigned count = point->GetNextPathpointsCount();
    for (unsigned i = 0; i < count; ++i)
        if (std::shared_ptr<CSnowdomeElement> partner = FindNearestElement(point->GetNextPathpoint(static_cast<int>(i))))
            partners.push_back(partner);
}

std::shared_ptr<CSnowdomeTextureSet> CSnowdomeMinigame::FindTextureSet(const std::string& textureName,
                                                                       int32_t partType) const
{
    for (const auto& entry : m_TextureSets)
        if (std::shared_ptr<CSnowdomeTextureSet> set = entry.lock(); set && set->GetTexture(partType) == textureName)
            return set;
    return {};
}

std::string CSnowdomeMinigame::GetSolutionTexture(int32_t partType) const
{
    for (const auto& entry : m_TextureSets)
        if (std::shared_ptr<CSnowdomeTextureSet> set = entry.lock(); set && set->GetSolutionFor() == partType)
            return set->GetTexture(partType);
    return {};
}

void CSnowdomeMinigame::SwapElements(const std::shared_ptr<CSnowdomeElement>& a,
                                     const std::shared_ptr<CSnowdomeElement>& b, bool checkSolution)
{
    if (a && b) {
        std::shared_ptr<CSnowdomeTextureSet> setOfB = FindTextureSet(b->GetTextureName(), b->GetPartType());
        std::shared_ptr<CSnowdomeTextureSet> setOfA = FindTextureSet(a->GetTextureName(), a->GetPartType());
        if (setOfA && setOfB) {
            a->SetTextureName(setOfB->GetTexture(a->GetPartType()));
            b->SetTextureName(setOfA->GetTexture(b->GetPartType()));
        }
    }
    if (checkSolution)
        CheckSolution();
}

void CSnowdomeMinigame::CheckSolution()
{
    for (const auto& entry : m_Elements) {
        std::shared_ptr<CSnowdomeElement> element = entry.lock();
        if (element && !element->IsCorrect())
            return;
    }
    FinishMinigame();
}

void CSnowdomeMinigame::ResetSelectionLooks(const std::shared_ptr<CSnowdomeElement>& selected)
{
    std::vector<std::shared_ptr<CSnowdomeElement>> partners;
    CollectSwapPartners(selected, partners);
    for (const auto& partner : partners)
        partner->ResetLook();
    selected->ResetLook();
}

void CSnowdomeMinigame::SelectElement(const std::shared_ptr<CSnowdomeElement>& element)
{
    if (std::shared_ptr<CSnowdomeElement> selected = m_Selected.lock())
        ResetSelectionLooks(selected);
    if (!element)
        return;
    std::vector<std::shared_ptr<CSnowdomeElement>> partners;
    CollectSwapPartners(element, partners);
    for (const auto& partner : partners)
        partner->SetPartnerLook();
    m_Selected = element;
    element->SetSelectedLook();
}

void CSnowdomeMinigame::DeselectElement()
{
    if (std::shared_ptr<CSnowdomeElement> selected = m_Selected.lock())
        ResetSelectionLooks(selected);
    m_Selected.reset();
}

void CSnowdomeMinigame::SwapWithSelected(const std::shared_ptr<CSnowdomeElement>& element)
{
    std::shared_ptr<CSnowdomeElement> selected = m_Selected.lock();
    if (!selected)
        return;
    ResetSelectionLooks(selected);
    SwapElements(selected, element, true);
    m_Selected.reset();
    if (!m_SwitchSound.empty())
        PlaySoundByName(m_SwitchSound);
}

void CSnowdomeMinigame::Shuffle()
{
    for (int round = 0; round < kShuffleRounds; ++round) {
        if (m_Elements.empty())
            return;
        std::shared_ptr<CSnowdomeElement> element = m_Elements[PickIndex(m_Elements.size())].lock();
        if (!element)
            continue;
        std::vector<std::shared_ptr<CSnowdomeElement>> partners;
        CollectSwapPartners(element, partners);
        if (!partners.empty())
            SwapElements(element, partners[PickIndex(partners.size())], false);
    }
}

void CSnowdomeMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
}

void CSnowdomeMinigame::InitMinigame()
{
    CollectObjects();
    if (IsFirstTimeInitialized())
        Shuffle();
    for (const auto& entry : m_Elements)
        if (std::shared_ptr<CSnowdomeElement> element = entry.lock(); element && element->TakeSelectedAtLoad())
            SelectElement(element);
}

void CSnowdomeMinigame::PerformSkip()
{
    for (const auto& entry : m_Elements)
        if (std::shared_ptr<CSnowdomeElement> element = entry.lock())
            element->ShowSolution();
    FinishMinigame();
}

} // namespace Kelvo
