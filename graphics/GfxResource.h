// The common part of the renderer's named resources: user handles that keep
// the back-end data (textures, glyph pages) only while somebody uses it, and
// the process-wide flag that stops handle releases once the graphics layer is
// shutting down.
#pragma once

#include "graphics/interface/IGfxResource.h"

#include <memory>

namespace Kelvo {

class CGfxResource : public virtual IGfxResource
{
public:
    CGfxResource() = default;
    ~CGfxResource() override;
    CGfxResource(const CGfxResource&) = delete;
    CGfxResource& operator=(const CGfxResource&) = delete;

    // Drops the back-end data whatever its origin (before a back-end switch).
    virtual void Release();
    // Makes the back-end data again (after a back-end switch).
    virtual void Restore();
    // Makes the back-end data for the first user.
    virtual void Load() {}
    // Drops the back-end data when the last user lets go.
    virtual void Unload() {}
    // Re-reads the resource's settings and rebuilds when they changed.
    virtual void Refresh() {}

    // The first handle loads; the last one to go unloads (see the .cpp). A
    // handle also keeps the resource itself alive, so a handle never dangles.
    std::shared_ptr<CGfxResource> AcquireHandle();
    bool IsInUse() const { return !m_UserHandle.expired(); }
    bool IsDynamic() const { return m_Dynamic; }
    bool HasContent() const { return m_HasContent; }
    // Shares the owner's ownership; empty once the owner has dropped it.
    std::shared_ptr<CGfxResource> GetSelf() const { return m_Owner.lock(); }
    // Set by whoever made the resource, right after making it.
    void SetOwnerReference(const std::shared_ptr<CGfxResource>& owner) { m_Owner = owner; }

protected:
    void SetDynamic(bool dynamic) { m_Dynamic = dynamic; }
    void SetHasContent(bool hasContent) { m_HasContent = hasContent; }

private:
    std::weak_ptr<CGfxResource> m_UserHandle;
    std::weak_ptr<CGfxResource> m_Owner;
    bool m_Dynamic = false;
    bool m_HasContent = true;
};

// Set once by the renderer facade's shutdown before its managers go; from
// then on releasing a handle touches nothing, so handles that outlive the
// managers are harmless.
void SetGraphicsShutdown();
bool IsGraphicsShutdown();
// For a facade made again in the same process (tests make many).
void ClearGraphicsShutdown();

} // namespace Kelvo
