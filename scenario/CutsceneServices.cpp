#include "scenario/CutsceneServices.h"

#include "core/base/WeakServiceSlot.h"

namespace Kelvo {

void SetCutsceneHud(const std::weak_ptr<ICutsceneHud>& hud)
{
    WeakServiceSlot<ICutsceneHud>() = hud;
}

std::shared_ptr<ICutsceneHud> GetCutsceneHud()
{
    return WeakServiceSlot<ICutsceneHud>().lock();
}

void SetHintGlimmering(const std::weak_ptr<IHintGlimmering>& hints)
{
    WeakServiceSlot<IHintGlimmering>() = hints;
}

std::shared_ptr<IHintGlimmering> GetHintGlimmering()
{
    return WeakServiceSlot<IHintGlimmering>().lock();
}

void SetCommentVoices(const std::weak_ptr<ICommentVoices>& voices)
{
    WeakServiceSlot<ICommentVoices>() = voices;
}

std::shared_ptr<ICommentVoices> GetCommentVoices()
{
    return WeakServiceSlot<ICommentVoices>().lock();
}

} // namespace Kelvo
