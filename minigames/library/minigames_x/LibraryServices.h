// The engine services the cipher fields and safe dials reach through the
// minigames library's core: empty (or doing nothing) without the library.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <string>

namespace Kelvo {

class ICursor;
class IInput;

std::shared_ptr<IInput> LibraryInput();
std::shared_ptr<ICursor> LibraryCursor();
// The size of the named image as the renderer finds it; false when it does not.
bool LibraryImageSize(const std::string& name, vec2& size);
// The input's pointer, or the fallback without an input service.
vec2 LibraryPointer(const vec2& fallback);
// Asks the sound manager even for an empty name: the manager decides.
void PlayLibrarySound(const std::string& name);
// The cursor requests of the fields and dials: priority 8.
void RequestLibraryCursor(const std::string& name);
void RequestLibraryCursorById(int32_t cursorId);
void WithdrawLibraryCursor();

} // namespace Kelvo
