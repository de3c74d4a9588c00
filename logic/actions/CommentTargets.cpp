#include "logic/actions/CommentTargets.h"

namespace Kelvo {

namespace {

// Weak: the actions never keep the holders alive.
std::weak_ptr<ICommentPresetHolder> g_PresetHolder;
std::weak_ptr<ICommentObjects> g_CommentObjects;

} // namespace

void SetCommentPresetHolder(const std::shared_ptr<ICommentPresetHolder>& holder)
{
    g_PresetHolder = holder;
}

std::shared_ptr<ICommentPresetHolder> GetCommentPresetHolder()
{
    return g_PresetHolder.lock();
}

std::optional<SCommentPreset> FindCommentPreset(const std::string& name)
{
    std::shared_ptr<ICommentPresetHolder> holder = GetCommentPresetHolder();
    return holder ? holder->FindCommentPreset(name) : std::nullopt;
}

void SetCommentObjects(const std::shared_ptr<ICommentObjects>& comments)
{
    g_CommentObjects = comments;
}

std::shared_ptr<ICommentObjects> GetCommentObjects()
{
    return g_CommentObjects.lock();
}

} // namespace Kelvo
