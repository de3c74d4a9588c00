#include "minigames/library/collection_a/SwapNeighboursMinigame.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/library/collection_a/DebugOutline.h"

#include <cmath>

namespace Kelvo {

namespace {

constexpr const char* kSelectedEffectName = "SelectedElementEffect";
constexpr const char* kSwapEffectFilter = "Effect (*.kelvoeffect)";

} // namespace

KELVO_REGISTER_CLASS(CSwapNeighboursMGElement, 0)

bool CSwapNeighboursMGElement::DeclareClass(CClassDeclaration<CSwapNeighboursMGElement>& c)
{
    using C = CSwapNeighboursMGElement;
    c.Field<&C::m_ShowNeighbourhoodArea>("Show Neighbourhood Area");
    c.Field<&C::m_CorrectLocation>("Correct location").Flags(FIELD_FLAG_MARKED);
    return true;
}

void CSwapNeighboursMGElement::PrepareRender()
{
    CPanel::PrepareRender();
    std::shared_ptr<CSwapNeighboursMinigame> minigame = GetMinigame();
    if (!minigame || !m_ShowNeighbourhoodArea)
        return;
    const float factor = minigame->GetNeighbourhoodFactor();
    const float a = factor * minigame->GetElementSize().x * 0.5f;
    const float b = factor * minigame->GetElementSize().y * 0.5f;
    DrawLocalPolygon(*this, {{-a, -b}, {a, -b}, {a, b}, {-a, b}}, color(0.0f, 1.0f, 0.0f, 1.0f));
}

KELVO_REGISTER_CLASS(CSwapNeighboursMinigame, 0)

bool CSwapNeighboursMinigame::DeclareClass(CClassDeclaration<CSwapNeighboursMinigame>& c)
{
    using C = CSwapNeighboursMinigame;
    c.Field<&C::m_MoveSpeed>("Move Speed");
    c.Field<&C::m_BoardColumns>("Board Columns");
    c.Field<&C::m_BoardRows>("Board Rows");
    c.Field<&C::m_ElementSize>("Element Size");
    c.Field<&C::m_ShuffleSteps>("Number of shuffle steps");
    c.Field<&C::m_SelectedEffect>("Selected Element Particle Effect").FileFilter(kSwapEffectFilter);
    c.Field<&C::m_NeighbourEffect>("Neighbour Particle Effect").FileFilter(kSwapEffectFilter);
    c.Field<&C::m_SelectSound>("Select Sound");
    c.Field<&C::m_SwapSound>("Swap Sound");
    return true;
}

bool CSwapNeighboursMinigame::AreNeighbours(const std::shared_ptr<CSwapNeighboursMGElement>& a,
                                            const std::shared_ptr<CSwapNeighboursMGElement>& b) const
{
    if (!a || !b || a == b || a->Motion().moving || b->Motion().moving)
        return false;
    const float dx = std::fabs(a->Motion().home.x - b->Motion().home.x);
    const float dy = std::fabs(a->Motion().home.y - b->Motion().home.y);
    const float w = m_ElementSize.x * m_NeighbourhoodFactor;
    const float h = m_ElementSize.y * m_NeighbourhoodFactor;
    return dx <= w && dy <= h && std::sqrt(dx * dx + dy * dy) < std::sqrt(w * w + h * h);
}

bool CSwapNeighboursMinigame::TrySwap(const std::shared_ptr<CSwapNeighboursMGElement>& a,
                                      const std::shared_ptr<CSwapNeighboursMGElement>& b)
{
    if (!AreNeighbours(a, b))
        return false;
    StartTileSlides(*a, a->Motion(), *b, b->Motion(), m_MoveSpeed);
    if (!m_SwapSound.empty())
        PlaySoundByName(m_SwapSound);
    return true;
}

std::shared_ptr<CSwapNeighboursMGElement> CSwapNeighboursMinigame::FindElementAt(float x, float y) const
{
    return FindTileByHome(m_Tiles, vec2(x, y), true);
}

void CSwapNeighboursMinigame::ShowChosenEffects(const std::shared_ptr<CSwapNeighboursMGElement>& tile)
{
    ShowPartnerEffects(tile);
    if (tile)
        RestartNamedEffects(tile, kSelectedEffectName, SSwapTileMotion::kRestLayer);
}

void CSwapNeighboursMinigame::StopTileEffects()
{
    for (const std::shared_ptr<CSwapNeighboursMGElement>& tile : m_Tiles)
        if (tile)
            StopNamedEffects(tile, kSelectedEffectName);
    StopPartnerEffects();
}

bool CSwapNeighboursMinigame::AreAllInPlace() const
{
    for (const std::shared_ptr<CSwapNeighboursMGElement>& tile : m_Tiles)
        if (tile && !(tile->Motion().home == tile->GetCorrectLocation()))
            return false;
    return true;
}

void CSwapNeighboursMinigame::ShuffleElements()
{
    ShuffleTiles(*this, m_Tiles, m_ShuffleSteps > 1 ? m_ShuffleSteps - 1 : 0);
}

void CSwapNeighboursMinigame::UpdateBoard()
{
    std::vector<std::shared_ptr<CPanel>> panels = AsPanels(m_Tiles);
    std::shared_ptr<CSwapNeighboursMinigame> self = SelfAs<CSwapNeighboursMinigame>();
    CSwapBoardBuilder(*this, "CSwapNeighboursMGElement", "SwapNeighboursElement_")
        .Rebuild(panels, m_BuiltRows, m_BuiltColumns, m_BoardRows, m_BoardColumns, m_ElementSize,
                 [&](const std::shared_ptr<CPanel>& panel) {
                     if (auto tile = std::dynamic_pointer_cast<CSwapNeighboursMGElement>(panel))
                         tile->Init(self);
                 });
    m_Tiles = AsTiles<CSwapNeighboursMGElement>(panels);
}

void CSwapNeighboursMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (IsField<&CSwapNeighboursMinigame::m_BoardColumns>(field) || IsField<&CSwapNeighboursMinigame::m_BoardRows>(field))
        UpdateBoard();
    else if (IsField<&CSwapNeighboursMinigame::m_ElementSize>(field))
        RelayoutTiles(AsPanels(m_Tiles), m_ElementSize);
}

void CSwapNeighboursMinigame::InitMinigame()
{
    m_Tiles = FindSubtreeObjectsOfType<CSwapNeighboursMGElement>(GetSelf());
    std::shared_ptr<CSwapNeighboursMinigame> self = SelfAs<CSwapNeighboursMinigame>();
    for (const std::shared_ptr<CSwapNeighboursMGElement>& tile : m_Tiles)
        tile->Init(self);
    m_BuiltRows = m_BoardRows;
    m_BuiltColumns = m_BoardColumns;
}

void CSwapNeighboursMinigame::OnMinigameStart()
{
    // The goal, the effect copies and the shuffle belong to the first start:
    // the room's start action runs again on every entering and after a load,
    // and the stored tiles already hold all three.
    if (!IsFirstTimeStarted())
        return;
    std::shared_ptr<CParticleEffect2D> neighbourEffect = m_NeighbourEffect.Get();
    std::shared_ptr<CParticleEffect2D> selectedEffect = m_SelectedEffect.Get();
    for (const std::shared_ptr<CSwapNeighboursMGElement>& tile : m_Tiles) {
        if (neighbourEffect)
            CopyEffectInto(tile, neighbourEffect, kPartnerEffectName);
        if (selectedEffect)
            CopyEffectInto(tile, selectedEffect, kSelectedEffectName);
        tile->SetCorrectLocation(tile->GetPosition());
    }
    ShuffleElements();
}

} // namespace Kelvo
