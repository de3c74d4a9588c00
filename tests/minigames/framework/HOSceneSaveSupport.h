// A hidden-object scene map with the minigames library, saved as the project
// saves: the map is settled and left, written compiled and read into a new
// map of the same project, which replaces it as a loaded save does.
#pragma once

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/support/DrawnParents.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class HOSceneSaveTest : public HOTest
{
protected:
    void SetUp() override
    {
        HOTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    }
    void TearDown() override
    {
        if (m_Loaded) {
            m_Loaded->Deactivate();
            m_Loaded->Clear();
        }
        HOTest::TearDown();
        m_Library.reset();
    }
    // The map in play: the loaded one after a load.
    std::shared_ptr<CHierarchy> Map() const { return m_Loaded ? m_Loaded : m_Map; }
    // Frames of the queued input and the map's update.
    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            m_Input->ProcessInput(Map());
            Map()->Update(0.05f);
        }
    }
    // What the project does to the map before every save.
    void LeaveToSave()
    {
        Map()->FinishAnimations(2);
        Map()->Deactivate();
        Map()->FinishAnimations(4);
        Map()->StopObjects();
    }
    // The fixture drops what it holds of the old map first; the list named
    // "List" is the fixture's list again afterwards.
    void SaveAndLoad()
    {
        CHierarchy& saved = *Map();
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(saved, Kelvo::Test::EMapForm::Compiled);
        ASSERT_FALSE(bytes.empty());
        saved.Clear();
        m_Lists.clear();
        m_Loaded = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled, false, m_Project);
        auto list = Find<CHOInventory>("List");
        ASSERT_TRUE(list);
        m_Lists.push_back(list);
    }
    template <class T>
    std::shared_ptr<T> Find(const std::string& path) const
    {
        return std::dynamic_pointer_cast<T>(Map()->FindObjectByPath(path));
    }
    // The scene plays the board below the target; its finish is heard.
    void LinkScene(const std::shared_ptr<CHOInstance>& scene, const std::shared_ptr<CHierarchyObject>& target)
    {
        Refer(scene, "Minigame hierarchy", target);
        Refer(scene, "Minigame target node", target);
        scene->OnLoad();
        Hear(scene, "On HO Instance Finished");
    }
    // Entering the loaded map of a scene won before the save: it finished
    // once, then, and is not started again.
    void ExpectWonSceneAfterLoad(const std::shared_ptr<CHOInstance>& scene)
    {
        m_Loaded->Activate();
        Play(40);
        EXPECT_EQ(Heard("On HO Instance Finished"), 1u);
        EXPECT_TRUE(scene->IsSceneFinished()) << "every item found";
        EXPECT_FALSE(scene->IsActive());
        EXPECT_FALSE(scene->IsLaunchOnEnter()) << "entering does not start the scene again";
    }
    // The input of the scene's hidden items at the path (or below the start
    // of it), for the plays' left-out items.
    static std::vector<Kelvo::Test::SLeftOutItem> FoundItemsInput(const char* path)
    {
        const char* const why = "an item takes no input when it loads until its scene starts, and a won scene "
                                "starts no more; found, it is hidden";
        return {{path, "\"No Input\"", why, false, true}, {path, "no input", why, false, true}};
    }
    // A fresh map for the next run, as the set-up makes it.
    void Restart()
    {
        TearDown();
        m_Map = CHierarchy::Create(false);
        m_ProjectMap = CHierarchy::Create(false);
        m_Loaded.reset();
        SetUp();
    }
    static size_t Heard(const std::string& entry)
    {
        return static_cast<size_t>(std::count(HOJournal().begin(), HOJournal().end(), entry));
    }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
    std::shared_ptr<CHierarchy> m_Loaded;
};

// A scene's play over the fixture (an HOSceneSaveTest), run straight and
// in the variant of the test's parameter, each from a fresh map; the
// variant must agree with the straight play's whole state after every step
// where both are settled, and at the end, but for the play's left-out items.
template <class Fixture>
class HOScenePlayRuns : public Fixture,
                        public Kelvo::Test::IPlayHost,
                        public ::testing::WithParamInterface<Kelvo::Test::EPlayRun>
{
protected:
    void PlayFrame() override { this->Play(1); }
    CHierarchy& PlayMap() override { return *this->Map(); }
    bool CanReenter() const override { return true; }
    void LeaveAndEnter() override
    {
        Kelvo::Test::LeaveForSwitchAndStart(*this->Map());
        this->Map()->Activate();
    }
    // One run of the play on the fixture's map, traced (Traced).
    virtual Kelvo::Test::SPlayTrace Run(Kelvo::Test::EPlayRun run) = 0;
    // What the play's runs may differ in, each item with its reason.
    virtual std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const { return {}; }
    // The steps in the run with the whole state after each; then the frames
    // that end the play, its own checks of the end, and the settled end. A
    // straight play that no other run follows is not traced.
    Kelvo::Test::SPlayTrace Traced(const std::vector<Kelvo::Test::SPlayStep>& steps, Kelvo::Test::EPlayRun run,
                                   int endFrames, const std::function<void()>& won)
    {
        Kelvo::Test::SPlayTrace trace;
        const bool compared = GetParam() != Kelvo::Test::EPlayRun::Straight;
        Kelvo::Test::RunPlaySteps(*this, steps, run, 1, compared ? &trace : nullptr);
        if (::testing::Test::HasFatalFailure())
            return {};
        this->Play(endFrames);
        won();
        if (!compared)
            return trace;
        // Every run ends settled, as a save settles it.
        this->Map()->FinishAnimations(2);
        trace.Add("at the end", Kelvo::Test::TakeWholeState(*this->Map()));
        const std::vector<Kelvo::Test::SLeftOutItem> leftOut = LeftOut();
        for (Kelvo::Test::SWholeState& state : trace.states)
            Kelvo::Test::LeaveOut(leftOut, state);
        return trace;
    }
    void RunAgainstTheStraightPlay()
    {
        Kelvo::Test::ExpectSameTraceAsStraight(
            GetParam(), [this](Kelvo::Test::EPlayRun run) { return Run(run); }, [this] { this->Restart(); });
    }
};

// A scene's board drawn by a property's fixture, which is no suite of its
// own: its set-up runs here. It plays its frames, saves as the project does,
// leaves its location and enters it again, and starts afresh between the
// runs of one board.
class HOSceneDrawnTest : public HOSceneSaveTest, public Kelvo::Test::IPlayHost
{
public:
    using HOSceneSaveTest::Restart;
    void PlayFrame() override { Play(1); }
    CHierarchy& PlayMap() override { return *Map(); }
    void SaveAndResume() override
    {
        LeaveToSave();
        ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
        m_Loaded->Activate();
        Play(1);
    }
    bool CanReenter() const override { return true; }
    void LeaveAndEnter() override
    {
        Kelvo::Test::LeaveForSwitchAndStart(*Map());
        Map()->Activate();
        Play(1);
    }
    // The list, a scene of the count of items, found in the scene's own
    // location, and the target of its board under the drawn parents; the
    // path the board named "Board" below the target has. Empty when the
    // parents cannot be made.
    std::shared_ptr<CWidget> MakeDrawnScene(const std::string& scene, int items,
                                            const Kelvo::Test::SDrawnParents& parents, const vec2& size,
                                            std::string& boardPath)
    {
        MakeList();
        auto made = MakeScene(scene, items);
        SetField(made, "Built in location", "1");
        for (int item = 0; item < items; ++item)
            MakeItem("Item" + std::to_string(item), "Item" + std::to_string(item), made,
                     {100.0f * static_cast<float>(item), 0.0f});
        auto under = Kelvo::Test::MakeDrawnParents(*m_Map, m_Map->GetRoot(), parents, size);
        if (!under)
            return nullptr;
        auto target = Make<CWidget>("BoardTarget", "CWidget", under);
        boardPath = "Board";
        for (std::shared_ptr<CHierarchyObject> at = target; at && at != m_Map->GetRoot(); at = at->GetParent())
            boardPath = at->GetName() + "." + boardPath;
        return target;
    }
    // What the board's runs may differ in, each item with its reason.
    virtual std::vector<Kelvo::Test::SLeftOutItem> LeftOut() const { return {}; }
    // The map's whole state after the step, for the run's trace.
    void TraceStep(Kelvo::Test::SPlayTrace& trace, const std::string& what)
    {
        Kelvo::Test::SWholeState state = Kelvo::Test::TakeStepState(*Map());
        Kelvo::Test::LeaveOut(LeftOut(), state);
        trace.Add(what, std::move(state));
    }
    // The end of the run, settled as a save settles it.
    void TraceEnd(Kelvo::Test::SPlayTrace& trace)
    {
        Map()->FinishAnimations(2);
        Kelvo::Test::SWholeState state = Kelvo::Test::TakeWholeState(*Map());
        Kelvo::Test::LeaveOut(LeftOut(), state);
        trace.Add("at the end", std::move(state));
    }
    // Empty when the varied run's answers and whole states after every step
    // and its end are the straight run's, else the first difference.
    static std::string FirstDifference(const std::vector<std::string>& straight,
                                       const Kelvo::Test::SPlayTrace& straightTrace,
                                       const std::vector<std::string>& varied,
                                       const Kelvo::Test::SPlayTrace& variedTrace)
    {
        if (varied.size() != straight.size())
            return std::to_string(varied.size()) + " steps answered, " + std::to_string(straight.size()) + " straight";
        for (size_t index = 0; index < straight.size(); ++index)
            if (varied[index] != straight[index])
                return "after step " + std::to_string(index) + " the board answers " + varied[index] + "; straight " +
                       straight[index];
        return Kelvo::Test::TraceDifference(straightTrace, variedTrace);
    }

    // A failed or discarded board leaves the property by an exception, past
    // RapidCheck's tear-down of the fixture.
    ~HOSceneDrawnTest() override
    {
        if (m_SetUp)
            HOSceneDrawnTest::TearDown();
    }

protected:
    void SetUp() override
    {
        SetUpTestSuite();
        HOSceneSaveTest::SetUp();
        m_SetUp = true;
    }
    void TearDown() override
    {
        m_SetUp = false;
        HOSceneSaveTest::TearDown();
    }

private:
    bool m_SetUp = false;
};

inline std::string PlayRunTestName(const ::testing::TestParamInfo<Kelvo::Test::EPlayRun>& info)
{
    return Kelvo::Test::PlayRunName(info.param);
}

} // namespace Kelvo::test
