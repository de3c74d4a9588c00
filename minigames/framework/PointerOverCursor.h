// The cursor a minigame piece asks for while the pointer is over it: a cursor
// id of the cursor table (0 for none), or a preset name that replaces the
// id's name.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo {

class CWidget;

// The priority of the pieces' pointer-over requests.
inline constexpr int32_t kPieceCursorPriority = 8;

// Nothing for the id 0, or while the piece is input-transparent.
void RequestPieceCursor(const CWidget& piece, int32_t cursorId, const std::string& customName);
// Removes the request; nothing for the id 0.
void ReleasePieceCursor(int32_t cursorId);

} // namespace Kelvo
