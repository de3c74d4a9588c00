#include "core/engine/creation/MeskFileSystemHost.h"

#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/creation/MeskEngine.h"
#include "platform/sys/regex/Regex.h"

namespace Kelvo {

std::shared_ptr<IConfig> CMeskFileSystemHost::GetConfig()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetConfig() : nullptr;
}

std::shared_ptr<ILoadInfo> CMeskFileSystemHost::GetLoadInfo()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetLoadInfo() : nullptr;
}

std::shared_ptr<IJSONManager> CMeskFileSystemHost::GetJSONManager()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetJSONManager() : nullptr;
}

EPackageMode CMeskFileSystemHost::GetPackageMode()
{
    return IsMobileDevice() ? EPackageMode::Plain : EPackageMode::Scrambled;
}

void CMeskFileSystemHost::SetStartupFailureText(const std::string& text)
{
    Kelvo::SetStartupFailureText(text);
}

std::shared_ptr<IXMLNode> CMeskFileSystemHost::LoadXMLNode(std::shared_ptr<IStreamReader> stream)
{
    IMesk* core = GetMeskInstance();
    return core ? core->LoadXMLNode(std::move(stream)) : nullptr;
}

bool CMeskFileSystemHost::RegexMatch(const std::string& pattern, const std::string& text)
{
    // A file search wants the whole name, not a search inside it.
    return RegexFullMatch(pattern, text);
}

} // namespace Kelvo
