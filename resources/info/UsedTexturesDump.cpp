#include "resources/info/UsedTexturesDump.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"

namespace Kelvo {

bool ReadUsedTexturesDump(const std::function<void(const std::string& name)>& add)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files || !files->FileExists(kUsedTexturesDump))
        return false;
    const std::shared_ptr<IStreamReader> stream = files->OpenFileEx(kUsedTexturesDump, false);
    const std::shared_ptr<IXMLNode> document = stream ? core->LoadXMLNode(stream) : nullptr;
    for (int i = 0; document && i < document->GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> entry = document->GetChild(i);
        const char* name = entry ? entry->GetAttribute("name") : nullptr;
        add(name ? name : "");
    }
    return true;
}

} // namespace Kelvo
