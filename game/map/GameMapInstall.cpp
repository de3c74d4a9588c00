#include "game/map/GameMapInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/map/ClipWindow.h"
#include "game/map/EyeObject.h"
#include "game/map/GameMap.h"
#include "game/map/GameMapLocation.h"
#include "game/map/GestureTutorialObject.h"
#include "game/map/GrabbedItemIcon.h"
#include "game/map/HighLight.h"
#include "game/map/HighLightEx.h"
#include "game/map/HierarchyPointer.h"
#include "game/map/LocationGroupResolvedIndicator.h"
#include "game/map/MapActions.h"
#include "game/map/Subtitle.h"
#include "game/map/TutorialObject.h"
#include "game/map/SuddenZoom.h"
#include "game/map/Waver.h"

namespace Kelvo {

void InstallGameMap()
{
    AddEngineClasses({
        &CHighLight::GetStaticTypeInfo,
        &CClipWindow::GetStaticTypeInfo,
        &CHighLightEx::GetStaticTypeInfo,
        &CHighLightSpot::GetStaticTypeInfo,
        &CTutorialObject::GetStaticTypeInfo,
        &CGestureTutorialObject::GetStaticTypeInfo,
        &CLocationSwitcherTutorialObject::GetStaticTypeInfo,
        &CEyeObject::GetStaticTypeInfo,
        &CGrabbedItemIcon::GetStaticTypeInfo,
        &CSuddenZoom::GetStaticTypeInfo,
        &CSubtitle::GetStaticTypeInfo,
        &CWaver::GetStaticTypeInfo,
        &CWaverElement::GetStaticTypeInfo,
        &CLocationGroupResolvedIndicator::GetStaticTypeInfo,
        &CHierarchyPointer::GetStaticTypeInfo,
        &CGameMapLocation::GetStaticTypeInfo,
        &CGameMap::GetStaticTypeInfo,
        &CRefreshMapAction::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
