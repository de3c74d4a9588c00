#include "logic/actions/CommentTargets.h"

#include "core/base/WeakServiceSlot.h"

namespace Kelvo {

void SetCommentPresetHolder(const std::shared_ptr<ICommentPresetHolder>& holder)
{
    WeakServiceSlot<ICommentPresetHolder>() = holder;
}

std::shared_ptr<ICommentPresetHolder> GetCommentPresetHolder()
{
    return WeakServiceSlot<ICommentPresetHolder>().lock();
}

std::optional<SCommentPreset> FindCommentPreset(const std::string& name)
{
    std::shared_ptr<ICommentPresetHolder> holder = GetCommentPresetHolder();
    return holder ? holder->FindCommentPreset(name) : std::nullopt;
}

void SetCommentObjects(const std::shared_ptr<ICommentObjects>& comments)
{
    WeakServiceSlot<ICommentObjects>() = comments;
}

std::shared_ptr<ICommentObjects> GetCommentObjects()
{
    return WeakServiceSlot<ICommentObjects>().lock();
}

} // namespace Kelvo
