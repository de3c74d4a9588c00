#include "fuzz/FuzzStreams.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Kelvo::Fuzz {

CTempInputFile::CTempInputFile(const uint8_t* data, size_t size, const char* extension)
    : m_Extension(extension)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    m_Base = (folder / ("kelvo_fuzz_" + std::to_string(getpid()))).string();
    std::ofstream out(GetPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

CTempInputFile::~CTempInputFile()
{
    std::error_code error;
    std::filesystem::remove(GetPath(), error);
}

} // namespace Kelvo::Fuzz
