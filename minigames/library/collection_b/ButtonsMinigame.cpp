#include "minigames/library/collection_b/ButtonsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "minigames/framework/GridLookup.h"
#include "minigames/framework/LaidOutGrid.h"
#include "widgets/ToggleButton.h"


namespace Kelvo {

KELVO_REGISTER_CLASS(CButtonsMinigame, 0)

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
    m_Buttons = BuildPieceGridOf<CToggleButton>(*this, FindClassByName(className), tolerance);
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
    // A reset restores the states of the very first start; recording them at
    // every later start too would only grow the saved list with each entry.
    if (IsFirstTimeStarted())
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
