#include "fuzz/FuzzFiles.h"

#include "core/engine/interface/MeskServices.h"

namespace Kelvo::Fuzz {

CFuzzFiles::CFuzzFiles() : m_Previous(GetMeskInstance()), m_PreviousFiles(MeskServices().m_FileSystem)
{
    MeskServices().m_FileSystem = m_Files;
    SetMeskInstance(&m_Core);
}

CFuzzFiles::~CFuzzFiles()
{
    SetMeskInstance(m_Previous);
    MeskServices().m_FileSystem = m_PreviousFiles;
}

void CFuzzFiles::Put(const std::string& name, const uint8_t* data, size_t size)
{
    m_Files->File(name).assign(data, data + size);
}

} // namespace Kelvo::Fuzz
