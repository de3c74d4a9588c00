// What project loading asks of the new map it loads a project file into. The
// map subsystem answers it over a map made with IMesk::CreateHierarchy.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Kelvo {

class CClassTypeInfo;
class CRttiClass;

class IProjectMap
{
public:
    virtual ~IProjectMap() = default;

    // The map's byte option (CHierarchy::SetLayerFlag).
    virtual void SetOption(bool option) = 0;
    // Loads the compiled file (CHierarchy::ReloadCompiledFile with true) or
    // the source file (CHierarchy::LoadMapEx with true); neither reports, an
    // unreadable file leaves the map without a project root.
    virtual void LoadCompiled(const std::string& fileName) = 0;
    virtual void LoadSource(const std::string& fileName) = 0;
    virtual std::shared_ptr<CRttiClass> GetRoot() = 0;
    // The map's objects of the class or a class derived from it.
    virtual size_t CountObjectsOfClass(const std::shared_ptr<CClassTypeInfo>& type) = 0;
};

} // namespace Kelvo
