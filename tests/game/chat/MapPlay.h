// A map played as the game plays it: the engine's input service with its
// queue in the core's place, and frames of the queued input followed by the
// map's update.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "platform/input/IInput.h"
#include "tests/support/FrameBreaks.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/MapForms.h"
#include "tests/support/PlayScript.h"
#include "tests/support/QueuedPointer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::test {

class CMapPlay
{
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // False when the input service cannot be made.
    bool Install()
    {
        m_Input = InstallQueuedInput(m_Source);
        // A gesture under way goes on with the new service.
        if (m_Pointer && m_Input)
            m_Pointer->SetInput(m_Input);
        return m_Input != nullptr;
    }
    void Uninstall()
    {
        if (m_Input)
            m_Input->SetLowLevelInputSource(nullptr);
    }
    void Frame()
    {
        m_Input->ProcessInput(m_Map);
        m_Map->Update(kFrameSeconds);
        m_Frames.Played();
    }
    void Play(float seconds)
    {
        for (long frame = std::lround(seconds / kFrameSeconds); frame > 0; --frame)
            Frame();
    }
    // Each pointer event is followed by a frame; the one pointer goes on
    // with the input service installed again.
    CQueuedPointer& Pointer()
    {
        if (!m_Pointer)
            m_Pointer.emplace(m_Input, [this] { Frame(); });
        return *m_Pointer;
    }

    // The map written compiled, emptied, and read into a new map as a loaded
    // save is read; the new map is played from then on. Drop the old map's
    // objects first, so that they go with it. Empty when nothing was written.
    std::shared_ptr<CHierarchy> SaveAndLoad()
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        if (bytes.empty())
            return nullptr;
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
        return m_Map;
    }

    // As the project saves before a load: what runs settled, the map left
    // and settled again, and written compiled. The input service goes with
    // it; Install makes the one the load is played with.
    std::vector<uint8_t> LeaveAndWrite()
    {
        m_Map->FinishAnimations(2);
        m_Map->Deactivate();
        m_Map->FinishAnimations(4);
        std::vector<uint8_t> saved = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
        Uninstall();
        return saved;
    }
    // The map left through the project's map switch and entered again.
    void LeaveAndEnterAgain()
    {
        Kelvo::Test::LeaveForSwitchAndStart(*m_Map);
        m_Map->Activate();
        Frame();
    }

    // The host of a play on this map: its frames, the save given, the map
    // played and its leave and entry; it counts the frames played.
    Kelvo::Test::CPlayHost Host(std::function<void()> saveAndResume)
    {
        Kelvo::Test::CPlayHost host([this] { Frame(); }, std::move(saveAndResume),
                                    [this]() -> CHierarchy& { return *m_Map; }, [this] { LeaveAndEnterAgain(); });
        host.CountFrames(m_Frames);
        return host;
    }

    // The map played; a test that loads a save plays the loaded one.
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<IInput> m_Input;
    std::shared_ptr<FakeSource> m_Source = std::make_shared<FakeSource>();
    // Every frame played, for a play broken off at one of them.
    Kelvo::Test::CPlayedFrames m_Frames;

private:
    std::optional<CQueuedPointer> m_Pointer;
};

} // namespace Kelvo::test
