#include "game/objects/GameObjectsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/objects/GameObject.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/ImageButton.h"
#include "game/objects/KeyTrigger.h"
#include "game/objects/LogicObject.h"
#include "game/objects/ObjectFlightAction.h"
#include "game/objects/ObjectHighlightSettings.h"

namespace Kelvo {

void InstallGameObjects()
{
    AddEngineClasses({
        &CGameObject::GetStaticTypeInfo,
        &CObjectFlightAction::GetStaticTypeInfo,
        &CLogicObject::GetStaticTypeInfo,
        &CKeyTrigger::GetStaticTypeInfo,
        &CObjectHighlightSettings::GetStaticTypeInfo,
        &CHierarchySwitcher::GetStaticTypeInfo,
        &CImageButton::GetStaticTypeInfo,
        &CHUD::GetStaticTypeInfo,
    });
}

} // namespace Kelvo
