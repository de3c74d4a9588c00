// A cover over part of the screen, drawn as a grid of cells that each show
// their part of one texture. "StartAnimation" wipes the cover away: during
// "Anim time" the cells vanish in diagonal bands from the top-left corner,
// and at the end the widget hides itself.
#pragma once

#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxImage2D;

class CDigitMask : public CWidget
{
    KELVO_DECLARE_CLASS(CDigitMask, CWidget)

public:
    static constexpr uint32_t kMaxCount = 20;

    // Reflected.
    void StartAnimation() { m_AnimLeft = m_AnimTime; }

    // The cell at (row, column); empty past the end of the list.
    std::shared_ptr<IGfxImage2D> GetCell(uint32_t row, uint32_t column) const;
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetCells() const { return m_Cells; }
    float GetAnimLeft() const { return m_AnimLeft; }
    uint32_t GetRowsCount() const { return m_RowsCount; }
    uint32_t GetColumnsCount() const { return m_ColumnsCount; }

    // Makes or refreshes the cells of the grid.
    void RebuildCells();
    // The wipe's step: the cells past the diagonal band stay.
    void UpdateCells();
    void SetAllCellsVisible(bool visible);

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;

private:
    void ClampCounts();
    void SetupCell(const std::shared_ptr<IGfxImage2D>& cell, float width, float height, uint32_t row,
                   uint32_t column);

    // Reflected.
    int32_t m_AlphaBlendMode = 0;
    float m_AnimTime = 1.0f;
    uint32_t m_RowsCount = 10;
    uint32_t m_ColumnsCount = 10;
    std::string m_TextureName;

    // Run-time state.
    float m_AnimLeft = 0.0f;
    std::vector<std::shared_ptr<IGfxImage2D>> m_Cells;
};

} // namespace Kelvo
