// The graphics code's door to the engine's files. The engine core's file
// system holds all the state, so the operations need no instance; the one
// registered instance marks the renderer facade's lifetime.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"

#include <memory>
#include <string>

namespace Kelvo {

class CGfxFileSystem
{
public:
    CGfxFileSystem() = default;
    ~CGfxFileSystem();
    CGfxFileSystem(const CGfxFileSystem&) = delete;
    CGfxFileSystem& operator=(const CGfxFileSystem&) = delete;

    // Kept weakly: the facade owns the instance.
    static void SetInstance(const std::shared_ptr<CGfxFileSystem>& instance);
    static std::shared_ptr<CGfxFileSystem> GetInstance();

    // True also when there is no engine core or file system to ask, so that
    // callers without files go on as if the file were there.
    static bool FileExists(const std::string& path);
    // Empty when the file does not open.
    static std::shared_ptr<CGfxStream> OpenStream(const std::string& path, bool load);

private:
    static std::weak_ptr<CGfxFileSystem> s_Instance;
};

} // namespace Kelvo
