#include "core/base/PathUtils.h"

namespace Kelvo {

namespace {

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

// The last '.' of the file name, or npos.
size_t ExtensionDot(const std::string& path)
{
    size_t dot = path.rfind('.');
    size_t separator = LastSeparator(path);
    if (dot == std::string::npos || (separator != std::string::npos && separator > dot))
        return std::string::npos;
    return dot;
}

} // namespace

std::string GetFileName(const std::string& path)
{
    size_t separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string GetFileTitle(const std::string& path)
{
    std::string name = GetFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string RemoveExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string GetFileExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string GetDirectory(const std::string& path)
{
    size_t last = path.find_last_of("/\\:");
    if (last == std::string::npos)
        return {};
    return path.substr(0, last + 1);
}

} // namespace Kelvo
