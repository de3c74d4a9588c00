#include "newrenderer/Source/Streams/GfxFileSystem.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"

namespace Kelvo {

std::weak_ptr<CGfxFileSystem> CGfxFileSystem::s_Instance;

CGfxFileSystem::~CGfxFileSystem()
{
    // The registration of this instance has expired by now; one of another
    // live instance stays.
    if (s_Instance.expired())
        s_Instance.reset();
}

void CGfxFileSystem::SetInstance(const std::shared_ptr<CGfxFileSystem>& instance)
{
    s_Instance = instance;
}

std::shared_ptr<CGfxFileSystem> CGfxFileSystem::GetInstance()
{
    return s_Instance.lock();
}

bool CGfxFileSystem::FileExists(const std::string& path)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    return !files || files->FileExists(path);
}

std::shared_ptr<CGfxStream> CGfxFileSystem::OpenStream(const std::string& path, bool load)
{
    auto stream = std::make_shared<CGfxStream>(path, load);
    if (!stream->IsValid())
        return {};
    return stream;
}

} // namespace Kelvo
