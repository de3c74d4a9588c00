// The type record of a reflected class: factory, class flags, declared
// fields and instance counts.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/FieldNameIndex.h"
#include "core/reflection/TypeInfo.h"

namespace Kelvo {

class CClassField;
class CRttiClass;
class CFunctionDef;
class CFunctionType;
class CTriggerDef;
struct MESK_GUID;

enum EClassFlags : uint32_t
{
    CLASS_FLAG_NO_INSTANCES = 0x1,
    CLASS_FLAG_PROJECT_NODE = 0x2,
    CLASS_FLAG_ABSTRACT = 0x4,
    CLASS_FLAG_COMPONENT = 0x8,
    CLASS_FLAG_ROOT = 0x10,
    CLASS_FLAG_ACTION = 0x20,
    CLASS_FLAG_CONDITION = 0x40,
};

using ObjectFactory = std::shared_ptr<CRttiClass> (*)(const MESK_GUID* id, const std::string* name);
using InPlaceConstructor = CRttiClass* (*)(void* memory);

// The two static routines of a class: linking its base, declaring its members.
struct SClassRoutines
{
    bool (*LinkBase)(const std::shared_ptr<CClassTypeInfo>& type);
    bool (*Declare)(const std::shared_ptr<CClassTypeInfo>& type);
};

class CClassTypeInfo : public CTypeInfo
{
public:
    CClassTypeInfo(const std::string& name, size_t instanceSize, size_t alignment, ObjectFactory factory,
                   InPlaceConstructor constructor, const SClassRoutines* routines, uint32_t classFlags);
    ~CClassTypeInfo() override;

    uint32_t GetClassFlags() const { return m_ClassFlags; }
    bool IsAbstract() const { return (m_ClassFlags & CLASS_FLAG_ABSTRACT) != 0; }
    void SetBaseType(const std::shared_ptr<CClassTypeInfo>& base) { m_Base = base; }

    bool LinkBase() override;
    // Declares the members against a prototype (built in the buffer when it fits).
    bool Initialize(void* buffer, size_t size) override;
    // True when a fresh prototype holds every field's default.
    virtual bool CheckDefaults(void* buffer, size_t size);
    bool DeclareMembers(CRttiClass* prototype);

    // Empty for classes without a factory or with CLASS_FLAG_NO_INSTANCES.
    virtual std::shared_ptr<CRttiClass> CreateInstance(const MESK_GUID* id, const std::string* name);
    void DecrementInstanceCount();
    uint32_t GetCreatedCount() const { return m_CreatedCount; }
    uint32_t GetLiveCount() const { return m_LiveCount; }

    // Declaration; a refused field gives an empty pointer.
    std::shared_ptr<CClassField> AddField(const std::shared_ptr<CClassField>& field);

    // By full name: the name alone when the group is empty, else group + "." + name.
    // An empty pointer when there is none; records and their fields live for the run.
    const std::shared_ptr<CClassField>& FindField(const std::string& name, const std::string& group = {}) const;
    const std::shared_ptr<CClassField>& FindOwnField(const std::string& name, const std::string& group = {}) const;
    const std::shared_ptr<CClassField>& FindFieldByFullName(const std::string& fullName) const;
    bool HasFieldGroup(const std::string& group) const;

    int GetFieldCount() const { return static_cast<int>(m_Fields.size()); }
    int GetOwnFieldCount() const { return static_cast<int>(m_OwnFields.size()); }
    int GetStoredFieldCount() const { return static_cast<int>(m_StoredFields.size()); }
    // Checked: empty outside the list.
    std::shared_ptr<CClassField> GetFieldAt(int index) const;
    std::shared_ptr<CClassField> GetOwnFieldAt(int index) const;
    std::shared_ptr<CClassField> GetStoredFieldAt(int index) const;

    // Named functions: false (nothing added) when the definition cannot be resolved.
    bool AddFunction(const std::shared_ptr<CFunctionDef>& definition);
    // The newest definition of the name without a type; with one, the first
    // of its overload chain of exactly that type, else the first it accepts.
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name,
                                               const std::shared_ptr<CFunctionType>& type = nullptr) const;
    std::shared_ptr<CFunctionDef> FindFunctionBySignature(const std::string& signature) const;
    int GetFunctionCount() const { return static_cast<int>(m_Functions.size()); }
    std::shared_ptr<CFunctionDef> GetFunctionAt(int index) const;

    // Events: the definition, or empty (nothing added) when its type cannot be made.
    std::shared_ptr<CTriggerDef> AddTriggerDef(const std::shared_ptr<CTriggerDef>& definition);
    std::shared_ptr<CTriggerDef> FindTriggerDef(const std::string& name) const;
    int GetTriggerDefCount() const { return static_cast<int>(m_TriggerDefs.size()); }
    std::shared_ptr<CTriggerDef> GetTriggerDefAt(int index) const;

private:
    // A prototype of this class, in the buffer when it fits, else a counted instance.
    struct SPrototype
    {
        CRttiClass* Object = nullptr;
        std::shared_ptr<CRttiClass> Owner;
    };
    SPrototype BuildPrototype(void* buffer, size_t size);
    static void ReleasePrototype(SPrototype& prototype);
    void InheritMembers(const CClassTypeInfo& base);
    void InheritFunctionsAndEvents(const CClassTypeInfo& base);
    void ClearFunctionsAndEvents();

    const SClassRoutines* m_Routines;
    ObjectFactory m_Factory;
    InPlaceConstructor m_Constructor;
    uint32_t m_ClassFlags;
    size_t m_Alignment;
    std::vector<std::shared_ptr<CClassField>> m_Fields;
    std::vector<std::shared_ptr<CClassField>> m_OwnFields;
    std::vector<std::shared_ptr<CClassField>> m_StoredFields;
    CFieldNameIndex m_FieldsByName;
    CFieldNameIndex m_OwnFieldsByName;
    std::vector<std::shared_ptr<CFunctionDef>> m_Functions;
    std::vector<std::shared_ptr<CFunctionDef>> m_OwnFunctions;
    std::map<std::string, std::shared_ptr<CFunctionDef>, std::less<>> m_FunctionsByName;
    std::map<std::string, std::shared_ptr<CFunctionDef>, std::less<>> m_OwnFunctionsByName;
    std::map<std::string, std::shared_ptr<CFunctionDef>, std::less<>> m_FunctionsBySignature;
    std::vector<std::shared_ptr<CTriggerDef>> m_TriggerDefs;
    std::vector<std::shared_ptr<CTriggerDef>> m_OwnTriggerDefs;
    std::map<std::string, std::shared_ptr<CTriggerDef>, std::less<>> m_TriggerDefsByName;
    std::map<std::string, std::shared_ptr<CTriggerDef>, std::less<>> m_OwnTriggerDefsByName;
    // Objects are made on the background loader too.
    std::atomic<uint32_t> m_CreatedCount{0};
    std::atomic<uint32_t> m_LiveCount{0};
    bool m_DefaultsTaken = false;
};

} // namespace Kelvo
