// An engine core whose file system lives in memory, installed for the life of
// the object, for readers that open their files by name through the core.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "tests/support/MemoryFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo::Fuzz {

class CFuzzFiles
{
public:
    CFuzzFiles();
    ~CFuzzFiles();
    CFuzzFiles(const CFuzzFiles&) = delete;
    CFuzzFiles& operator=(const CFuzzFiles&) = delete;

    void Put(const std::string& name, const uint8_t* data, size_t size);
    CMesk& GetCore() { return m_Core; }
    Test::CMemoryFileSystem& GetFiles() { return *m_Files; }

private:
    IMesk* m_Previous;
    std::shared_ptr<IFileSystem> m_PreviousFiles;
    std::shared_ptr<Test::CMemoryFileSystem> m_Files = std::make_shared<Test::CMemoryFileSystem>();
    CMesk m_Core;
};

} // namespace Kelvo::Fuzz
