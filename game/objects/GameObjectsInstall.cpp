#include "game/objects/GameObjectsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/objects/ActiveElement.h"
#include "game/objects/AmbientSound.h"
#include "game/objects/Comment.h"
#include "game/objects/CommentPresets.h"
#include "game/objects/CommentServices.h"
#include "game/objects/ContentFilters.h"
#include "game/objects/CurrentLocationNotifier.h"
#include "game/objects/FlickListener.h"
#include "game/objects/GameObject.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/ImageButton.h"
#include "game/objects/KeyTrigger.h"
#include "game/objects/Location.h"
#include "game/objects/LogicObject.h"
#include "game/objects/MechanicsSounds.h"
#include "game/objects/ObjectFlightAction.h"
#include "game/objects/ObjectHighlightSettings.h"
#include "game/objects/PassiveElement.h"

namespace Kelvo {

void InstallGameObjects()
{
    AddEngineClasses({
        &CGameObject::GetStaticTypeInfo,
        &CComment::GetStaticTypeInfo,
        &CObjectFlightAction::GetStaticTypeInfo,
        &CLogicObject::GetStaticTypeInfo,
        &CLocation::GetStaticTypeInfo,
        &CAmbientSound::GetStaticTypeInfo,
        &CKeyTrigger::GetStaticTypeInfo,
        &CCurrentLocationNotifier::GetStaticTypeInfo,
        &CObjectHighlightSettings::GetStaticTypeInfo,
        &CPassiveElement::GetStaticTypeInfo,
        &CActiveElementState::GetStaticTypeInfo,
        &CActiveElement::GetStaticTypeInfo,
        &CProject_MechanicsSounds::GetStaticTypeInfo,
        &CMechanicsSound::GetStaticTypeInfo,
        &CContentFilter::GetStaticTypeInfo,
        &CExternalLinksFilter::GetStaticTypeInfo,
        &CVarFilter::GetStaticTypeInfo,
        &CDebugFilter::GetStaticTypeInfo,
        &CCheatProfileFilter::GetStaticTypeInfo,
        &CGameContentFilter::GetStaticTypeInfo,
        &CFlickListener::GetStaticTypeInfo,
        &CHierarchySwitcher::GetStaticTypeInfo,
        &CProject_CommentPresets::GetStaticTypeInfo,
        &CCommentPreset::GetStaticTypeInfo,
        &CImageButton::GetStaticTypeInfo,
        &CHUD::GetStaticTypeInfo,
    });
    InstallCommentServices();
}

} // namespace Kelvo
