// An interactive hidden-object scene played to its end through the input
// queue (each found item flies into its slot, the final one's arrival ends
// the scene), saved and loaded, or left and entered again, at a frame
// RapidCheck draws while something flies, and played on: it must stand as the
// straight play does after every step and at its end.
#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/reflection/Property.h"
#include "game/items2/IHOSInstance.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItems.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/project/Project.h"
#include "tests/support/DrawnFramePlay.h"
#include "tests/support/MapForms.h"
#include "widgets/input/WidgetInputFactories.h"

#include <rapidcheck/gtest.h>

#include <optional>

namespace Kelvo::Test {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Long enough for the longest flight into a slot to land.
constexpr int kFlightFrames = 150;

class IHOSDrawnFrameTest : public ItemsV2Fixture, public IPlayHost
{
protected:
    // A property's cases run without the suite's set-up.
    void SetUp() override
    {
        InstallWidgetInputFactories();
        ItemsV2Fixture::SetUp();
    }
    void TearDown() override
    {
        m_Pointer.reset();
        ItemsV2Fixture::TearDown();
    }

public:
    // --- The host ---

    void PlayFrame() override
    {
        m_PlayInput->ProcessInput(m_Map);
        m_Map->Update(kFrameSeconds);
        m_Project->RemovePending();
        m_Frames.Played();
    }
    // As the project saves: the map left, what was handed over for removal
    // gone, the map written compiled, read back into fresh services and
    // entered again.
    void SaveAndResume() override
    {
        CProject::LeaveMapForSwitch(*m_Map);
        m_Project->RemovePending();
        const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = ReadMapForm(bytes, EMapForm::Compiled, false, m_Project);
        m_PlayInput->SetLowLevelInputSource(nullptr);
        m_PlayInput = test::InstallQueuedInput(m_PlaySource);
        m_Pointer->SetInput(m_PlayInput);
        m_Map->StartObjects();
        m_Map->Activate();
    }
    CHierarchy& PlayMap() override { return *m_Map; }
    bool CanReenter() const override { return true; }
    void LeaveAndEnter() override
    {
        LeaveForSwitchAndStart(*m_Map);
        m_Map->Activate();
    }
    CPlayedFrames* PlayedFrames() override { return &m_Frames; }

    // --- The play ---

    // Three items to find in the picture, the last one final, and the
    // inventory along the bottom.
    void Restart()
    {
        m_Pointer.reset();
        if (m_PlayInput) {
            m_Map->Deactivate();
            m_PlayInput->SetLowLevelInputSource(nullptr);
        }
        m_Map->Clear();
        m_Project->m_Pending.clear();
        m_Map = CHierarchy::Create(false);
        m_Map->SetProject(m_Project);
        auto inventory = Make<CIHOSInventory>("Inventory", "CIHOSInventory");
        inventory->SetPosition({100.0f, 650.0f});
        inventory->SetWidth(800.0f);
        inventory->SetHeight(100.0f);
        auto scene = Make<CIHOSInstance>("Scene", "CIHOSInstance");
        SetInt(scene, "Items Count", 3);
        std::shared_ptr<CItemV2Pickup> last;
        for (const auto& [name, at] : std::vector<std::pair<std::string, vec2>>{
                 {"Lamp", {150.0f, 120.0f}}, {"Vase", {820.0f, 200.0f}}, {"Key", {480.0f, 420.0f}}}) {
            auto definition = Make<CIHOSItemDef>(name, "CIHOSItemDef");
            SetText(definition, "Item Name", name + " name");
            auto pickup = Make<CItemV2Pickup>(name + "Pickup", "CItemV2Pickup", scene);
            Refer(pickup, "Definition", definition);
            pickup->SetPosition(at);
            pickup->SetWidth(60.0f);
            pickup->SetHeight(60.0f);
            last = pickup;
        }
        Refer(scene, "Final Item", last->GetDefinition());
        PlayThroughInput();
        m_Pointer.emplace(m_PlayInput, [this] { PlayFrame(); });
        PlayFrame();
    }
    std::vector<SPlayStep> Steps()
    {
        std::vector<SPlayStep> steps;
        for (const char* name : {"Lamp", "Vase", "Key"}) {
            SPlayStep step{std::string("find the ") + name, [this, name] {
                               auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(
                                   m_Map->FindObjectByPath(std::string("Scene.") + name + "Pickup"));
                               ASSERT_TRUE(pickup && pickup->GetItemWidget()) << name;
                               m_Pointer->Click(pickup->GetItemWidget()->GetGlobalPosition());
                           }};
            step.waitFrames = kFlightFrames;
            steps.push_back(step);
        }
        return steps;
    }
    std::string Answer() const
    {
        auto scene = std::dynamic_pointer_cast<CIHOSInstance>(m_Map->FindObjectByPath("Scene"));
        if (!scene)
            return "no scene";
        return std::string("finished ") + (scene->IsFinished() ? "1" : "0") + ", running " +
               (scene->IsRunning() ? "1" : "0");
    }

    SDrawnFramePlay Play()
    {
        SDrawnFramePlay play;
        play.name = "the interactive hidden-object scene";
        play.host = this;
        play.restart = [this] { Restart(); };
        play.steps = [this] { return Steps(); };
        play.probe = [this] { return Answer(); };
        // An instance is named after its id, drawn afresh at every start.
        play.normalise = [](SPlayRecord& record) {
            NameByOrder(record, "__ItemV2Instance_[0-9A-F_]+", "instance");
            // A leave suspends the scene, which keeps the layout below itself
            // and gives it back at the entry: the layout comes back after the
            // slots, where nothing shows it apart (it draws nothing, takes no
            // input).
            ListLast(record, "Inventory.__Layout");
        };
        return play;
    }

    CPlayedFrames m_Frames;
    std::optional<test::CQueuedPointer> m_Pointer;
};

RC_GTEST_FIXTURE_PROP(IHOSDrawnFrameTest, SavedOrReenteredWhileAnItemFliesItEndsAsPlayedStraight, ())
{
    CheckPlayBrokenAtADrawnFrame(Play());
}

} // namespace
} // namespace Kelvo::Test
