#include "scenario/OverlaysInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "scenario/DockObject2D.h"
#include "scenario/Group.h"
#include "scenario/Link.h"
#include "scenario/SplashScreen.h"
#include "scenario/TapIndicator.h"
#include "scenario/TextOverlay.h"
#include "scenario/TextureOverlay.h"

namespace Kelvo {

void InstallOverlays()
{
    AddEngineClasses({
        &CSplashScreen::GetStaticTypeInfo,
        &CTextOverlay::GetStaticTypeInfo,
        &CTextureOverlay::GetStaticTypeInfo,
        &CTapIndicator::GetStaticTypeInfo,
        &CDockObject2D::GetStaticTypeInfo,
        &CLink::GetStaticTypeInfo,
        &CGroup::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
