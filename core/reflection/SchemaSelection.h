// The schema of a selection of objects, for the editor: its properties are
// the fields all selected objects share (those of their common class), each
// a CPropertySelection over the objects' own properties. The selection never
// keeps an object alive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ObjectInterfaces.h"
#include "core/base/Threads.h"

namespace Kelvo {

class CFunctionDef;
class CFunctionType;
class CPropertySelection;
class CRttiClass;
class CTrigger;
class CTriggerDef;
class IFunctionBase;
class IHierarchy;

class ISchemaSelection : public ISchema
{
public:
    // Entries whose objects are gone included.
    virtual int GetObjectCount() const = 0;
    // Empty for an entry whose object is gone.
    virtual std::shared_ptr<CRttiClass> GetObject(int index) const = 0;
    virtual void AddObject(const std::shared_ptr<CRttiClass>& object) = 0;
    virtual void RemoveObject(const std::shared_ptr<CRttiClass>& object) = 0;
    virtual void Clear() = 0;
    // Waits while another thread holds the selection.
    virtual void Synchronize() = 0;
};

class CSchemaSelection : public ISchemaSelection
{
public:
    // A new empty selection that knows its own pointer.
    static std::shared_ptr<CSchemaSelection> Create();

    const MESK_GUID& GetGUID() const override;
    int GetPropertyCount() const override { return static_cast<int>(m_Properties.size()); }
    std::shared_ptr<IProperty> GetProperty(int index) override;
    uint32_t GetPropertyEditType(int index) const override;
    std::shared_ptr<IProperty> FindProperty(const std::string& name, const std::string& group) override;
    const std::string& GetName() const override;
    const std::string& GetClassName() const override;
    std::shared_ptr<CClassTypeInfo> GetTypeInfo() const override { return m_CommonClass; }
    bool HasFieldGroup(const std::string& group) const override;

    // The common class's functions and events; a selection has no event instances.
    int GetFunctionCount() const;
    std::shared_ptr<CFunctionDef> GetFunction(int index) const;
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name) const;
    std::shared_ptr<CFunctionDef> FindFunctionOfType(const std::string& name,
                                                     const std::shared_ptr<CFunctionType>& type) const;
    unsigned GetTriggerDefCount() const;
    std::shared_ptr<CTriggerDef> GetTriggerDef(unsigned index) const;
    int GetTriggerCount() const { return 0; }
    std::shared_ptr<CTrigger> GetTrigger(int) const { return {}; }
    std::shared_ptr<CTrigger> FindTypedTrigger(const std::string&, const std::shared_ptr<CFunctionType>&) const
    {
        return {};
    }
    std::shared_ptr<CTrigger> FindTriggerByDef(const std::shared_ptr<CTriggerDef>&) const { return {}; }
    std::shared_ptr<CTrigger> FindTrigger(const std::string&) const { return {}; }
    std::shared_ptr<CTrigger> GetOrCreateTriggerByDef(const std::shared_ptr<CTriggerDef>&) { return {}; }
    std::shared_ptr<CTrigger> GetOrCreateTypedTrigger(const std::string&, const std::shared_ptr<CFunctionType>&)
    {
        return {};
    }
    std::shared_ptr<CTrigger> GetOrCreateTrigger(const std::string&) { return {}; }
    // The first live object's answers; false when none is left.
    bool CollectFunctionsOfType(const std::shared_ptr<CFunctionType>& type, std::vector<std::string>& names);
    bool CollectFunctionsLike(const IFunctionBase& callable, std::vector<std::string>& names);
    bool CollectFunctionsForTrigger(const std::shared_ptr<CTrigger>& trigger, std::vector<std::string>& names);
    bool CollectTriggerDefsOfType(const std::shared_ptr<CFunctionDef>& function, std::vector<std::string>& names);
    bool IsOfSchemaClass(const std::shared_ptr<CRttiClass>&) const { return false; }
    std::shared_ptr<IHierarchy> GetHierarchy() const { return {}; }
    std::shared_ptr<CRttiClass> GetSchemaObject() const { return {}; }

    int GetObjectCount() const override { return static_cast<int>(m_Objects.size()); }
    std::shared_ptr<CRttiClass> GetObject(int index) const override;
    void AddObject(const std::shared_ptr<CRttiClass>& object) override;
    void RemoveObject(const std::shared_ptr<CRttiClass>& object) override;
    void Clear() override;
    void Synchronize() override;

    // The class every live object is or derives from; computed on demand.
    std::shared_ptr<CClassTypeInfo> GetCommonClass();

private:
    // Removes the properties of fields the common class does not have.
    void DropForeignProperties();
    // Removes the entries whose objects are gone; true when none is left.
    bool PruneExpired();
    std::shared_ptr<CRttiClass> FirstLiveObject();

    std::weak_ptr<CSchemaSelection> m_Self;
    std::shared_ptr<CClassTypeInfo> m_CommonClass;
    std::vector<std::weak_ptr<CRttiClass>> m_Objects;
    std::vector<std::shared_ptr<CPropertySelection>> m_Properties;
    CriticalSection m_Lock;
};

} // namespace Kelvo
