#include "core/engine/MovieDescription.h"

#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/base/PathUtils.h"
#include "core/base/TextConversions.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

namespace Kelvo {

bool ResolveMoviePath(const std::string& name, std::string& movieFile)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> fileSystem = core ? core->GetFileSystem() : nullptr;
    if (!fileSystem)
        return false;

    // A build leaves descriptions out and ships the movie of its own format.
    const std::shared_ptr<ILoadInfo> loadInfo = core->GetLoadInfo();
    if (loadInfo && loadInfo->IsLoaded() && GetFileExtension(name) == "kelvomovie" && !fileSystem->FileExists(name)) {
        movieFile = RemoveExtension(name) + "." + loadInfo->GetVideoExtension();
        return fileSystem->FileExists(movieFile);
    }

    if (name.find(".kelvomovie") == std::string::npos && name.find(".ogv") == std::string::npos &&
        name.find(".webm") == std::string::npos)
        return false;
    const std::string description = name.substr(0, name.rfind('.')) + ".kelvomovie";
    if (!fileSystem->FileExists(description))
        return false;
    std::shared_ptr<IStreamReader> stream = fileSystem->OpenFileEx(description, false);
    const std::shared_ptr<IXMLNode> root = stream ? core->LoadXMLNode(std::move(stream)) : nullptr;
    if (!root || !StrIEquals(root->GetName(), "movie"))
        return false;

    movieFile = root->GetAttribute("source");
    const std::shared_ptr<IDeviceTypeInfo> device = core->GetDeviceTypeInfo();
    if (!device)
        return true;
    for (int i = 0; i < root->GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> child = root->GetChild(i);
        if (child && StrIEquals(child->GetName(), "override") && child->HasAttribute("device") &&
            StrIEquals(child->GetAttribute("device"), device->GetName())) {
            movieFile = child->GetAttribute("source");
            break;
        }
    }
    return true;
}

} // namespace Kelvo
