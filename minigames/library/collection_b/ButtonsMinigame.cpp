#include "minigames/library/collection_b/ButtonsMinigame.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/framework/GridLookup.h"
#include "widgets/ToggleButton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CButtonsMinigame, 0)

namespace {

// Appends the value unless an entry lies within the tolerance of it.
void AddDistinct(std::vector<float>& values, float value, float tolerance)
{
    if (std::none_of(values.begin(), values.end(), [&](float v) { return std::fabs(v - value) < tolerance; }))
        values.push_back(value);
}

float SmallestGap(const std::vector<float>& sorted)
{
    float gap = FLT_MAX;
    for (size_t i = 0; i + 1 < sorted.size(); ++i)
        gap = std::min(gap, sorted[i + 1] - sorted[i]);
    return gap;
}

// One value in each gap wider than the limit, one gap step after its start:
// a row or column without any button still gets its place.
void FillGaps(std::vector<float>& sorted, float limit)
{
    const float step = SmallestGap(sorted);
    const size_t pairs = sorted.empty() ? 0 : sorted.size() - 1;
    for (size_t i = 0; i < pairs; ++i)
        if (sorted[i + 1] - sorted[i] > limit)
            sorted.push_back(sorted[i] + step);
    std::sort(sorted.begin(), sorted.end());
}

// The first entry within the tolerance; -1 when none is.
int IndexNear(const std::vector<float>& values, float value, float tolerance)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (std::fabs(values[i] - value) < tolerance)
            return static_cast<int>(i);
    return -1;
}

} // namespace

bool CButtonsMinigame::DeclareClass(CClassDeclaration<CButtonsMinigame>& c)
{
    using C = CButtonsMinigame;
    c.Field<&C::m_ResetState>("Reset state").Flags(FIELD_FLAG_MARKED);
    c.Function("ButtonToggled", &C::ButtonToggled);
    return true;
}

template <class Step>
void CButtonsMinigame::ForEachButton(Step step) const
{
    for (const auto& row : m_Buttons)
        for (const auto& button : row)
            if (button)
                step(*button);
}

void CButtonsMinigame::BuildButtonGrid(const std::string& className, float tolerance)
{
    m_Buttons.clear();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
    std::shared_ptr<IHierarchyObjectCollection> found = type ? CollectObjects(type) : nullptr;
    std::vector<std::shared_ptr<CToggleButton>> buttons;
    std::vector<vec2> places;
    for (int i = 0; found && i < found->GetCount(); ++i) {
        if (auto button = std::dynamic_pointer_cast<CToggleButton>(found->GetAt(i))) {
            buttons.push_back(button);
            places.push_back(GlobalToLocal(button->GetGlobalPosition(), false));
        }
    }
    std::vector<float> columns;
    std::vector<float> rows;
    for (const vec2& place : places) {
        AddDistinct(columns, place.x, tolerance);
        AddDistinct(rows, place.y, tolerance);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    // Columns take a narrower gap as missing than rows do.
    FillGaps(columns, 2.0f * SmallestGap(columns) - 2.0f * tolerance);
    FillGaps(rows, 2.0f * SmallestGap(rows) + 2.0f * tolerance);
    m_Buttons.assign(rows.size(), std::vector<std::shared_ptr<CToggleButton>>(columns.size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int column = IndexNear(columns, places[i].x, tolerance);
        const int row = IndexNear(rows, places[i].y, tolerance);
        if (column >= 0 && row >= 0)
            m_Buttons[static_cast<size_t>(row)][static_cast<size_t>(column)] = buttons[i];
    }
}

void CButtonsMinigame::ConnectButtons()
{
    std::shared_ptr<CRttiClass> self = LockSelf();
    ForEachButton([&](CToggleButton& button) { button.ConnectTriggerOnce("OnButtonToggled", self, "ButtonToggled"); });
}

void CButtonsMinigame::OnMinigameStart()
{
    BuildButtonGrid("CToggleButton", kCellTolerance);
    ConnectButtons();
    ForEachButton([this](CToggleButton& button) { m_ResetState.push_back(button.IsToggled() ? 1u : 0u); });
}

// A minigame stored while running is wired again; its states stay recorded.
void CButtonsMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (IsActive()) {
        BuildButtonGrid("CToggleButton", kCellTolerance);
        ConnectButtons();
    }
}

void CButtonsMinigame::ButtonToggled(const SEventCallInfo& call)
{
    const vec2 cell = FindInGrid(call.m_Sender, m_Buttons);
    if (cell.x < 0.0f || cell.y < 0.0f)
        return;
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    const int columns = static_cast<int>(m_Buttons.front().size());
    const int rows = static_cast<int>(m_Buttons.size());
    auto flip = [this](int r, int c) {
        if (const auto& button = m_Buttons[static_cast<size_t>(r)][static_cast<size_t>(c)])
            button->ToggleSilent();
    };
    if (column > 0)
        flip(row, column - 1);
    if (column < columns - 1)
        flip(row, column + 1);
    if (row > 0)
        flip(row - 1, column);
    if (row < rows - 1)
        flip(row + 1, column);
    if (IsSolved())
        FinishMinigame();
}

bool CButtonsMinigame::IsSolved() const
{
    bool solved = true;
    ForEachButton([&](CToggleButton& button) { solved = solved && button.IsToggled(); });
    return solved;
}

void CButtonsMinigame::FinishMinigame()
{
    CBaseMinigame::FinishMinigame();
    ForEachButton([](CToggleButton& button) { button.SetNoInput(true); });
}

void CButtonsMinigame::PerformSkip()
{
    ForEachButton([](CToggleButton& button) { button.SetToggledSilent(true); });
    FinishMinigame();
}

void CButtonsMinigame::ResetMinigame()
{
    size_t next = 0;
    ForEachButton([&](CToggleButton& button) {
        if (next < m_ResetState.size())
            button.SetToggledSilent(m_ResetState[next++] != 0);
    });
}

} // namespace Kelvo
