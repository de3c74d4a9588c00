// The object library of a module linked into the program: its name, the engine
// core its classes reach through it, and the list of its classes by name.
//
// A module has at most one library at a time. The core owns it
// (IMesk::RegisterObjectLibrary); the module keeps only a weak reference, so
// GetInstance and GetCore answer empty from the core's teardown on. A module
// derives its library with its name and class list:
//
//     class CMyLibrary : public CModuleObjectLibrary<CMyLibrary>
//     {
//     public:
//         static constexpr const char* kName = "Mine";
//         static const std::vector<std::string>& GetClassNames();
//         using CModuleObjectLibrary::CModuleObjectLibrary;
//     };
#pragma once

#include "core/engine/interface/IObjectLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IMesk;

class CObjectLibrary : public IObjectLibrary
{
public:
    CObjectLibrary(std::string name, IMesk* core);
    ~CObjectLibrary() override;

    const std::string& GetName() const override;
    IMesk* GetLibraryCore() const { return m_Core; }

    // Asks the class registry for each listed class's record and drops the
    // answers; the classes registered themselves before. Names the program
    // does not hold are counted in one log line.
    static void AskClassRecords(const std::string& libraryName, const std::vector<std::string>& classNames);

private:
    std::string m_Name;
    IMesk* m_Core;
};

template <class Library>
class CModuleObjectLibrary : public CObjectLibrary
{
public:
    explicit CModuleObjectLibrary(IMesk* core) : CObjectLibrary(Library::kName, core) {}

    // Empty while a library of the module lives: the first stays in force.
    static std::shared_ptr<Library> Create(IMesk* core)
    {
        if (GetInstance())
            return {};
        auto library = std::make_shared<Library>(core);
        SetInstance(library);
        return library;
    }

    static void SetInstance(std::shared_ptr<Library> library)
    {
        Instance() = library;
        RegisterClasses();
    }

    static std::shared_ptr<Library> GetInstance() { return Instance().lock(); }

    // Null before the library exists and after the core released it.
    static IMesk* GetCore()
    {
        const std::shared_ptr<Library> library = GetInstance();
        return library ? library->GetLibraryCore() : nullptr;
    }

    static void RegisterClasses() { AskClassRecords(Library::kName, Library::GetClassNames()); }

private:
    static std::weak_ptr<Library>& Instance()
    {
        static std::weak_ptr<Library> s_Instance;
        return s_Instance;
    }
};

} // namespace Kelvo
