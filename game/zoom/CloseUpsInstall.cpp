#include "game/zoom/CloseUpsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/objects/GameObjectServices.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/PopupSwitchers.h"
#include "game/zoom/SceneSwitchers.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomGroup.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"
#include "scenario/SceneGameHooks.h"

namespace Kelvo {

namespace {

class COpenCloseUps : public ISceneCloseUps, public IOpenZoomSource
{
public:
    bool IsZoomOpen() override { return Kelvo::IsZoomOpen(); }
    std::shared_ptr<CHierarchyObject> GetOpenZoomContent() override { return Kelvo::GetOpenZoomContent(); }
};

} // namespace

void InstallCloseUps()
{
    AddEngineClasses({
        &CZoomScene::GetStaticTypeInfo,
        &CZoomContent::GetStaticTypeInfo,
        &CPopUpContent::GetStaticTypeInfo,
        &CMiniZoomContent::GetStaticTypeInfo,
        &CZoomGroup::GetStaticTypeInfo,
        &CZoomSwitcher::GetStaticTypeInfo,
        &CPopupSwitcher::GetStaticTypeInfo,
        &CSGPopupSwitcher::GetStaticTypeInfo,
        &CLocationSwitcher::GetStaticTypeInfo,
        &CBackSwitcher::GetStaticTypeInfo,
        &CFullscreenZoomSwitcher::GetStaticTypeInfo,
        &CMinigameSwitcher::GetStaticTypeInfo,
        &CHOSwitcher::GetStaticTypeInfo,
        &CExitGameSwitcher::GetStaticTypeInfo,
        &CForceNewGameSwitcher::GetStaticTypeInfo,
    });
    // The slots hold weak links: the one answerer lives as long as the program.
    static const std::shared_ptr<COpenCloseUps> s_CloseUps = std::make_shared<COpenCloseUps>();
    SceneGameHook<ISceneCloseUps>() = s_CloseUps;
    SetOpenZoomSource(s_CloseUps);
}

} // namespace Kelvo
