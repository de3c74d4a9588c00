#include "scenario/CutsceneServices.h"

namespace Kelvo {

namespace {

// Main thread only, like the cut-scenes that read them.
template <class T>
std::weak_ptr<T>& Slot()
{
    static std::weak_ptr<T> s_Slot;
    return s_Slot;
}

} // namespace

void SetCutsceneHud(const std::weak_ptr<ICutsceneHud>& hud)
{
    Slot<ICutsceneHud>() = hud;
}

std::shared_ptr<ICutsceneHud> GetCutsceneHud()
{
    return Slot<ICutsceneHud>().lock();
}

void SetHintGlimmering(const std::weak_ptr<IHintGlimmering>& hints)
{
    Slot<IHintGlimmering>() = hints;
}

std::shared_ptr<IHintGlimmering> GetHintGlimmering()
{
    return Slot<IHintGlimmering>().lock();
}

void SetCommentVoices(const std::weak_ptr<ICommentVoices>& voices)
{
    Slot<ICommentVoices>() = voices;
}

std::shared_ptr<ICommentVoices> GetCommentVoices()
{
    return Slot<ICommentVoices>().lock();
}

} // namespace Kelvo
