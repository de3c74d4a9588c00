#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HOReliefMinigame.h"
#include "game/hidden_object/ReliefSaveString.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Kelvo::Fuzz {

// The bytes as a relief puzzle's "Save String": read for boards of several
// sizes, written back and read again the same, then loaded by a puzzle.
int FuzzReliefSaveString(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const struct
    {
        int32_t columns;
        int32_t rows;
    } boards[] = {{2, 2}, {4, 3}, {3, 3}, {256, 1}};
    for (const auto& board : boards) {
        std::vector<SReliefCell> cells;
        if (!ParseReliefSaveString(text, board.columns, board.rows, cells))
            continue;
        std::vector<SReliefCell> again;
        if (!ParseReliefSaveString(FormatReliefSaveString(cells), board.columns, board.rows, again) ||
            again.size() != cells.size())
            std::abort();
        for (size_t i = 0; i < cells.size(); ++i)
            if (again[i].Column != cells[i].Column || again[i].Row != cells[i].Row)
                std::abort();
    }

    StartEngine();
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto relief = std::dynamic_pointer_cast<CHOReliefMinigame>(
        map->CreateObjectEx("Relief", "CHOReliefMinigame", map->GetRoot()));
    if (relief) {
        relief->SetWidth(400.0f);
        relief->SetHeight(300.0f);
        if (std::shared_ptr<IProperty> saved = relief->FindProperty("Save String", {}))
            saved->SetText(text);
        relief->OnLoad();
        relief->StoreSaveString();
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
