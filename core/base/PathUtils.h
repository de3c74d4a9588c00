// Taking file paths apart; '/' and '\' both separate folders.
#pragma once

#include <string>

namespace Kelvo {

std::string GetFileName(const std::string& path);
// The file name without its extension.
std::string GetFileTitle(const std::string& path);
// The path without the extension of its file name.
std::string RemoveExtension(const std::string& path);
// Without the '.'; empty when the file name has none.
std::string GetFileExtension(const std::string& path);
// Up to and including the last '/', '\' or ':'; empty when there is none.
std::string GetDirectory(const std::string& path);

} // namespace Kelvo
