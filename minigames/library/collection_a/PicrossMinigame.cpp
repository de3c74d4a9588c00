#include "minigames/library/collection_a/PicrossMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/BoardRows.h"
#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvo {

namespace {

constexpr float kCrossFadeSeconds = 0.5f;
constexpr float kCrossFadeOutDelay = 1.0f;

// The state flags of a tile's piece.
constexpr unsigned kFilledFlag = 0;
constexpr unsigned kLockedFlag = 1;

} // namespace

std::vector<std::vector<bool>> ReadPicrossStage(const std::string& text)
{
    std::vector<std::vector<bool>> rows(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool escapedNewline = c == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
        if (c == '#' || c == '\n' || escapedNewline) {
            rows.emplace_back();
            if (escapedNewline)
                ++i;
            continue;
        }
        rows.back().push_back(c == 'X' || c == 'x');
    }
    return rows;
}

// ---- the tile ----

CPicrossTile::CPicrossTile(const std::shared_ptr<CMinigameObject>& piece, bool clearStates) : CBaseMinigameElement(piece)
{
    if (clearStates && piece) {
        piece->SetStateFlag(kFilledFlag, false);
        piece->SetStateFlag(kLockedFlag, false);
    }
}

bool CPicrossTile::StateFlag(unsigned index) const
{
    bool value = false;
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->GetStateFlag(index, value);
    return value;
}

bool CPicrossTile::IsFilled() const
{
    return StateFlag(kFilledFlag);
}

bool CPicrossTile::IsLocked() const
{
    return StateFlag(kLockedFlag);
}

void CPicrossTile::SetFilledState(bool filled)
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetStateFlag(kFilledFlag, filled);
}

bool CPicrossTile::IsChangeScenarioRunning() const
{
    std::shared_ptr<CScenario> scenario = m_ChangeScenario.lock();
    return scenario && scenario->IsFlag0Set();
}

void CPicrossTile::MarkSolved(const color& solved, const color& solvedEmpty)
{
    std::shared_ptr<CMinigameObject> piece = GetObject();
    if (!piece)
        return;
    piece->SetStateFlag(kLockedFlag, true);
    if (std::shared_ptr<CScenario> scenario = m_ChangeScenario.lock())
        scenario->Rewind();
    piece->ShowDirect();
    SetObjectColor(IsFilled() ? solved : solvedEmpty);
}

void CPicrossTile::Unlock()
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetStateFlag(kLockedFlag, false);
}

void CPicrossTile::SetObjectColor(const color& value)
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetColor(value);
}

// ---- the minigame ----

KELVO_REGISTER_CLASS(CPicrossMinigame, 0)

bool CPicrossMinigame::DeclareClass(CClassDeclaration<CPicrossMinigame>& c)
{
    using C = CPicrossMinigame;
    c.Field<&C::m_BoardWidth>("Board Width").Describe("The number of tiles horizontally on the board.");
    c.Field<&C::m_BoardHeight>("Board Height").Describe("The number of tiles vertically on the board.");
    c.Field<&C::m_Board>("Board").Describe("Select a container for the game board.");
    c.Field<&C::m_CoverButton>("Cover button").Describe("Cover button");
    c.Field<&C::m_ShowTileScenario>("Show tile scenario").Describe("Show tile scenario");
    c.Field<&C::m_HideTileScenario>("Hide tile scenario").Describe("Hide tile scenario");
    c.Field<&C::m_DigitDeactivateScenario>("Digit deactivate scenario").Describe("Digit deactivate scenario");
    c.Field<&C::m_DigitActivateScenario>("Digit activate scenario").Describe("Digit activate scenario");
    c.Field<&C::m_CrossObject>("Cross object")
        .Describe("Select a template corss object to be shown in an unclickable field.");
    constexpr const char* kStageText = "Provide a definition of the stage using the template.";
    constexpr const char* kHelpText = "Select an image with a helpful image.";
    c.Field<&C::m_StageDefinition0>("Stage definition").Describe(kStageText);
    c.Field<&C::m_HelpImage0>("Help Image").Describe(kHelpText);
    c.Field<&C::m_StageDefinition1>("Stage definition 1").Describe(kStageText);
    c.Field<&C::m_HelpImage1>("Help Image 1").Describe(kHelpText);
    c.Field<&C::m_StageDefinition2>("Stage definition 2").Describe(kStageText);
    c.Field<&C::m_HelpImage2>("Help Image 2").Describe(kHelpText);
    c.Field<&C::m_InitBoardOnLocEnter>("Init Board On Loc Enter").Describe("Initialize Board On Location Enter");
    c.Field<&C::m_SolvedTileColor>("Solved tile color");
    c.Field<&C::m_SolvedDisabledTileColor>("Solved Disabled tile color");
    c.Field<&C::m_ErrorSound>("Error sound");
    c.Field<&C::m_ActiveStageNo>("Active Stage No").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnTilePressed");
    c.Function("TilePressed", &C::TilePressed);
    return true;
}

CPicrossMinigame::CPicrossMinigame() = default;

CPicrossMinigame::~CPicrossMinigame() = default;

CPicrossMinigame::SStage CPicrossMinigame::Stage(int index)
{
    switch (index) {
    case 0:
        return {&m_StageDefinition0, &m_HelpImage0};
    case 1:
        return {&m_StageDefinition1, &m_HelpImage1};
    default:
        return {&m_StageDefinition2, &m_HelpImage2};
    }
}

const std::string& CPicrossMinigame::GetStageDefinition(int stage) const
{
    switch (stage) {
    case 0:
        return m_StageDefinition0;
    case 1:
        return m_StageDefinition1;
    default:
        return m_StageDefinition2;
    }
}

std::shared_ptr<CHierarchyObject> CPicrossMinigame::GetBoardContainer() const
{
    std::shared_ptr<CHierarchyObject> board = m_Board.Get();
    return board ? board : GetSelf();
}

// ---- set-up ----

void CPicrossMinigame::ShuffleStages()
{
    // A definition moves together with its help image.
    for (int i = 1; i < kStageCount; ++i) {
        const int j = NextRandom() % (i + 1);
        SStage a = Stage(i);
        SStage b = Stage(j);
        std::swap(*a.definition, *b.definition);
        std::swap(*a.helpImage, *b.helpImage);
    }
    for (int i = 0; i < kStageCount; ++i) {
        std::shared_ptr<CWidget> image = Stage(i).helpImage->Get();
        if (!image)
            continue;
        if (i == m_ActiveStageNo)
            image->ShowDirect();
        else
            image->Hide();
    }
}

void CPicrossMinigame::InitMinigame()
{
    if (IsFirstTimeInitialized()) {
        if (std::shared_ptr<CPanel> cover = m_CoverButton.Get())
            cover->ConnectTriggerOnce("OnClick", GetSelf(), "TilePressed");
        ShuffleStages();
    }
    if (m_InitBoardOnLocEnter)
        BuildBoardOnce();
}

void CPicrossMinigame::OnMinigameStart()
{
    BuildBoardOnce();
    m_InitBoardOnLocEnter = true;
}

void CPicrossMinigame::BuildBoardOnce()
{
    if (m_BoardBuilt)
        return;
    CollectTiles();
    if (m_Tiles.empty())
        return;
    ApplyStageDefinition();
    CollectClueLabels();
    FillRowClues();
    FillColumnClues();
    if (IsFirstTimeStarted())
        ClearBoard();
    MarkCompleteLines();
    m_BoardBuilt = true;
}

void CPicrossMinigame::CollectTiles()
{
    ObjectRows<CMinigameObject> rows;
    GroupObjectsIntoRows(GetBoardContainer(), rows, false);
    for (const auto& row : rows)
        for (const auto& piece : row)
            piece->SetVisible(false);
    m_Tiles.clear();
    // A board laid out with fewer rows or columns than its size keeps what
    // it has: the missing tiles are never correct.
    const size_t height = std::min<size_t>(m_BoardHeight, rows.size());
    for (size_t r = 0; r < height; ++r) {
        m_Tiles.emplace_back();
        const size_t width = std::min<size_t>(m_BoardWidth, rows[r].size());
        for (size_t c = 0; c < width; ++c) {
            rows[r][c]->SetVisible(true);
            m_Tiles.back().push_back(std::make_shared<CPicrossTile>(rows[r][c], IsFirstTimeStarted()));
        }
    }
}

void CPicrossMinigame::ApplyStageDefinition()
{
    if (m_ActiveStageNo < 0 || m_ActiveStageNo >= kStageCount)
        return;
    const std::vector<std::vector<bool>> cells = ReadPicrossStage(GetStageDefinition(m_ActiveStageNo));
    for (size_t r = 0; r < cells.size() && r < m_Tiles.size(); ++r)
        for (size_t c = 0; c < cells[r].size() && c < m_Tiles[r].size(); ++c)
            m_Tiles[r][c]->m_SolutionFilled = cells[r][c];
}

void CPicrossMinigame::CollectClueLabels()
{
    m_RowClues.clear();
    m_ColumnClueLines.clear();
    std::shared_ptr<CHierarchyObject> container = GetBoardContainer();
    std::shared_ptr<CPicrossTile> first = GetTile(0, 0);
    if (!container || !first || first->IsDetached())
        return;
    std::vector<std::shared_ptr<CLabel>> labels;
    container->CollectDescendants(labels);
    const float x0 = first->GetGlobalPosition().x;
    auto localY = [this](CLabel& label) { return GlobalToLocal(label.GetGlobalPosition(), false).y; };
    for (const auto& label : labels) {
        label->SetTextKey("");
        FindOrAddRow(label->GetGlobalPosition().x < x0 ? m_RowClues : m_ColumnClueLines, label, localY);
    }
    SortRowsByPosition(m_RowClues, true);
    SortRowsByPosition(m_ColumnClueLines, true);
}

void CPicrossMinigame::FillRowClues()
{
    const size_t rows = std::min<size_t>(m_Tiles.size(), m_RowClues.size());
    for (size_t r = 0; r < rows; ++r) {
        const std::vector<std::shared_ptr<CLabel>>& labels = m_RowClues[r];
        for (const auto& label : labels)
            label->SetTextKey("");
        if (labels.empty())
            continue;
        const auto last = static_cast<int64_t>(labels.size()) - 1;
        int64_t k = last;
        int run = 0;
        const auto width = static_cast<int64_t>(m_Tiles[r].size());
        for (int64_t c = width - 1; c >= 0 && k >= 0; --c) {
            const bool filled = m_Tiles[r][static_cast<size_t>(c)]->m_SolutionFilled;
            if (filled)
                ++run;
            if ((!filled || c == 0) && run > 0) {
                labels[static_cast<size_t>(k)]->SetTextKey(std::to_string(run));
                run = 0;
                --k;
            }
        }
        if (k == last)
            labels.back()->SetTextKey("0");
    }
}

void CPicrossMinigame::FillColumnClues()
{
    if (m_ColumnClueLines.empty())
        return;
    // Label c of line k, when that line has one.
    auto labelAt = [this](size_t line, size_t column) -> std::shared_ptr<CLabel> {
        const auto& labels = m_ColumnClueLines[line];
        return column < labels.size() ? labels[column] : nullptr;
    };
    const size_t columns = ColumnCount();
    const auto lastLine = static_cast<int64_t>(m_ColumnClueLines.size()) - 1;
    for (size_t c = 0; c < columns; ++c) {
        for (size_t line = 0; line < m_ColumnClueLines.size(); ++line)
            if (std::shared_ptr<CLabel> label = labelAt(line, c))
                label->SetTextKey("");
        int64_t k = lastLine;
        int run = 0;
        for (int64_t r = static_cast<int64_t>(m_Tiles.size()) - 1; r >= 0 && k >= 0; --r) {
            std::shared_ptr<CPicrossTile> tile = GetTile(static_cast<int>(r), static_cast<int>(c));
            const bool filled = tile && tile->m_SolutionFilled;
            if (filled)
                ++run;
            if ((!filled || r == 0) && run > 0) {
                if (std::shared_ptr<CLabel> label = labelAt(static_cast<size_t>(k), c))
                    label->SetTextKey(std::to_string(run));
                run = 0;
                --k;
            }
        }
        if (k == lastLine)
            if (std::shared_ptr<CLabel> label = labelAt(static_cast<size_t>(lastLine), c))
                label->SetTextKey("0");
    }
}

void CPicrossMinigame::ClearBoard()
{
    for (const auto& row : m_Tiles)
        for (const auto& tile : row)
            SetTileFilled(tile, false, true);
    ActivateAllDigits();
}

size_t CPicrossMinigame::ColumnCount() const
{
    size_t columns = 0;
    for (const auto& row : m_Tiles)
        columns = std::max(columns, row.size());
    return columns;
}

void CPicrossMinigame::MarkCompleteLines()
{
    for (size_t r = 0; r < m_Tiles.size(); ++r)
        if (std::all_of(m_Tiles[r].begin(), m_Tiles[r].end(), [](const auto& tile) { return tile->IsCorrect(); }))
            MarkRowSolved(static_cast<int>(r));
    const size_t columns = ColumnCount();
    for (size_t c = 0; c < columns; ++c) {
        bool complete = true;
        for (size_t r = 0; r < m_Tiles.size() && complete; ++r) {
            std::shared_ptr<CPicrossTile> tile = GetTile(static_cast<int>(r), static_cast<int>(c));
            complete = tile && tile->IsCorrect();
        }
        if (complete)
            MarkColumnSolved(static_cast<int>(c));
    }
}

// ---- play ----

std::shared_ptr<CPicrossTile> CPicrossMinigame::GetTile(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Tiles.size())
        return nullptr;
    const auto& tiles = m_Tiles[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < tiles.size() ? tiles[static_cast<size_t>(column)] : nullptr;
}

std::shared_ptr<CPicrossTile> CPicrossMinigame::TileAtPoint(const vec2& point, int& row, int& column) const
{
    std::shared_ptr<CPicrossTile> origin = GetTile(0, 0);
    std::shared_ptr<CPicrossTile> right = GetTile(0, 1);
    std::shared_ptr<CPicrossTile> below = GetTile(1, 0);
    if (!origin || !right || !below || origin->IsDetached() || right->IsDetached() || below->IsDetached())
        return nullptr;
    // Read in the tiles' own parent space: under a turned board the grid
    // does not run along the screen's axes.
    std::shared_ptr<CMinigameObject> piece = origin->GetObject();
    if (!piece)
        return nullptr;
    auto local = [&piece](const vec2& global) { return piece->GlobalToParent(global, false); };
    const vec2 p00 = local(origin->GetGlobalPosition());
    const float dx = std::trunc(local(right->GetGlobalPosition()).x) - std::trunc(p00.x);
    const float dy = std::trunc(local(below->GetGlobalPosition()).y) - std::trunc(p00.y);
    const vec2 at = local(point);
    const float u = at.x - p00.x;
    const float v = at.y - p00.y;
    if (!(u >= 0.0f) || !(v >= 0.0f) || !(dx > 0.0f) || !(dy > 0.0f))
        return nullptr;
    const float c = std::trunc(u / dx);
    const float r = std::trunc(v / dy);
    // Compared as floats first: a far point must not overflow the cast.
    if (r >= static_cast<float>(m_Tiles.size()) || c >= static_cast<float>(ColumnCount()))
        return nullptr;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return GetTile(row, column);
}

void CPicrossMinigame::TilePressed(vec2 point)
{
    if (!IsActive() || m_Tiles.empty())
        return;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    int row = 0;
    int column = 0;
    std::shared_ptr<CPicrossTile> tile = TileAtPoint(point, row, column);
    if (!tile)
        return;
    if (tile->IsLocked()) {
        ShowErrorCross(tile);
        return;
    }
    if (tile->IsDetached() || tile->IsChangeScenarioRunning())
        return;
    SetTileFilled(tile, !tile->IsFilled(), false);
    CheckLinesOfTile(row, column);
    FireActionList("OnTilePressed");
}

std::shared_ptr<CScenario> CPicrossMinigame::PlayScenarioOn(const reference_ptr<CScenario>& templ,
                                                            const std::shared_ptr<CHierarchyObject>& object)
{
    return PlayScenarioCopyOn(templ.Get(), object, GetSelf());
}

bool CPicrossMinigame::SetTileFilled(const std::shared_ptr<CPicrossTile>& tile, bool filled, bool instant)
{
    if (!tile)
        return false;
    tile->SetFilledState(filled);
    std::shared_ptr<CScenario> clone =
        PlayScenarioOn(filled ? m_ShowTileScenario : m_HideTileScenario, tile->GetObject());
    if (!clone)
        return false;
    if (instant)
        clone->Rewind();
    else
        tile->SetChangeScenario(clone);
    return true;
}

void CPicrossMinigame::CheckLinesOfTile(int row, int column)
{
    if (row < 0 || static_cast<size_t>(row) >= m_Tiles.size())
        return;
    const auto& tiles = m_Tiles[static_cast<size_t>(row)];
    if (std::all_of(tiles.begin(), tiles.end(), [](const auto& tile) { return tile->IsCorrect(); }))
        MarkRowSolved(row);
    bool complete = true;
    for (size_t r = 0; r < m_Tiles.size() && complete; ++r) {
        std::shared_ptr<CPicrossTile> tile = GetTile(static_cast<int>(r), column);
        complete = tile && tile->IsCorrect();
    }
    if (complete)
        MarkColumnSolved(column);
}

void CPicrossMinigame::MarkRowSolved(int row)
{
    if (row < 0)
        return;
    if (static_cast<size_t>(row) < m_RowClues.size())
        for (const auto& label : m_RowClues[static_cast<size_t>(row)])
            DeactivateDigit(label);
    if (static_cast<size_t>(row) < m_Tiles.size())
        for (const auto& tile : m_Tiles[static_cast<size_t>(row)])
            tile->MarkSolved(m_SolvedTileColor, m_SolvedDisabledTileColor);
}

void CPicrossMinigame::MarkColumnSolved(int column)
{
    if (column < 0)
        return;
    for (const auto& line : m_ColumnClueLines)
        if (static_cast<size_t>(column) < line.size())
            DeactivateDigit(line[static_cast<size_t>(column)]);
    for (size_t r = 0; r < m_Tiles.size(); ++r)
        if (std::shared_ptr<CPicrossTile> tile = GetTile(static_cast<int>(r), column))
            tile->MarkSolved(m_SolvedTileColor, m_SolvedDisabledTileColor);
}

void CPicrossMinigame::DeactivateDigit(const std::shared_ptr<CLabel>& label)
{
    if (!label)
        return;
    if (m_DigitDeactivateScenario.Get())
        PlayScenarioOn(m_DigitDeactivateScenario, label);
    else
        label->Hide();
}

void CPicrossMinigame::ActivateDigit(const std::shared_ptr<CLabel>& label)
{
    if (!label)
        return;
    if (m_DigitActivateScenario.Get())
        PlayScenarioOn(m_DigitActivateScenario, label);
    else
        label->ShowDirect();
}

void CPicrossMinigame::ActivateAllDigits()
{
    // Row digits only within the board: a row's labels past its columns and
    // lines past its rows belong to no line of the board.
    for (size_t r = 0; r < m_RowClues.size() && r < m_BoardHeight; ++r)
        for (size_t i = 0; i < m_RowClues[r].size() && i < m_BoardWidth; ++i)
            ActivateDigit(m_RowClues[r][i]);
    for (const auto& line : m_ColumnClueLines)
        for (const auto& label : line)
            ActivateDigit(label);
}

void CPicrossMinigame::ShowErrorCross(const std::shared_ptr<CPicrossTile>& tile)
{
    std::shared_ptr<CWidget> cross = m_CrossObject.Get();
    if (!cross || !tile || tile->IsDetached())
        return;
    cross->SetGlobalPosition(tile->GetGlobalPosition());
    if (m_CrossFadeIn)
        m_CrossFadeIn->Finish();
    if (m_CrossFadeOut)
        m_CrossFadeOut->Finish();
    m_CrossFadeIn = FadeObject(cross, true, kCrossFadeSeconds, 0.0f);
    m_CrossFadeOut = FadeObject(cross, false, kCrossFadeSeconds, kCrossFadeOutDelay);
    cross->ShowDirect();
    PlaySoundByName(m_ErrorSound);
}

bool CPicrossMinigame::IsSolved() const
{
    if (m_Tiles.size() < m_BoardHeight)
        return false;
    for (const auto& row : m_Tiles) {
        if (row.size() < m_BoardWidth)
            return false;
        for (const auto& tile : row)
            if (!tile->IsCorrect() || tile->IsChangeScenarioRunning())
                return false;
    }
    return true;
}

void CPicrossMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsActive() && !IsFinished() && IsSolved())
        FinishMinigame();
}

void CPicrossMinigame::FinishMinigame()
{
    // The stage advances only with a finish that happens.
    if (!IsActive() || IsFinished())
        return;
    ++m_ActiveStageNo;
    if (m_ActiveStageNo > kStageCount - 1)
        m_ActiveStageNo = 0;
    CBaseMinigame::FinishMinigame();
}

void CPicrossMinigame::PerformSkip()
{
    // No board to show: the skip still ends the minigame.
    if (m_Tiles.empty()) {
        FinishMinigame();
        return;
    }
    for (size_t i = 0; i < m_Tiles.size(); ++i) {
        MarkRowSolved(static_cast<int>(i));
        for (size_t j = 0; j < m_Tiles[i].size(); ++j) {
            if (i == 0)
                MarkColumnSolved(static_cast<int>(j));
            SetTileFilled(m_Tiles[i][j], m_Tiles[i][j]->m_SolutionFilled, false);
        }
    }
}

void CPicrossMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    for (const auto& row : m_Tiles) {
        for (const auto& tile : row) {
            SetTileFilled(tile, false, false);
            tile->Unlock();
        }
    }
    ActivateAllDigits();
}

void CPicrossMinigame::Destroy()
{
    m_Tiles.clear();
    m_RowClues.clear();
    m_ColumnClueLines.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
