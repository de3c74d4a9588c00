#include "game/objects/GameObjectServices.h"

namespace Kelvo {

namespace {

// Main thread only, like the game objects that read them.
template <class T>
std::weak_ptr<T>& Slot()
{
    static std::weak_ptr<T> s_Slot;
    return s_Slot;
}

} // namespace

void SetCommentHider(const std::weak_ptr<ICommentHider>& hider)
{
    Slot<ICommentHider>() = hider;
}

std::shared_ptr<ICommentHider> GetCommentHider()
{
    return Slot<ICommentHider>().lock();
}

void SetDroppedItemUser(const std::weak_ptr<IDroppedItemUser>& user)
{
    Slot<IDroppedItemUser>() = user;
}

std::shared_ptr<IDroppedItemUser> GetDroppedItemUser()
{
    return Slot<IDroppedItemUser>().lock();
}

void SetItemInUse(const std::weak_ptr<IItemInUse>& items)
{
    Slot<IItemInUse>() = items;
}

std::shared_ptr<IItemInUse> GetItemInUse()
{
    return Slot<IItemInUse>().lock();
}

void SetHintRefresher(const std::weak_ptr<IHintRefresher>& hints)
{
    Slot<IHintRefresher>() = hints;
}

std::shared_ptr<IHintRefresher> GetHintRefresher()
{
    return Slot<IHintRefresher>().lock();
}

void SetOpenZoomSource(const std::weak_ptr<IOpenZoomSource>& zooms)
{
    Slot<IOpenZoomSource>() = zooms;
}

std::shared_ptr<IOpenZoomSource> GetOpenZoomSource()
{
    return Slot<IOpenZoomSource>().lock();
}

void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source)
{
    Slot<IHintTemplateSource>() = source;
}

std::shared_ptr<IHintTemplateSource> GetHintTemplateSource()
{
    return Slot<IHintTemplateSource>().lock();
}

} // namespace Kelvo
