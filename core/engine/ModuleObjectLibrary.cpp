#include "core/engine/ModuleObjectLibrary.h"

#include "core/base/Log.h"
#include "core/reflection/RTTISystem.h"

#include <utility>

namespace Kelvo {

CObjectLibrary::CObjectLibrary(std::string name, IMesk* core) : m_Name(std::move(name)), m_Core(core) {}

CObjectLibrary::~CObjectLibrary()
{
    m_Core = nullptr;
}

const std::string& CObjectLibrary::GetName() const
{
    return m_Name;
}

void CObjectLibrary::AskClassRecords(const std::string& libraryName, const std::vector<std::string>& classNames)
{
    size_t missing = 0;
    for (const std::string& name : classNames)
        if (!FindClassByName(name))
            ++missing;
    if (missing != 0)
        Log("%s: %zu of its %zu classes are not in this program", libraryName.c_str(), missing, classNames.size());
}

} // namespace Kelvo
