// A walk over a board of equal cells: the player steps the marker to one of
// the four neighbouring cells and must reach each destination in turn within
// the shortest number of steps. Steps that run out elsewhere walk the marker
// back by itself to where the attempt began. Each step leaves a footprint.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CWidget;
class IGfxImage2D;
class IGfxRenderer;

// One destination cell of the walk.
class CMapMGDestination : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMapMGDestination, CHierarchyObject)

public:
    vec2 GetCell() const { return vec2(static_cast<float>(m_X), static_cast<float>(m_Y)); }

private:
    int32_t m_X = 0;
    int32_t m_Y = 0;
};

// |trunc(b.y - a.y)| + |trunc(b.x - a.x)|.
int GetCellDistance(const vec2& a, const vec2& b);
// The footprint's angle for a step whose reversed direction is (a, b).
float GetStepAngle(int a, int b);

class CMapMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMapMinigame, CBaseMinigame)

public:
    static constexpr int kFootprintCount = 100;
    // Enough for any walk back to end within one FinishAnimations.
    static constexpr int kMaxFinishSteps = 1000;

    CMapMinigame();
    ~CMapMinigame() override;

    vec2 CellCenter(const vec2& cell) const;
    void CollectDestinations();
    void AdvanceMove(float seconds);
    virtual void ShowMoveTiles(bool show);
    virtual void SetMoveTile(bool show, int column, int row, int index);

    const std::vector<std::weak_ptr<CMapMGDestination>>& GetDestinations() const { return m_Destinations; }
    int32_t GetStepsLeft() const { return m_StepsLeft; }
    int32_t GetDestNum() const { return m_DestNum; }
    vec2 GetCurPos() const { return m_CurPos; }
    bool IsMoving() const { return m_Moving; }
    bool IsReturning() const { return m_Returning; }
    const std::vector<vec2>& GetLastSteps() const { return m_LastSteps; }
    const std::vector<vec2>& GetGoodSteps() const { return m_GoodSteps; }
    const std::vector<float>& GetFootRot() const { return m_FootRot; }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetFootprintImages() const { return m_FootprintImages; }
    const std::array<std::shared_ptr<IGfxImage2D>, 4>& GetMoveTiles() const { return m_MoveTiles; }
    // How many footprints show: one image is always kept back.
    size_t GetShownFootprintCount() const;

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void FinishMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    void ComputeCellSize();
    void PlaceMarker();
    std::shared_ptr<CMapMGDestination> DestinationAt(size_t index) const;
    bool HasBoard() const { return m_FieldsCountX >= 1 && m_FieldsCountY >= 1; }
    void PlaceFootprints();
    // Grid lines, a cross on each destination and one on the start cell.
    void DrawBoardOverlay(IGfxRenderer& renderer);
    // The move tiles and footprints, once in the object's life.
    void MakeImages();

    // Reflected settings.
    int32_t m_FieldsCountX = 10;
    int32_t m_FieldsCountY = 10;
    vec2 m_StartPosition;
    reference_ptr<CWidget> m_PlayerPanel;
    float m_MoveSpeed = 400.0f;
    std::string m_MoveTileTex;
    std::string m_TrailTex;
    int32_t m_TrailAlphaMode = 1;
    int32_t m_MoveAlphaMode = 1;
    // Reflected running state.
    int32_t m_StepsLeft = 0;
    vec2 m_CurPos;
    vec2 m_CurDest;
    std::vector<vec2> m_LastSteps;
    std::vector<vec2> m_GoodSteps;
    bool m_Moving = false;
    bool m_Returning = false;
    int32_t m_DestNum = 0;
    vec2 m_MoveDest;
    vec2 m_LastPos;
    std::vector<float> m_FootRot;
    vec2 m_PlayerPos;

    // Run-time state.
    std::array<std::shared_ptr<IGfxImage2D>, 4> m_MoveTiles;
    // What the walk last asked of each tile: a refresh of the holder's
    // visibility shows every drawable, so each frame sets the tiles again.
    std::array<bool, 4> m_TileShown{};
    std::vector<std::shared_ptr<IGfxImage2D>> m_FootprintImages;
    float m_CellWidth = 1.0f;
    float m_CellHeight = 1.0f;
    int32_t m_TileRenderOrder = 0;
    std::vector<std::weak_ptr<CMapMGDestination>> m_Destinations;
    bool m_ImagesMade = false;
    bool m_SpeedLogged = false;
};

} // namespace Kelvo
