#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/base/Random.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "minigames/library/minigames_x/MahjongMinigame.h"
#include "minigames/library/minigames_x/MahjongTile.h"
#include "minigames/library/minigames_x/MahjongTileKind.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace Kelvo::Fuzz {

namespace {

// Generation walks the remaining tiles once per pair.
constexpr int32_t kMostFuzzedTiles = 400;

} // namespace

// The bytes as a mahjong "Level description", layers split at '|'. An
// accepted description is generated under one seed with a four-picture kind
// and a locked final pair; its pairs, removed in the order they were given,
// must each be free (a last stack taken apart, as the play does) and
// matching, and clear the board.
int FuzzMahjongLevel(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(AsText(data, size));
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CMahjongMinigame>(
        map->CreateObjectEx("Board", "CMahjongMinigame", map->GetRoot()));
    auto tiles = map->CreateObjectEx("Tiles", "CWidget", board);
    auto kind = map->CreateObjectEx("Winds", "CMahjongPieceType", board);
    auto final = map->CreateObjectEx("Final", "CMahjongPieceType", board);
    if (!board || !tiles || !kind || !final) {
        map->Clear();
        return 0;
    }
    auto textures = [](const std::shared_ptr<CHierarchyObject>& object, const std::vector<std::string>& names) {
        std::shared_ptr<IProperty> property = object->FindProperty("Textures", "");
        if (property && property->ResizeElements(static_cast<int>(names.size())))
            for (size_t i = 0; i < names.size(); ++i)
                property->SetElementText(static_cast<int>(i), names[i]);
    };
    textures(kind, {"w1", "w2", "w3", "w4"});
    textures(final, {"final", "lock"});
    if (auto special = final->FindProperty("Special final item", ""))
        special->SetText("1");
    if (auto parent = board->FindProperty("Piece parent", ""))
        parent->SetId(tiles->GetGUID());

    std::vector<std::string> layers(1);
    for (char c : text)
        if (c == '|')
            layers.emplace_back();
        else
            layers.back() += c;
    if (auto property = board->FindProperty("Level description", ""); property &&
        property->ResizeElements(static_cast<int>(layers.size())))
        for (size_t i = 0; i < layers.size(); ++i)
            property->SetElementText(static_cast<int>(i), layers[i]);

    board->CollectPieceTypes();
    if (board->ParseLevelDescription() && board->GetPieceCount() <= kMostFuzzedTiles) {
        SeedRandom(1);
        if (board->GenerateBoard()) {
            if (board->CountRemainingPieces() != board->GetPieceCount())
                std::abort();
            for (const auto& [first, second] : board->GetClearingOrder()) {
                first->SetLocked(false, "", nullptr);
                second->SetLocked(false, "", nullptr);
                // The play takes a last stack apart before its pair is free.
                if (board->UnstackLastPieces()) {
                    first->FinishAnimations();
                    second->FinishAnimations();
                }
                if (!board->IsPieceFree(first) || !board->IsPieceFree(second) ||
                    !board->ArePiecesMatching(first, second))
                    std::abort();
                first->StartCollect(nullptr, nullptr);
                second->StartCollect(nullptr, nullptr);
            }
            if (board->CountRemainingPieces() != 0)
                std::abort();
        }
    }
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
