// An engine core whose file system lives in memory, installed for the life of
// the object, so that graphics streams open files by name.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "tests/support/MemoryFileSystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class GfxFilesCore
{
public:
    GfxFilesCore()
    {
        MeskServices().m_FileSystem = files;
        SetMeskInstance(&m_Core);
    }
    ~GfxFilesCore()
    {
        SetMeskInstance(nullptr);
        MeskServices().m_FileSystem.reset();
    }
    GfxFilesCore(const GfxFilesCore&) = delete;
    GfxFilesCore& operator=(const GfxFilesCore&) = delete;

    void Put(const std::string& name, std::vector<std::uint8_t> bytes) { files->File(name) = std::move(bytes); }

    std::shared_ptr<CMemoryFileSystem> files = std::make_shared<CMemoryFileSystem>();

private:
    CMesk m_Core;
};

} // namespace Kelvo::Test
