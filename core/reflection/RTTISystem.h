// The class registry: collects the type records made by static initialisers,
// numbers the class forest and answers lookups by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ClassTypeInfo.h"

namespace Kelvo {

class CRTTISystem
{
public:
    CRTTISystem();
    virtual ~CRTTISystem();
    CRTTISystem(const CRTTISystem&) = delete;
    CRTTISystem& operator=(const CRTTISystem&) = delete;

    // The one system; null before static initialisation made it and after exit destroyed it.
    static CRTTISystem* Get();

    // Registers every record not yet registered, numbers the forest and
    // declares the members of each class. Safe to run again for records made later.
    bool CollectTypes();
    bool RegisterType(const std::shared_ptr<CTypeInfo>& record);
    bool UnregisterType(const std::shared_ptr<CTypeInfo>& record);

    // Exact, case-sensitive name; value types included.
    std::shared_ptr<CTypeInfo> FindType(const std::string& name) const;
    // Classes only, following the table of renamed classes.
    std::shared_ptr<CClassTypeInfo> FindClass(const std::string& name) const;

    const std::vector<std::shared_ptr<CTypeInfo>>& GetRegisteredTypes() const { return m_Registered; }

private:
    void NumberForest();
    static void NumberSubtree(CTypeInfo* record, int& counter);
    std::shared_ptr<CClassTypeInfo> FindClassExact(const std::string& name) const;

    std::map<std::string, std::shared_ptr<CTypeInfo>, std::less<>> m_TypesByName;
    std::vector<std::shared_ptr<CTypeInfo>> m_Registered;
};

bool CollectTypes();
std::shared_ptr<CTypeInfo> FindTypeByName(const std::string& name);
std::shared_ptr<CClassTypeInfo> FindClassByName(const std::string& name);

// Makes the record of a class, ready for its static holder.
std::shared_ptr<CClassTypeInfo> RegisterClass(const std::string& name, size_t instanceSize, size_t alignment,
                                              ObjectFactory factory, InPlaceConstructor constructor,
                                              const SClassRoutines* routines, uint32_t classFlags);
std::shared_ptr<CTypeInfo> RegisterValueType(const std::string& name, size_t size, int valueKind, int typeId);

// Keeps a record and takes it out of the registry at exit.
class TypeRegistration
{
public:
    explicit TypeRegistration(std::shared_ptr<CTypeInfo> record);
    ~TypeRegistration();
    TypeRegistration(const TypeRegistration&) = delete;
    TypeRegistration& operator=(const TypeRegistration&) = delete;

private:
    std::shared_ptr<CTypeInfo> m_Record;
};

} // namespace Kelvo
