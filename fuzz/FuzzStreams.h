// Memory streams and temporary files over the fuzzer's bytes.
#pragma once

#include "core/filesystem/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo::Fuzz {

inline std::shared_ptr<IStreamReader> BytesStream(const uint8_t* data, size_t size, const char* name)
{
    return std::make_shared<CMemoryStreamReader>(data, static_cast<uint32_t>(size), name);
}

// A file holding the bytes, removed with the object, for readers that take
// only a path. Its name is unique to the process.
class CTempInputFile
{
public:
    CTempInputFile(const uint8_t* data, size_t size, const char* extension);
    ~CTempInputFile();
    CTempInputFile(const CTempInputFile&) = delete;
    CTempInputFile& operator=(const CTempInputFile&) = delete;

    // The path without the extension.
    const std::string& GetBase() const { return m_Base; }
    std::string GetPath() const { return m_Base + m_Extension; }

private:
    std::string m_Base;
    std::string m_Extension;
};

} // namespace Kelvo::Fuzz
