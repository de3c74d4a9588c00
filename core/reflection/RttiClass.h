// Base of every reflected object: its id, its weak self reference, the flag
// word whose bits back boolean fields, and its state bits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ClassRegistration.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/NullImplClass.h"

namespace Kelvo {

class CChunkReader;
class CChunkWriter;
class CClassField;
class CFunctionDef;
class CFunctionType;
class CTrigger;
class CTriggerDef;
class IFunctionBase;
class IStreamReader;
class IStreamWriter;
class IXMLNode;

enum EStateFlags : uint32_t
{
    STATE_FLAG_ATTACHED = 0x1,
    STATE_FLAG_DYNAMIC = 0x2,
};

class CRttiClass : public CNullImplClass, public std::enable_shared_from_this<CRttiClass>
{
    KELVO_DECLARE_CLASS(CRttiClass, void)

public:
    CRttiClass();
    ~CRttiClass() override;

    const MESK_GUID& GetGUID() const override { return m_Id; }
    int GetPropertyCount() const override;
    std::shared_ptr<IProperty> GetProperty(int index) override;
    uint32_t GetPropertyEditType(int index) const override;
    std::shared_ptr<IProperty> FindProperty(const std::string& name, const std::string& group) override;
    // The creator gives the id: a fresh one, the stored one, or the null id of a prototype.
    void SetGUID(const MESK_GUID& id) { m_Id = id; }

    const std::string& GetName() const override;
    const std::string& GetClassName() const override;
    bool HasFieldGroup(const std::string& group) const override;

    bool IsFlag0Set() const override { return (m_StateFlags & STATE_FLAG_ATTACHED) != 0; }
    void SetDynamic(bool on) override { SetStateFlags(STATE_FLAG_DYNAMIC, on); }
    bool IsDynamic() const override { return (m_StateFlags & STATE_FLAG_DYNAMIC) != 0; }
    bool IsKindOfType(const std::shared_ptr<CClassTypeInfo>& type) const override;
    bool IsExactType(const std::shared_ptr<CClassTypeInfo>& type) const override;

    // Stores the name without checks; only named objects keep one.
    virtual void SetNameRaw(const std::string& name);

    // Told after a property changed a field's value; scene objects react here.
    virtual void OnPropertyChanged(const std::shared_ptr<CClassField>& field);
    // The qualifier ids parsed for this object take: its map's layer value, 0 outside a map.
    virtual uint32_t GetLayerValue() const { return 0; }

    // Stored forms (RttiClassStoredForms.cpp): the compiled map block, the
    // stream record and the XML properties and events. Each writes only the
    // fields that differ from their defaults and the connected events.
    virtual bool LoadBinary(CChunkReader& reader, const GuidMap& idMap);
    virtual bool LoadStream(IStreamReader& reader, const GuidMap& idMap, uint32_t& byteCount);
    virtual bool LoadXml(const IXMLNode* element, const GuidMap& idMap);
    virtual bool SaveBinary(CChunkWriter& writer);
    virtual bool SaveStream(IStreamWriter& writer, uint32_t& byteCount);
    virtual bool SaveXml(IXMLNode& element);
    virtual bool LoadCustomDataBinary(CChunkReader& reader, const GuidMap& idMap);
    virtual bool LoadCustomDataStream(IStreamReader& reader, const GuidMap& idMap, uint32_t& byteCount);
    // State of the class that its fields cannot express; the base has none.
    virtual bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap);
    virtual bool SaveCustomDataBinary(CChunkWriter& writer);
    virtual bool SaveCustomDataStream(IStreamWriter& writer, uint32_t& byteCount);
    virtual bool SaveCustomData(IStreamWriter& writer);
    // The field that replaces an obsolete property name of map source files.
    virtual std::shared_ptr<CClassField> GetLegacyField(const std::string& name, const std::string& group,
                                                        bool& wholeValue);
    // Last chance for a property no field takes; false drops the value.
    virtual bool LoadLegacyProperty(const std::string& name, const std::string& group, const std::string& text);
    virtual void LoadXmlProperty(const std::shared_ptr<CClassTypeInfo>& type, const IXMLNode& element,
                                 const GuidMap& idMap);
    virtual void SaveXmlProperties(IXMLNode& element, const std::shared_ptr<CClassTypeInfo>& type);

    // Empty for an object no shared pointer owns (a prototype built in place).
    std::shared_ptr<CRttiClass> LockSelf() { return weak_from_this().lock(); }

    uint32_t GetStateFlags() const { return m_StateFlags; }
    void SetStateFlags(uint32_t mask, bool on);
    void ClearStateFlags(uint32_t mask) { m_StateFlags &= ~mask; }

    uint32_t GetObjectFlags() const { return m_ObjectFlags; }
    void SetObjectFlags(uint32_t flags) { m_ObjectFlags = flags; }

    // Named functions of the object's class.
    std::shared_ptr<CFunctionDef> FindFunction(const std::string& name) const;
    std::shared_ptr<CFunctionDef> FindFunctionOfType(const std::string& name,
                                                     const std::shared_ptr<CFunctionType>& type) const;
    int GetFunctionCount() const;
    std::shared_ptr<CFunctionDef> GetFunction(int index) const;
    bool CollectFunctionsOfType(const std::shared_ptr<CFunctionType>& type, std::vector<std::string>& names) const;
    bool CollectFunctionsLike(const IFunctionBase& callable, std::vector<std::string>& names) const;
    // Binds the callable to this object's function of that name.
    virtual bool BindFunction(const std::string& name, IFunctionBase& callable);

    // Events of the object (RttiClassTriggers.cpp).
    virtual unsigned GetTriggerDefCount() const;
    virtual std::shared_ptr<CTriggerDef> GetTriggerDef(unsigned index) const;
    virtual int GetTriggerCount() const;
    virtual std::shared_ptr<CTrigger> GetTrigger(int index) const;
    virtual std::shared_ptr<CTrigger> FindTypedTrigger(const std::string& eventName,
                                                       const std::shared_ptr<CFunctionType>& type) const;
    virtual std::shared_ptr<CTrigger> FindTriggerByDef(const std::shared_ptr<CTriggerDef>& definition) const;
    virtual std::shared_ptr<CTrigger> FindTrigger(const std::string& eventName) const;
    virtual std::shared_ptr<CTrigger> GetOrCreateTriggerByDef(const std::shared_ptr<CTriggerDef>& definition);
    virtual std::shared_ptr<CTrigger> GetOrCreateTypedTrigger(const std::string& eventName,
                                                              const std::shared_ptr<CFunctionType>& type);
    virtual std::shared_ptr<CTrigger> GetOrCreateTrigger(const std::string& eventName);
    virtual bool CollectFunctionsForTrigger(const std::shared_ptr<CTrigger>& trigger, std::vector<std::string>& names);
    virtual bool CollectTriggerDefsOfType(const std::shared_ptr<CFunctionDef>& function,
                                          std::vector<std::string>& names);
    // 1 something ran, 2 nothing could run, 3 no instance of the event.
    virtual int FireTriggerByDef(const std::shared_ptr<CTriggerDef>& definition);
    virtual int FireTrigger(const std::string& eventName);
    virtual bool ConnectTriggerByDef(const std::shared_ptr<CTriggerDef>& definition,
                                     const std::shared_ptr<CRttiClass>& target, const std::string& functionName);
    virtual bool ConnectTrigger(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                const std::string& functionName);
    virtual bool ConnectTriggerOnceByDef(const std::shared_ptr<CTriggerDef>& definition,
                                         const std::shared_ptr<CRttiClass>& target, const std::string& functionName);
    virtual bool ConnectTriggerOnce(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                    const std::string& functionName);
    virtual bool DisconnectTriggerByDef(const std::shared_ptr<CTriggerDef>& definition,
                                        const std::shared_ptr<CRttiClass>& target, const std::string& functionName);
    virtual bool DisconnectTrigger(const std::string& eventName, const std::shared_ptr<CRttiClass>& target,
                                   const std::string& functionName);
    virtual bool RemoveTriggerByDef(const std::shared_ptr<CTriggerDef>& definition);
    virtual bool RemoveTrigger(const std::string& eventName);

protected:
    MESK_GUID m_Id;
    // Bits backing boolean fields of derived classes; stored whole.
    uint32_t m_ObjectFlags = 0;
    uint32_t m_StateFlags = 0;
    // Newest event instance first; at most one per definition.
    std::shared_ptr<CTrigger> m_Triggers;

private:
    std::shared_ptr<CTriggerDef> CheckedDef(const std::shared_ptr<CTriggerDef>& definition) const;
    std::shared_ptr<CTriggerDef> DefByName(const std::string& eventName) const;
    std::shared_ptr<CTrigger> FindInList(const std::shared_ptr<CTriggerDef>& definition) const;
    std::shared_ptr<CTrigger> GetOrCreateInList(const std::shared_ptr<CTriggerDef>& definition);
    bool RemoveFromList(const std::shared_ptr<CTriggerDef>& definition);
    bool Connect(const std::shared_ptr<CTriggerDef>& definition, const std::shared_ptr<CRttiClass>& target,
                 const std::string& functionName, bool once);
    bool Disconnect(const std::shared_ptr<CTriggerDef>& definition, const std::shared_ptr<CRttiClass>& target,
                    const std::string& functionName);
};

} // namespace Kelvo
