// A map for the game module's own minigames: a 2D scene as its root, the
// input service (with or without touch) behind a test core, objects made by
// class, references pointed by field name, timed scenarios, and actions that
// record which event list of which object ran.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/InputHooks.h"
#include "scenario/NonWideScene2D.h"
#include "scenario/Scenario.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/MapForms.h"
#include "tests/support/QueuedPointer.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// "<owner> <list>" for each run of a list that holds one, in order.
std::vector<std::string>& GameEventRecord();
std::vector<std::string> TakeGameEventRecord();

// Records "<owner> <list>" when the list it stands in runs.
class CGameEventRecorder : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CGameEventRecorder, CHierarchyObject)

public:
    bool Fire() override;
};

class CTouchInput : public FakeInput
{
public:
    bool HasTouch() override { return m_Touch; }
    bool m_Touch = false;
};

class GameMinigameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
        EXPECT_TRUE(object) << name;
        return object;
    }
    // Points a reference field at the target; fields of an editor group name it.
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                      const std::shared_ptr<CHierarchyObject>& target, const std::string& group = "");
    // Appends the targets to a field holding a list of references.
    static void ReferAll(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const std::vector<std::shared_ptr<CHierarchyObject>>& targets, const std::string& group = "");
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const std::string& text, const std::string& group = "");
    // A recorder in each named list of the object.
    void Record(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& lists);
    // A scenario of class T whose one track lasts the seconds.
    template <class T>
    std::shared_ptr<T> MakeTimedScenario(const std::string& name, float seconds,
                                         const std::shared_ptr<CHierarchyObject>& parent)
    {
        auto scenario = Make<T>(name, parent);
        AddTimedTrack(scenario, seconds);
        return scenario;
    }
    void AddTimedTrack(const std::shared_ptr<CScenario>& scenario, float seconds);
    // One frame of the whole map.
    void Frame(float seconds) { m_Map->Update(seconds); }

    // Played as a player meets it: the built map written in the form and read
    // back in its place (objects are found again by name), the real input
    // service's queue behind the desktop device the program stores, and the
    // map entered. Each pointer event is followed by a play frame.
    void PlayThroughInput(Kelvo::Test::EMapForm form = Kelvo::Test::EMapForm::Source);
    // A save in the middle of play as the project makes it (busy objects end
    // their animations, the map is left), then its compiled form read back
    // and entered again.
    void SaveAndLoad();
    // The save the project makes as it enters a map after a cut-scene asked
    // for one: without settling, the objects just started.
    void SaveOnEnteringAndLoad();
    // The queued input, the map's update and its render preparation.
    void PlayFrame(float seconds = kPlayFrame);
    void PlayFrames(int count, float seconds = kPlayFrame);
    template <class T>
    std::shared_ptr<T> Find(const std::string& path) const
    {
        auto found = std::dynamic_pointer_cast<T>(m_Map->FindObjectByPath(path));
        EXPECT_TRUE(found) << path;
        return found;
    }

    static constexpr float kPlayFrame = 1.0f / 60.0f;
    CMesk m_Core;
    std::shared_ptr<CTouchInput> m_Input = std::make_shared<CTouchInput>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CNonWideScene2D> m_Scene;
    std::unique_ptr<CQueuedPointer> m_Pointer;

private:
    void StopPlaying();

    std::shared_ptr<IInput> m_PlayInput;
    // The factories as they were before the play installed the widget input's.
    decltype(InputHooks().m_CreateWidgetsInputManager) m_SavedManagerFactory;
    decltype(EngineHooks().m_CreateCursor) m_SavedCursorFactory;
    // It hands the input service nothing by itself: the pointer fills the queue.
    std::shared_ptr<FakeSource> m_PlaySource = std::make_shared<FakeSource>();
    std::shared_ptr<CRecordingRenderer> m_PlayRenderer = std::make_shared<CRecordingRenderer>();
};

} // namespace Kelvo::test
