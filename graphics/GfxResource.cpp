#include "graphics/GfxResource.h"

#include <atomic>
#include <utility>

namespace Kelvo {
namespace {

// Handles may be dropped on any thread.
std::atomic<bool> s_GraphicsShutdown{false};

// The deleter of a user handle: runs when the last handle goes. It holds an
// owning reference so the resource outlives its handles; that reference is
// let go here, not when the control block goes, because the resource's weak
// user handle keeps the control block (and so this deleter) alive.
struct SHandleRelease
{
    mutable std::shared_ptr<CGfxResource> keepAlive;

    void operator()(CGfxResource* resource) const
    {
        const std::shared_ptr<CGfxResource> owner = std::move(keepAlive);
        if (IsGraphicsShutdown())
            return;
        // When nobody else owns the resource it goes right after this, and
        // unloading first is what its destruction would do anyway.
        resource->Unload();
    }
};

} // namespace

CGfxResource::~CGfxResource() = default;

void CGfxResource::Release()
{
    Unload();
}

void CGfxResource::Restore()
{
    Load();
}

std::shared_ptr<CGfxResource> CGfxResource::AcquireHandle()
{
    if (std::shared_ptr<CGfxResource> handle = m_UserHandle.lock())
        return handle;
    std::shared_ptr<CGfxResource> handle(this, SHandleRelease{GetSelf()});
    m_UserHandle = handle;
    Load();
    return handle;
}

void SetGraphicsShutdown()
{
    s_GraphicsShutdown.store(true);
}

bool IsGraphicsShutdown()
{
    return s_GraphicsShutdown.load();
}

void ClearGraphicsShutdown()
{
    s_GraphicsShutdown.store(false);
}

} // namespace Kelvo
