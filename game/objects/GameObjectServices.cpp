#include "game/objects/GameObjectServices.h"

#include "core/base/WeakServiceSlot.h"

namespace Kelvo {

void SetCommentHider(const std::weak_ptr<ICommentHider>& hider)
{
    WeakServiceSlot<ICommentHider>() = hider;
}

std::shared_ptr<ICommentHider> GetCommentHider()
{
    return WeakServiceSlot<ICommentHider>().lock();
}

void SetDroppedItemUser(const std::weak_ptr<IDroppedItemUser>& user)
{
    WeakServiceSlot<IDroppedItemUser>() = user;
}

std::shared_ptr<IDroppedItemUser> GetDroppedItemUser()
{
    return WeakServiceSlot<IDroppedItemUser>().lock();
}

void SetItemInUse(const std::weak_ptr<IItemInUse>& items)
{
    WeakServiceSlot<IItemInUse>() = items;
}

std::shared_ptr<IItemInUse> GetItemInUse()
{
    return WeakServiceSlot<IItemInUse>().lock();
}

void SetHintRefresher(const std::weak_ptr<IHintRefresher>& hints)
{
    WeakServiceSlot<IHintRefresher>() = hints;
}

std::shared_ptr<IHintRefresher> GetHintRefresher()
{
    return WeakServiceSlot<IHintRefresher>().lock();
}

void SetHintSearch(const std::weak_ptr<IHintSearch>& search)
{
    WeakServiceSlot<IHintSearch>() = search;
}

std::shared_ptr<IHintSearch> GetHintSearch()
{
    return WeakServiceSlot<IHintSearch>().lock();
}

void SetHintButton(const std::weak_ptr<IHintButton>& button)
{
    WeakServiceSlot<IHintButton>() = button;
}

std::shared_ptr<IHintButton> GetHintButton()
{
    return WeakServiceSlot<IHintButton>().lock();
}

void SetHOInstancesUpdater(const std::weak_ptr<IHOInstancesUpdater>& updater)
{
    WeakServiceSlot<IHOInstancesUpdater>() = updater;
}

std::shared_ptr<IHOInstancesUpdater> GetHOInstancesUpdater()
{
    return WeakServiceSlot<IHOInstancesUpdater>().lock();
}

void SetOpenZoomSource(const std::weak_ptr<IOpenZoomSource>& zooms)
{
    WeakServiceSlot<IOpenZoomSource>() = zooms;
}

std::shared_ptr<IOpenZoomSource> GetOpenZoomSource()
{
    return WeakServiceSlot<IOpenZoomSource>().lock();
}

void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source)
{
    WeakServiceSlot<IHintTemplateSource>() = source;
}

std::shared_ptr<IHintTemplateSource> GetHintTemplateSource()
{
    return WeakServiceSlot<IHintTemplateSource>().lock();
}

} // namespace Kelvo
