#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "minigames/library/grid_pushing/SokobanBoard.h"
#include "minigames/library/grid_pushing/SokobanCell.h"
#include "minigames/library/grid_pushing/SokobanLayouts.h"
#include "minigames/library/grid_pushing/SokobanObject.h"
#include "minigames/library/grid_pushing/SokobanTrap.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a board, an object and a trap layout; then a board of that
// layout holding a player, a block and a trap of those shapes, clicked on
// every cell and walked until each move ends.
int FuzzGridPushingLayouts(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(AsText(data, size));
    const SSokobanBoardText grid = ReadSokobanBoardText(text);
    if (grid.cells.size() != static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows))
        std::abort();
    std::vector<SokobanOffset> offsets;
    ParseSokobanObjectLayout(text, offsets);
    ParseSokobanTrapLayout(text, offsets);

    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CSokobanBoard>(map->CreateObjectEx("Board", "CSokobanBoard", map->GetRoot()));
    if (board) {
        board->SetLayout(text);
        board->SetWidth(400.0f);
        board->SetHeight(300.0f);
        board->Update(0.0f);
        auto player = std::dynamic_pointer_cast<CSokobanObject>(map->CreateObjectEx("Player", "CSokobanPlayer", board));
        auto block = std::dynamic_pointer_cast<CSokobanObject>(map->CreateObjectEx("Block", "CSokobanBlock", board));
        auto trap = std::dynamic_pointer_cast<CSokobanTrap>(map->CreateObjectEx("Trap", "CSokobanTrap", board));
        if (block) {
            block->SetLayout(text);
            block->SetMovable(true);
            block->ReloadLayout();
        }
        if (trap) {
            trap->SetTrapLayout(text);
            trap->ReloadTrapLayout();
        }
        // Small grids only: a click on every cell, each move played out.
        if (board->GetCells().size() <= 25)
            for (const auto& cell : board->GetCells()) {
                board->OnClick(0, board->LocalToGlobal(cell->GetBoardPosition(), true));
                for (int frame = 0; frame < 200 && board->IsMoving(); ++frame)
                    board->Update(0.05f);
                if (trap)
                    trap->Attack();
            }
        board->Reset();
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
