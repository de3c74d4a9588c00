#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "minigames/library/sliding_blocks/SliderBlock.h"
#include "minigames/library/sliding_blocks/SliderBoard.h"
#include "minigames/library/sliding_blocks/SliderLayouts.h"
#include "platform/input/GestureEventInfo.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a board layout and as a block layout; then a board of that
// layout holding a block of that shape, dragged across the board from each
// cell's centre.
int FuzzSliderLayouts(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(AsText(data, size));
    SSliderGridLayout grid;
    if (ParseSliderBoardLayout(text, grid) &&
        grid.cells.size() != static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows))
        std::abort();
    std::vector<SliderPiece> pieces;
    ParseSliderBlockLayout(text, pieces);

    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CSliderBoard>(map->CreateObjectEx("Board", "CSliderBoard", map->GetRoot()));
    if (board) {
        board->SetLayout(text);
        board->RebuildFromLayout();
        board->SetWidth(400.0f);
        board->SetHeight(300.0f);
        board->UpdateGeometry();
        auto block = std::dynamic_pointer_cast<CSliderBlock>(map->CreateObjectEx("Block", "CSliderBlock", board));
        if (block) {
            block->SetLayout(text);
            block->ReparseLayout();
        }
        // Small grids only: from every cell to every cell.
        if (board->GetCells().size() <= 25)
            for (const auto& from : board->GetCells())
                for (const auto& to : board->GetCells()) {
                    SDragGestureEventInfo info;
                    info.position = from->centre;
                    info.grabOffset = board->GetGlobalPosition() - from->centre;
                    board->HandleDragStart(info);
                    info.position = to->centre;
                    board->HandleDragUpdate(info);
                    board->HandleDragEnd(info);
                    board->Reset();
                }
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
