#include "minigames/library/minigames_x/LibraryServices.h"

#include "core/engine/interface/IMesk.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/PictureSize.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {

namespace {

constexpr int32_t kFieldCursorPriority = 8;

} // namespace

std::shared_ptr<IInput> LibraryInput()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetInput() : nullptr;
}

std::shared_ptr<ICursor> LibraryCursor()
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    return core ? core->GetCursor() : nullptr;
}

bool LibraryImageSize(const std::string& name, vec2& size)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    const std::optional<vec2> found = FindPictureSize(renderer.get(), name);
    if (!found)
        return false;
    size = *found;
    return true;
}

vec2 LibraryPointer(const vec2& fallback)
{
    std::shared_ptr<IInput> input = LibraryInput();
    return input ? input->GetPointerPosition() : fallback;
}

void PlayLibrarySound(const std::string& name)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
        sounds->PlaySound(name);
}

void RequestLibraryCursor(const std::string& name)
{
    if (std::shared_ptr<ICursor> cursor = LibraryCursor())
        cursor->SetCursor(kFieldCursorPriority, name);
}

void RequestLibraryCursorById(int32_t cursorId)
{
    if (std::shared_ptr<ICursor> cursor = LibraryCursor())
        cursor->SetCursorById(kFieldCursorPriority, cursorId);
}

void WithdrawLibraryCursor()
{
    RequestLibraryCursor(std::string());
}

} // namespace Kelvo
