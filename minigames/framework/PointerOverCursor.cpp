#include "minigames/framework/PointerOverCursor.h"

#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Widget.h"
#include "widgets/input/Cursor.h"

namespace Kelvo {

void RequestPieceCursor(const CWidget& piece, int32_t cursorId, const std::string& customName)
{
    if (cursorId == 0 || piece.IsNoInput())
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kPieceCursorPriority, customName.empty() ? CursorNameById(cursorId) : customName);
}

void ReleasePieceCursor(int32_t cursorId)
{
    if (cursorId == 0)
        return;
    if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
        cursor->SetCursor(kPieceCursorPriority, std::string());
}

} // namespace Kelvo
