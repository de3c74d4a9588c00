#include "minigames/framework/ClickGate.h"

#include "core/engine/interface/IMesk.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "platform/input/ICursor.h"
#include "widgets/Widget.h"

namespace Kelvo {

bool IsMinigamePlaying(CBaseMinigame* minigame)
{
    return minigame && minigame->IsActive() && !minigame->QueryHoState();
}

bool IsCursorRequestShown()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr;
    return cursor && cursor->GetCurrentRequestCopy().m_Visible;
}

bool IsTurningClick(int32_t kind)
{
    return kind == CLICK_LEFT || kind == CLICK_TOUCH;
}

} // namespace Kelvo
