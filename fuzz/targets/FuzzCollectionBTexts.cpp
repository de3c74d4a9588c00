#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "minigames/library/collection_b/BatteryMinigame.h"
#include "minigames/library/collection_b/ButtonsMinigame.h"
#include "widgets/ToggleButton.h"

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

} // namespace

// The bytes as every text that collection B's minigames read from their
// fields: each reader gets the whole input.
int FuzzCollectionBTexts(const uint8_t* data, size_t size)
{
    StartEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayButtonsBoard(text);
    int32_t value = 0;
    color colour;
    ReadBatteryItemTag(text, value, colour);
    return 0;
}

} // namespace Kelvo::Fuzz
