#include "scenario/MoviePanel.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxResource.h"
#include "scenario/Scenario.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/music/AVSyncTimer.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMoviePanel, 0)

namespace {

// The drawable takes resources; its movie reads them as a sync timer.
class CMovieSyncTimer : public CAVSyncTimer, public IGfxResource
{
public:
    using CAVSyncTimer::CAVSyncTimer;
};

} // namespace

bool CMoviePanel::DeclareClass(CClassDeclaration<CMoviePanel>& c)
{
    using C = CMoviePanel;
    c.Group("Graphics");
    c.Field<&C::m_AVSync>("AV Sync");
    c.Field<&C::m_TimeOffset>("Time Offset");
    c.Field<&C::m_FireTrackScenario>("Fire Track Scenario");
    c.Group("");
    return true;
}

CMoviePanel::CMoviePanel() = default;

CMoviePanel::~CMoviePanel() = default;

bool CMoviePanel::CanSync()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IAudioDevice> device = core ? core->GetAudioDevice() : nullptr;
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    return device && music && !music->IsDisabled() && device->CanSyncVideo();
}

void CMoviePanel::Play()
{
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (image && !image->IsAnimationPlaying() && m_AVSync) {
        if (CanSync()) {
            auto timer = std::make_shared<CMovieSyncTimer>(m_TimeOffset);
            m_SyncTimer = timer;
            image->SetSourceResource(timer);
        }
        if (std::shared_ptr<CScenario> scenario = m_FireTrackScenario.Get())
            scenario->UpdateDuration();
    }
    CPanel::Play();
}

void CMoviePanel::Update(float seconds)
{
    CPanel::Update(seconds);
    const std::shared_ptr<IGfxImage2D>& image = GetImage();
    if (!image || !image->IsAnimationPlaying() || !m_AVSync)
        return;
    std::shared_ptr<CScenario> scenario = m_FireTrackScenario.Get();
    std::shared_ptr<IAVSyncTimer> timer = m_SyncTimer.lock();
    // A scenario at its end stays there, even when the music goes back.
    if (scenario && timer && scenario->GetDuration() > scenario->GetTime())
        scenario->SetTime(timer->GetTime());
}

void CMoviePanel::ShowGraphicObjects()
{
    if (IsVisibleInTree())
        CPanel::ShowGraphicObjects();
}

// A hidden movie gives up its device resources and takes them again when shown.
void CMoviePanel::OnVisibilityChanged()
{
    CPanel::OnVisibilityChanged();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->AreObjectsStarted())
        return;
    if (IsVisibleInTree())
        CPanel::ShowGraphicObjects();
    else
        CPanel::HideGraphicObjects();
}

} // namespace Kelvo
