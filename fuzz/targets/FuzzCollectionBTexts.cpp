#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/library/collection_b/AutomatMinigame.h"
#include "minigames/library/collection_b/BallDropMinigame.h"
#include "minigames/library/collection_b/BatteryMinigame.h"
#include "minigames/library/collection_b/ButtonsMinigame.h"
#include "platform/input/GestureEventInfo.h"
#include "widgets/ToggleButton.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <string>

namespace Kelvo::Fuzz {

namespace {

// A board of three lights in a row whose recorded states are the text; a
// start records more, a reset applies them from the front and a toggle runs
// the board's rule.
void PlayButtonsBoard(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CButtonsMinigame>(
        map->CreateObjectEx("Buttons", "CButtonsMinigame", map->GetRoot()));
    if (board) {
        for (int i = 0; i < 3; ++i) {
            auto light = std::dynamic_pointer_cast<CToggleButton>(
                map->CreateObjectEx("Light" + std::to_string(i), "CToggleButton", board));
            if (light)
                light->SetPosition(vec2(100.0f * static_cast<float>(i), 0.0f));
        }
        if (std::shared_ptr<IProperty> property = board->FindProperty("Reset state", ""))
            property->SetText(text);
        board->StartMinigame();
        board->ResetMinigame();
        for (const auto& row : board->GetButtonGrid())
            for (const auto& light : row)
                if (light)
                    light->Toggle();
    }
    map->Clear();
}

// A claw machine with its claw, started, given the text as one command and
// then each of its lines, with frames between so moves run.
void PlayClawCommands(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto machine = std::dynamic_pointer_cast<CAutomatMinigame>(
        map->CreateObjectEx("Claw machine", "CAutomatMinigame", map->GetRoot()));
    auto claw = map->CreateObjectEx("Claw", "CWidget", map->GetRoot());
    if (machine && claw) {
        if (std::shared_ptr<IProperty> property = machine->FindProperty("Claw Reference", ""))
            property->SetId(claw->GetGUID());
        machine->StartMinigame();
        machine->ReceiveCustomValue(text);
        size_t start = 0;
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            machine->ReceiveCustomValue(text.substr(start, end - start));
            machine->Update(0.5f);
            start = end + 1;
        }
    }
    map->Clear();
}

// A ball-drop board generated from the text: started (balls fall), every
// button pressed, the first row dragged and released, each move's flights
// ended at once, then reset and skipped.
void PlayBallDropBoard(const std::string& text)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto board = std::dynamic_pointer_cast<CBallDropMinigame>(
        map->CreateObjectEx("BallDrop", "CBallDropMinigame", map->GetRoot()));
    if (board) {
        if (std::shared_ptr<IProperty> property = board->FindProperty("Board description", ""))
            property->SetText(text);
        board->StartMinigame();
        board->OnHierarchyActivated();
        auto settle = [&board] {
            // Each landing may start falls; a board has fewer than its balls times its rows.
            for (int round = 0; round < 64 && board->IsBoardBusy() && !board->IsDragging(); ++round) {
                for (const auto& ball : board->GetBalls())
                    ball->FinishAnimations();
                for (const auto& row : board->GetRows())
                    row->FinishAnimations();
            }
        };
        settle();
        for (const auto& button : FindSubtreeObjectsOfType<CBDControllButton>(board)) {
            button->OnClick(CLICK_LEFT, vec2{});
            settle();
        }
        const std::vector<std::shared_ptr<CBDBlocksRow>> rows = board->GetRows();
        if (!rows.empty()) {
            SDragGestureEventInfo drag;
            rows.front()->HandleDragStart(drag);
            drag.position = vec2(55.0f, 0.0f);
            rows.front()->HandleDragUpdate(drag);
            rows.front()->HandleDragEnd(drag);
            settle();
        }
        board->Reset();
        board->PerformSkip();
    }
    map->Clear();
}

} // namespace

// The bytes as every text that collection B's minigames read from their
// fields: each reader gets the whole input.
int FuzzCollectionBTexts(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayButtonsBoard(text);
    PlayClawCommands(text);
    PlayBallDropBoard(text);
    int32_t value = 0;
    color colour;
    ReadBatteryItemTag(text, value, colour);
    return 0;
}

} // namespace Kelvo::Fuzz
