#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "minigames/library/maze/MazeBoardText.h"
#include "minigames/library/maze/MazeMinigame.h"
#include "widgets/Widget.h"

#include <cstdlib>
#include <string>

namespace Kelvo::Fuzz {

// The bytes as a maze "Board": the reader's grid must be even both ways and
// hold every cell; then a maze of that board with arrows tried on every cell
// and a walk sent until it ends.
int FuzzMazeBoard(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(AsText(data, size));
    SMazeBoardText board;
    ReadMazeBoardText(text, board);
    if (board.columns < 2 || board.rows < 4 || board.columns % 2 != 0 || board.rows % 2 != 0 ||
        board.cells.size() != static_cast<size_t>(board.columns) * static_cast<size_t>(board.rows) ||
        board.cells.size() > kMostMazeCells)
        std::abort();

    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto maze = std::dynamic_pointer_cast<CMazeMinigame>(map->CreateObjectEx("Maze", "CMazeMinigame", map->GetRoot()));
    auto arrow = std::dynamic_pointer_cast<CWidget>(map->CreateObjectEx("Arrow", "CWidget", map->GetRoot()));
    auto character = std::dynamic_pointer_cast<CWidget>(map->CreateObjectEx("Walker", "CWidget", maze));
    if (maze && arrow && character) {
        maze->SetWidth(400.0f);
        maze->SetHeight(400.0f);
        auto property = [&](const char* name) { return maze->FindProperty(name, ""); };
        if (auto field = property("Arrow Pattern Object"))
            field->SetId(arrow->GetGUID());
        if (auto field = property("Character"))
            field->SetId(character->GetGUID());
        if (auto field = property("Character move time"))
            field->SetText("0");
        if (auto field = property("Board"))
            field->SetText(text);
        maze->InitMinigame();
        maze->StartMinigame();
        // Small boards only: every cell clicked twice.
        if (board.cells.size() <= 64)
            for (int32_t r = 0; r < maze->GetRowCount(); ++r)
                for (int32_t c = 0; c < maze->GetColumnCount(); ++c)
                    for (int i = 0; i < 2; ++i)
                        maze->ClickCell(maze->GetCell(c, r));
        maze->GoButtonPressed();
        // Every step picks up an arrow or moves the walker nearer the end of
        // its track, so a walk ends within a few steps per cell.
        for (size_t frame = 0; frame < 4 * board.cells.size() + 8 && maze->GetWalkState() != 0; ++frame)
            maze->Update(1.0f / 60.0f);
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
