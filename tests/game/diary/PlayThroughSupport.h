// A player in front of a map: the engine's own input service behind a screen
// of the reference size, pointer events through its queue, and real frames
// of the map (the queued input, then the map's update) after each event.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/FrameBreaks.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"
#include "widgets/input/WidgetInputFactories.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace Kelvo::test {

class CScreenSource : public FakeSource
{
public:
    CScreenSource() { clientSize = {1024.0f, 768.0f}; }
    void SetSink(std::shared_ptr<ILowLevelInput> sink) override { m_Sink = std::move(sink); }
    std::shared_ptr<ILowLevelInput> m_Sink;
};

class CPlayer
{
public:
    static constexpr float kFrame = 0.02f;

    // Installs the input service; the map is the one the frames run.
    void Start(std::shared_ptr<CHierarchy> map)
    {
        m_Map = std::move(map);
        InstallWidgetInputFactories();
        m_Input = InstallQueuedInput(m_Source);
        // A gesture under way goes on with the new service.
        if (m_Pointer)
            m_Pointer->SetInput(m_Input);
        else
            m_Pointer.emplace(m_Input, [this] { Frame(); });
    }
    void Stop()
    {
        if (m_Input)
            m_Input->SetLowLevelInputSource(nullptr);
        MeskServices().m_Input.reset();
        m_Input.reset();
    }
    void SetMap(std::shared_ptr<CHierarchy> map) { m_Map = std::move(map); }
    // A new input service in place of the one that ran.
    void Restart(std::shared_ptr<CHierarchy> map)
    {
        Stop();
        Start(std::move(map));
    }
    // A play's host: this player's frames and map, the fixture's save, whose
    // load meets an input service made again, as a loaded game does, and the
    // location left through the project's map switch and entered again.
    // The host counts the frames this player plays.
    Kelvo::Test::CPlayHost Host(std::function<void()> saveAndLoad)
    {
        Kelvo::Test::CPlayHost host([this] { Frame(); },
                                    [this, saveAndLoad] {
                                        Restart(m_Map);
                                        saveAndLoad();
                                    },
                                    [this]() -> CHierarchy& { return *m_Map; },
                                    [this] {
                                        Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
                                        m_Map->Activate();
                                        Frame();
                                    });
        host.CountFrames(m_Frames);
        return host;
    }

    void Frame(float seconds = kFrame)
    {
        m_Input->ProcessInput(m_Map);
        m_Map->Update(seconds);
        m_Frames.Played();
    }
    void Play(float seconds)
    {
        for (int frame = 0; static_cast<float>(frame) * kFrame < seconds; ++frame)
            Frame();
    }
    // The pointer moved there, then a fifth of a second of play.
    void Move(const vec2& at)
    {
        Pointer().Move(at);
        Play(0.2f);
    }
    // A left click, a frame after each of its events.
    void ClickNow(const vec2& at) { Pointer().Click(at, MOUSE_LEFT); }
    // A left click, then half a second of play.
    void Click(const vec2& at)
    {
        ClickNow(at);
        Play(0.5f);
    }
    // A mouse drag through the points, a frame after each, then a second of play.
    void Drag(const std::vector<vec2>& points)
    {
        Pointer().Drag(points);
        Play(1.0f);
    }
    // A finger moved through the points. Touches are stamped with the system
    // clock and a flick's speed is measured on it, so each step takes a few
    // real milliseconds besides its frame.
    void TouchDrag(const std::vector<vec2>& points)
    {
        CQueuedPointer(m_Input, [this] {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }).TouchDrag(points);
        Play(1.0f);
    }

    // What the project does before a save: animations end and the map is left.
    static void Settle(CHierarchy& map)
    {
        map.FinishAnimations(2);
        map.Deactivate();
        map.FinishAnimations(4);
    }

private:
    CQueuedPointer& Pointer() { return *m_Pointer; }

    std::shared_ptr<CScreenSource> m_Source = std::make_shared<CScreenSource>();
    std::shared_ptr<IInput> m_Input;
    std::shared_ptr<CHierarchy> m_Map;
    std::optional<CQueuedPointer> m_Pointer;
    Kelvo::Test::CPlayedFrames m_Frames;
};

} // namespace Kelvo::test
