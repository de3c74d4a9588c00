// A panel whose texture is a movie. It can tie the movie to the music clock
// and drive a scenario's timeline from that clock, so that the scenario's
// animations follow the music position. It lives beside the scenarios
// because it drives one.
#pragma once

#include "core/reflection/Reference.h"
#include "scenario/Scenario.h"
#include "widgets/Panel.h"

#include <memory>

namespace Kelvo {

class IAVSyncTimer;

class CMoviePanel : public CPanel
{
    KELVO_DECLARE_CLASS(CMoviePanel, CPanel)

public:
    CMoviePanel();
    ~CMoviePanel() override;

    void Play() override;
    void Update(float seconds) override;
    void ShowGraphicObjects() override;
    void OnVisibilityChanged() override;

    // Empty unless the last start was synchronised and its movie still holds the timer.
    std::shared_ptr<IAVSyncTimer> GetSyncTimer() const { return m_SyncTimer.lock(); }

private:
    // An audio device that drives video, and enabled music.
    static bool CanSync();

    bool m_AVSync = true;
    float m_TimeOffset = 0.0f;
    reference_ptr<CScenario> m_FireTrackScenario;
    // The image drawable holds the timer.
    std::weak_ptr<IAVSyncTimer> m_SyncTimer;
};

} // namespace Kelvo
