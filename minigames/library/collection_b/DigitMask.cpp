#include "minigames/library/collection_b/DigitMask.h"

#include "core/base/MatrixMath.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDigitMask, 0)

bool CDigitMask::DeclareClass(CClassDeclaration<CDigitMask>& c)
{
    using C = CDigitMask;
    c.Field<&C::m_AlphaBlendMode>("Alpha Blend Mode")
        .Flags(FIELD_FLAG_EDITOR_HINT)
        .Describe("The texture will blend with the background using the selected method.");
    c.Field<&C::m_AnimTime>("Anim time");
    c.Field<&C::m_RowsCount>("Rows count");
    c.Field<&C::m_ColumnsCount>("Columns count");
    c.Field<&C::m_TextureName>("Texture Name");
    c.Function("StartAnimation", &C::StartAnimation);
    return true;
}

std::shared_ptr<IGfxImage2D> CDigitMask::GetCell(uint32_t row, uint32_t column) const
{
    const size_t index = static_cast<size_t>(row) * m_ColumnsCount + column;
    return index < m_Cells.size() ? m_Cells[index] : nullptr;
}

void CDigitMask::SetupCell(const std::shared_ptr<IGfxImage2D>& cell, float width, float height, uint32_t row,
                           uint32_t column)
{
    const auto rows = static_cast<float>(m_RowsCount);
    const auto columns = static_cast<float>(m_ColumnsCount);
    const auto r = static_cast<float>(row);
    const auto c = static_cast<float>(column);
    cell->SetBlendMode(m_AlphaBlendMode);
    cell->SetScale(width, height);
    cell->SetImage(m_TextureName);
    cell->SetVisible(IsVisibleInTree());
    cell->SetTexRect(c / columns, r / rows, (c + 1.0f) / columns, (r + 1.0f) / rows);
    cell->SetTransform(MatrixTranslation(vec3(c * width, r * height, 0.0f)));
}

void CDigitMask::ClampCounts()
{
    m_RowsCount = std::clamp(m_RowsCount, 1u, kMaxCount);
    m_ColumnsCount = std::clamp(m_ColumnsCount, 1u, kMaxCount);
}

void CDigitMask::RebuildCells()
{
    // The editor keeps the counts in 1 to 20; a loaded map need not, and
    // 0 would divide by zero, a huge count make billions of drawables.
    ClampCounts();
    const size_t wanted = static_cast<size_t>(m_RowsCount) * m_ColumnsCount;
    if (wanted > m_Cells.size()) {
        for (const auto& cell : m_Cells)
            RemoveGfxObject(cell);
        m_Cells.clear();
    }
    const float width = GetWidth() / static_cast<float>(m_ColumnsCount);
    const float height = GetHeight() / static_cast<float>(m_RowsCount);
    for (uint32_t r = 0; r < m_RowsCount; ++r) {
        for (uint32_t c = 0; c < m_ColumnsCount; ++c) {
            const size_t index = static_cast<size_t>(r) * m_ColumnsCount + c;
            if (index >= m_Cells.size()) {
                std::shared_ptr<IGfxImage2D> made = CreateImage2D();
                // Without a renderer there is nothing to draw with.
                if (!made)
                    return;
                m_Cells.push_back(made);
            }
            SetupCell(m_Cells[index], width, height, r, c);
        }
    }
}

void CDigitMask::UpdateCells()
{
    if (m_AnimTime == 0.0f)
        return;
    const float progress = (m_AnimTime - m_AnimLeft) / m_AnimTime;
    const float threshold = 2.0f * progress * std::max(GetWidth(), GetHeight());
    for (uint32_t r = 0; r < m_RowsCount; ++r) {
        for (uint32_t c = 0; c < m_ColumnsCount; ++c) {
            std::shared_ptr<IGfxImage2D> cell = GetCell(r, c);
            if (!cell)
                continue;
            const float band = static_cast<float>(c) * cell->GetScaleX() + static_cast<float>(r) * cell->GetScaleY();
            cell->SetVisible(band >= threshold);
        }
    }
    if (m_AnimLeft <= 0.0f)
        Hide();
}

void CDigitMask::SetAllCellsVisible(bool visible)
{
    for (const auto& cell : m_Cells)
        if (cell)
            cell->SetVisible(visible);
}

bool CDigitMask::IsBusy(float& key)
{
    if (m_AnimLeft > 0.0f)
        return true;
    return CWidget::IsBusy(key);
}

void CDigitMask::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (m_AnimLeft > 0.0f) {
        m_AnimLeft = 0.0f;
        UpdateCells();
    }
}

void CDigitMask::Update(float seconds)
{
    CWidget::Update(seconds);
    if (m_AnimLeft > 0.0f) {
        m_AnimLeft = std::max(0.0f, m_AnimLeft - seconds);
        UpdateCells();
    }
}

void CDigitMask::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    if (!IsVisibleInTree())
        SetAllCellsVisible(false);
    else if (m_AnimLeft > 0.0f)
        UpdateCells();
    else
        SetAllCellsVisible(true);
}

void CDigitMask::OnLoad()
{
    CWidget::OnLoad();
    RebuildCells();
}

void CDigitMask::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        RebuildCells();
}

void CDigitMask::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CWidget::OnPropertyChanged(field);
    if (!field)
        return;
    if (IsField<&CDigitMask::m_RowsCount>(field) || IsField<&CDigitMask::m_ColumnsCount>(field)) {
        RebuildCells();
    } else if (IsField<&CDigitMask::m_TextureName>(field) || IsField<&CDigitMask::m_AlphaBlendMode>(field) ||
               IsSizeField(field)) {
        RebuildCells();
    }
}

void CDigitMask::Destroy()
{
    m_Cells.clear();
    CWidget::Destroy();
}

} // namespace Kelvo
