// An item widget saved while it flies: the save lands it first, so the game
// read back from the save has the item resting in its owner, taking input,
// with no flight left over, however far the flight had come.
#include "tests/game/items2/ItemsV2TestSupport.h"

#include "game/items2/ItemV2Animation.h"
#include "game/project/Project.h"
#include "tests/support/MapForms.h"

#include <cstdio>
#include <functional>

namespace Kelvo::Test {
namespace {

class ItemV2FlightSaveTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        Build();
    }
    // A fresh map with the key resting on the shelf.
    void Build()
    {
        m_Def = MakeDef("Def", "Key");
        m_Shelf = MakeOwner("Shelf", {100.0f, 200.0f});
        m_Table = MakeOwner("Table", {600.0f, 500.0f});
        m_Instance = Held(m_Def, m_Shelf);
        m_Map->Activate();
    }

    // Saved as the project saves (the map left, its compiled form written)
    // and read back into a fresh map that is entered again.
    void SaveAndLoad()
    {
        CProject::LeaveMapForSwitch(*m_Map);
        const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Instance.reset();
        m_Map = ReadMapForm(bytes, EMapForm::Compiled, false, m_Project);
        m_Map->StartObjects();
        m_Map->Activate();
    }

    // What the player meets of the widget that flew to the owner at the path.
    std::string WidgetIn(const std::string& owner) const
    {
        auto widget = std::dynamic_pointer_cast<CItemV2Widget>(m_Map->FindObjectByPath(owner + ".__ItemV2Widget"));
        if (!widget)
            return "no widget in " + owner;
        int flights = 0;
        for (int i = 0; i < widget->GetChildCount(); ++i)
            flights += widget->GetChild(i)->GetName() == "__Flight" ? 1 : 0;
        char text[160];
        std::snprintf(text, sizeof text, "flight children %d, input enabled %d, flying %d, layer %d, at (%.1f, %.1f)",
                      flights, widget->IsInputEnabled() ? 1 : 0, widget->IsItemFlying() ? 1 : 0,
                      static_cast<int>(widget->GetLayer()), widget->GetPosition().x, widget->GetPosition().y);
        return text;
    }

    std::shared_ptr<CItemV2Def> m_Def;
    std::shared_ptr<CItemV2Owner> m_Shelf;
    std::shared_ptr<CItemV2Owner> m_Table;
    std::shared_ptr<CItemV2Instance> m_Instance;
};

constexpr const char* kLanded = "flight children 0, input enabled 1, flying 0, layer 7, at (0.0, 0.0)";

TEST_F(ItemV2FlightSaveTest, AWidgetSavedInFlightIsReadBackLandedInItsOwner)
{
    struct Case
    {
        const char* name;
        // Starts the flight; the owner the widget lands in.
        std::function<void()> fly;
        const char* owner;
    };
    const Case cases[] = {
        {"to another owner", [this] { m_Shelf->TransferTo(m_Instance, m_Table, true, false); }, "Table"},
        {"back to its owner",
         [this] {
             std::shared_ptr<CItemV2Widget> widget = m_Instance->GetWidget(false);
             widget->SetPosition({500.0f, 300.0f});
             widget->FlyBack();
         },
         "Shelf"},
    };
    for (const Case& c : cases) {
        // A frame into the flight, about halfway, and at its last frame.
        for (const int frames : {1, 20, 35}) {
            SCOPED_TRACE(std::string(c.name) + ", saved after " + std::to_string(frames) + " frames");
            m_Map->Deactivate();
            m_Map->Clear();
            m_Map = CHierarchy::Create(false);
            m_Map->SetProject(m_Project);
            Build();
            c.fly();
            Step(1.0f / 60.0f, frames);
            ASSERT_TRUE(m_Instance->GetWidget(false)->IsItemFlying()) << "still on its way";
            ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
            EXPECT_EQ(WidgetIn(c.owner), kLanded) << "as the save reads back";
            Step(1.0f / 60.0f, 180);
            EXPECT_EQ(WidgetIn(c.owner), kLanded) << "three seconds later";
        }
    }
}

} // namespace
} // namespace Kelvo::Test
