#include "minigames/library/collection_a/SwapSimilarMinigame.h"

#include "core/base/Log.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "effects/particles/ParticleEffect2D.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/library/collection_a/DebugOutline.h"

#include <cmath>

namespace Kelvo {

namespace {

constexpr float kFeatureInset = 5.0f;
constexpr size_t kDrawnFeatures = 4;

} // namespace

KELVO_REGISTER_CLASS(CSwapSimilarMGElement, 0)

bool CSwapSimilarMGElement::DeclareClass(CClassDeclaration<CSwapSimilarMGElement>& c)
{
    using C = CSwapSimilarMGElement;
    c.Field<&C::m_Features>("Features");
    c.Field<&C::m_ShowNeighbourDistance>("Show Neighbour Distance");
    c.Field<&C::m_CorrectLocation>("Correct location").Flags(FIELD_FLAG_MARKED);
    return true;
}

CSwapSimilarMGElement::CSwapSimilarMGElement()
{
    m_Motion.speed = 200.0f;
}

void CSwapSimilarMGElement::PrepareRender()
{
    CPanel::PrepareRender();
    IGfxRenderer* renderer = EditorOverlayRenderer(*this);
    if (!renderer)
        return;
    const float w = GetWidth();
    const float h = GetHeight();
    const vec2 corners[kDrawnFeatures] = {{kFeatureInset, kFeatureInset},
                                          {w - kFeatureInset, kFeatureInset},
                                          {kFeatureInset, h - kFeatureInset},
                                          {w - kFeatureInset, h - kFeatureInset}};
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < m_Features.size() && i < kDrawnFeatures; ++i)
        renderer->DrawDebugTextCentered(LocalToGlobal(corners[i], false), std::to_string(m_Features[i]), red);
    if (m_ShowNeighbourDistance)
        DrawLocalEllipse(*this, w, h, color(0.0f, 1.0f, 0.0f, 1.0f), false);
}

void CSwapSimilarMGElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsField<&CSwapSimilarMGElement::m_Features>(field))
        return;
    if (std::shared_ptr<CSwapSimilarMinigame> minigame = GetMinigame())
        FitFeatures(minigame->GetElementFeatures());
}

KELVO_REGISTER_CLASS(CSwapSimilarMinigame, 0)

bool CSwapSimilarMinigame::DeclareClass(CClassDeclaration<CSwapSimilarMinigame>& c)
{
    using C = CSwapSimilarMinigame;
    c.Field<&C::m_ElementFeatures>("Element features");
    c.Field<&C::m_TileSize>("Element Tile Size");
    c.Field<&C::m_BoardColumns>("Board Columns");
    c.Field<&C::m_BoardRows>("Board Rows");
    c.Field<&C::m_MaxNeighbourDistance>("Max Dist to Neighbour");
    c.Field<&C::m_ShuffleSteps>("Shuffle steps");
    c.Field<&C::m_AnimateMove>("Animate Move");
    c.Field<&C::m_MoveSpeed>("Move Speed");
    c.Field<&C::m_SimilarEffect>("Is Similar FX").FileFilter("Effect (*.kelvoeffect)");
    c.Field<&C::m_SelectSound>("Select Sound");
    c.Field<&C::m_SwapSound>("Swap Sound");
    return true;
}

float CSwapSimilarMinigame::GetTileDistance(float x1, float y1, float x2, float y2) const
{
    const float w = m_TileSize.x;
    const float h = m_TileSize.y;
    if (w < 1.0f || h < 1.0f)
        return 10000.0f;
    const float dx = (x2 - x1) / w;
    const float dy = (y2 - y1) / h;
    return std::sqrt(dx * dx + dy * dy);
}

bool CSwapSimilarMinigame::AreSimilarNeighbours(const std::shared_ptr<CSwapSimilarMGElement>& a,
                                                const std::shared_ptr<CSwapSimilarMGElement>& b) const
{
    if (!a || !b || a == b || a->Motion().moving || b->Motion().moving)
        return false;
    const vec2 ha = a->Motion().home;
    const vec2 hb = b->Motion().home;
    if (!(GetTileDistance(ha.x, ha.y, hb.x, hb.y) <= m_MaxNeighbourDistance))
        return false;
    const std::vector<int32_t>& fa = a->GetFeatures();
    const std::vector<int32_t>& fb = b->GetFeatures();
    const uint32_t count = GetElementFeatures();
    for (size_t i = 0; i < count; ++i) {
        // A missing entry counts as -1.
        const int32_t va = i < fa.size() ? fa[i] : -1;
        const int32_t vb = i < fb.size() ? fb[i] : -1;
        if (va == vb)
            return true;
    }
    return false;
}

bool CSwapSimilarMinigame::TrySwap(const std::shared_ptr<CSwapSimilarMGElement>& a,
                                   const std::shared_ptr<CSwapSimilarMGElement>& b)
{
    if (!AreSimilarNeighbours(a, b))
        return false;
    if (m_AnimateMove) {
        StartTileSlides(*a, a->Motion(), *b, b->Motion(), m_MoveSpeed);
    } else {
        ExchangeTilesAtOnce(*a, a->Motion(), *b, b->Motion());
        OnTileArrived();
    }
    if (!m_SwapSound.empty())
        PlaySoundByName(m_SwapSound);
    return true;
}

std::shared_ptr<CSwapSimilarMGElement> CSwapSimilarMinigame::FindElementAt(float x, float y) const
{
    return FindTileByHome(m_Tiles, vec2(x, y), false);
}

bool CSwapSimilarMinigame::AreAllInPlace() const
{
    for (const std::shared_ptr<CSwapSimilarMGElement>& tile : m_Tiles)
        if (tile && !(tile->GetPosition() == tile->GetCorrectLocation()))
            return false;
    return true;
}

void CSwapSimilarMinigame::ShuffleElements()
{
    ShuffleTiles(*this, m_Tiles, m_ShuffleSteps);
}

uint32_t CSwapSimilarMinigame::HoldElementFeatures()
{
    if (m_ElementFeatures > kMaxElementFeatures) {
        Log("%s: %u element features are more than the %u a tile holds; %u are used", GetName().c_str(),
            m_ElementFeatures, kMaxElementFeatures, kMaxElementFeatures);
        m_ElementFeatures = kMaxElementFeatures;
    }
    return m_ElementFeatures;
}

void CSwapSimilarMinigame::UpdateBoard()
{
    const uint32_t features = HoldElementFeatures();
    std::vector<std::shared_ptr<CPanel>> panels = AsPanels(m_Tiles);
    std::shared_ptr<CSwapSimilarMinigame> self = SelfAs<CSwapSimilarMinigame>();
    CSwapBoardBuilder(*this, "CSwapSimilarMGElement", "SwapSimilarElement_")
        .Rebuild(panels, m_BuiltRows, m_BuiltColumns, m_BoardRows, m_BoardColumns, m_TileSize,
                 [&](const std::shared_ptr<CPanel>& panel) {
                     if (auto tile = std::dynamic_pointer_cast<CSwapSimilarMGElement>(panel)) {
                         tile->FitFeatures(features);
                         tile->Init(self);
                     }
                 });
    m_Tiles = AsTiles<CSwapSimilarMGElement>(panels);
}

void CSwapSimilarMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (IsField<&CSwapSimilarMinigame::m_ElementFeatures>(field)) {
        const uint32_t features = HoldElementFeatures();
        for (const std::shared_ptr<CSwapSimilarMGElement>& tile : m_Tiles)
            if (tile)
                tile->FitFeatures(features);
    } else if (IsField<&CSwapSimilarMinigame::m_BoardColumns>(field) ||
               IsField<&CSwapSimilarMinigame::m_BoardRows>(field)) {
        UpdateBoard();
    } else if (IsField<&CSwapSimilarMinigame::m_TileSize>(field)) {
        RelayoutTiles(AsPanels(m_Tiles), m_TileSize);
    }
}

void CSwapSimilarMinigame::InitMinigame()
{
    m_Tiles = FindSubtreeObjectsOfType<CSwapSimilarMGElement>(GetSelf());
    std::shared_ptr<CSwapSimilarMinigame> self = SelfAs<CSwapSimilarMinigame>();
    const uint32_t features = HoldElementFeatures();
    for (const std::shared_ptr<CSwapSimilarMGElement>& tile : m_Tiles) {
        tile->Init(self);
        tile->FitFeatures(features);
    }
    m_BuiltColumns = m_BoardColumns;
    m_BuiltRows = m_BoardRows;
}

void CSwapSimilarMinigame::OnMinigameStart()
{
    // The goal, the effect copies and the shuffle belong to the first start:
    // the room's start action runs again on every entering and after a load,
    // and the stored tiles already hold all three.
    if (!IsFirstTimeStarted())
        return;
    std::shared_ptr<CParticleEffect2D> effect = m_SimilarEffect.Get();
    for (const std::shared_ptr<CSwapSimilarMGElement>& tile : m_Tiles) {
        if (effect)
            CopyEffectInto(tile, effect, kPartnerEffectName);
        // Recorded with or without the effect: the win needs them.
        tile->SetCorrectLocation(tile->GetPosition());
    }
    ShuffleElements();
}

} // namespace Kelvo
