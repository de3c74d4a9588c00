// Run-time type records: one per basic value type and one per reflected class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CClassTypeInfo;
class CRTTISystem;

enum ETypeKind : int
{
    TYPE_KIND_VALUE = 0,
    TYPE_KIND_CLASS = 3,
};

// Fixed ids of the basic value types; references carry TYPE_ID_REFERENCE,
// which no value type record has (nor 12).
enum ETypeId : int
{
    TYPE_ID_NONE = 0,
    TYPE_ID_VOID = 1,
    TYPE_ID_BOOL = 2,
    TYPE_ID_BYTE = 3,
    TYPE_ID_CHAR = 4,
    TYPE_ID_INT16 = 5,
    TYPE_ID_UINT16 = 6,
    TYPE_ID_INT32 = 7,
    TYPE_ID_UINT32 = 8,
    TYPE_ID_FLOAT = 9,
    TYPE_ID_DOUBLE = 10,
    TYPE_ID_STRING = 11,
    TYPE_ID_REFERENCE = 13,
    TYPE_ID_VEC2 = 14,
    TYPE_ID_VEC3 = 15,
    TYPE_ID_COLOR = 16,
    TYPE_ID_QUATERNION = 17,
};

class CTypeInfo
{
public:
    CTypeInfo(const std::string& name, size_t instanceSize, int kind, int typeId);
    virtual ~CTypeInfo();
    CTypeInfo(const CTypeInfo&) = delete;
    CTypeInfo& operator=(const CTypeInfo&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetKind() const { return m_Kind; }
    bool IsClassType() const { return (m_Kind & 3) != 0; }
    int GetTypeId() const { return m_TypeId; }
    int GetValueKind() const { return m_ValueKind; }
    void SetValueKind(int valueKind) { m_ValueKind = valueKind; }
    size_t GetInstanceSize() const { return m_InstanceSize; }
    int GetTypeNumber() const { return m_TypeNumber; }

    bool IsRegistered() const { return m_Registered; }
    bool IsInitialised() const { return m_Initialised; }
    int GetOrderNumber() const { return m_Order; }
    int GetDescendantCount() const { return m_DescendantCount; }
    int GetChildCount() const { return m_ChildCount; }
    int GetDepth() const { return m_Depth; }

    std::shared_ptr<CClassTypeInfo> GetBaseType() const { return m_Base.lock(); }
    std::shared_ptr<CTypeInfo> GetSelf() const { return m_Self.lock(); }
    void SetSelf(const std::shared_ptr<CTypeInfo>& self) { m_Self = self; }
    // The class record at that place of the child list (newest child first).
    std::shared_ptr<CClassTypeInfo> GetChild(int index) const;

    // Two comparisons on the forest numbering; a record derives from itself.
    virtual bool IsDerivedFrom(const CTypeInfo* base) const;
    virtual bool IsSameType(const CTypeInfo* other) const;
    // Levels between this record and the base, -1 when unrelated.
    virtual int GetDerivationDistance(const CTypeInfo* base) const;
    virtual void MarkRegistered();
    virtual bool LinkBase();
    virtual bool Initialize(void* buffer, size_t size);

    // The list of every record made so far, newest first.
    static CTypeInfo* GetFirstRecord();
    CTypeInfo* GetNextRecord() const { return m_NextRecord; }

protected:
    friend class CRTTISystem;

    std::weak_ptr<CClassTypeInfo> m_Base;
    std::weak_ptr<CTypeInfo> m_Self;
    int m_ValueKind = 0;
    std::string m_Name;
    int m_Kind;
    int m_TypeId;
    CTypeInfo* m_NextRecord = nullptr;
    size_t m_InstanceSize;
    CTypeInfo* m_NextSibling = nullptr;
    CTypeInfo* m_PrevSibling = nullptr;
    CTypeInfo* m_FirstChild = nullptr;
    int m_ChildCount = -1;
    int m_DescendantCount = -1;
    int m_Order = -1;
    int m_Depth = 0;
    int m_TypeNumber;
    bool m_Initialised = false;
    bool m_Registered = false;
};

} // namespace Kelvo
