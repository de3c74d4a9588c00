#include "game/objects/KeyTrigger.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "platform/input/InputEvent.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CKeyTrigger, 0)

bool CKeyTrigger::DeclareClass(CClassDeclaration<CKeyTrigger>& c)
{
    using C = CKeyTrigger;
    c.Field<&C::m_Character>("Character").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_DebugModeOnly>("Debug mode only");
    c.EventField("OnKeyPressed");
    return true;
}

// Until a key is chosen the trigger matches none.
CKeyTrigger::CKeyTrigger() : m_Character(KEY_NONE) {}

CKeyTrigger::~CKeyTrigger() = default;

void CKeyTrigger::HandleKeyUp(int32_t keyCode)
{
    CWidget::HandleKeyUp(keyCode);
    if (keyCode == m_Character && (m_DebugEnabled || !m_DebugModeOnly))
        FireActionList("OnKeyPressed");
}

} // namespace Kelvo
