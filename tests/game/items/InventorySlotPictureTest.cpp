// How a slot fits an item as a game measures it: the engine started on real
// data folders, its renderer looking the icon up, the objects read from a map.
#include "core/engine/interface/IMesk.h"
#include "core/reflection/Property.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "tests/support/DemoEngine.h"
#include "tests/support/MapForms.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {
namespace {

namespace KT = Kelvo::Test;

class InventorySlotPictureTest : public KT::CDemoEngineTest
{
protected:
    void SetUp() override
    {
        IMesk* core = CreateDemoEngineWithPicture(m_Folder.Path(), "icon.png");
        ASSERT_NE(core, nullptr) << GetStartupFailureText();
        ASSERT_NE(core->GetRenderer(), nullptr);
    }

    // A 80 x 80 slot and a 40 x 20 item with the icon given, written and read back.
    std::shared_ptr<CHierarchy> ReadSlotAndItem(const std::string& icon)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::shared_ptr<CHierarchyObject> slot = map->CreateObjectEx("Slot", "CInventorySlot", nullptr);
        std::shared_ptr<CHierarchyObject> item = map->CreateObjectEx("Key", "CItem", nullptr);
        EXPECT_TRUE(slot && item);
        if (!slot || !item)
            return nullptr;
        slot->FindProperty("Width", "")->SetString("80");
        slot->FindProperty("Height", "")->SetString("80");
        item->FindProperty("Width", "")->SetString("40");
        item->FindProperty("Height", "")->SetString("20");
        item->FindProperty("Icon Image", "Graphics")->SetString(icon);
        const std::vector<uint8_t> bytes = KT::WriteMapForm(*map, KT::EMapForm::Source);
        map->Clear();
        return KT::ReadMapForm(bytes, KT::EMapForm::Source);
    }

    vec2 FitScale(const std::shared_ptr<CHierarchy>& map)
    {
        auto slot = std::dynamic_pointer_cast<CInventorySlot>(map->FindObjectByPath("Slot"));
        auto item = std::dynamic_pointer_cast<CItem>(map->FindObjectByPath("Key"));
        EXPECT_TRUE(slot && item);
        return slot && item ? slot->GetItemFitScale(item) : vec2{};
    }

    KT::TempFolder m_Folder;
};

TEST_F(InventorySlotPictureTest, AnItemFitsItsIconOrTheSlotWhenTheIconFileIsMissing)
{
    const struct
    {
        const char* icon;
        float scale;
    } cases[] = {
        {"icon.png", 4.0f},      // 160 x 96 over 40 x 20
        {"icon_gone.png", 2.0f}, // the slot's 80 x 80
        {"", 0.8f},              // no icon named: the fallback picture's 32 x 32
    };
    for (const auto& c : cases) {
        std::shared_ptr<CHierarchy> map = ReadSlotAndItem(c.icon);
        ASSERT_TRUE(map);
        EXPECT_EQ(FitScale(map), (vec2{c.scale, c.scale})) << "icon \"" << c.icon << "\"";
        map->Clear();
    }
}

} // namespace
} // namespace Kelvo
