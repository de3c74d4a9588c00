// The interfaces every reflected object answers: property access, its class
// and names, and the operations of an object in the scene tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CClassTypeInfo;
class IProperty;
struct MESK_GUID;

class IProperties
{
public:
    virtual ~IProperties() = default;

    virtual const MESK_GUID& GetGUID() const = 0;
    virtual int GetPropertyCount() const = 0;
    // A new property for the field at that place of the class's field list;
    // empty outside the list.
    virtual std::shared_ptr<IProperty> GetProperty(int index) = 0;
    // 0 outside the list.
    virtual uint32_t GetPropertyEditType(int index) const = 0;
    // An empty group finds only fields declared without one.
    virtual std::shared_ptr<IProperty> FindProperty(const std::string& name, const std::string& group) = 0;
};

class ISchema : public IProperties
{
public:
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetClassName() const = 0;
    virtual std::shared_ptr<CClassTypeInfo> GetTypeInfo() const = 0;
    // Some field of the class (inherited ones too) has exactly this group.
    virtual bool HasFieldGroup(const std::string& group) const = 0;
};

class IHierarchyObject : public ISchema
{
public:
    virtual std::string GetFullName() const = 0;
    // Attached to a map.
    virtual bool IsFlag0Set() const = 0;
    // Created at run time rather than loaded with its map.
    virtual void SetDynamic(bool on) = 0;
    virtual bool IsDynamic() const = 0;
    // The object's class is the given class or derives from it.
    virtual bool IsKindOfType(const std::shared_ptr<CClassTypeInfo>& type) const = 0;
    virtual bool IsExactType(const std::shared_ptr<CClassTypeInfo>& type) const = 0;
    virtual const std::string& GetAuxName() const = 0;
    virtual const std::string& GetEmptyName() const = 0;
};

} // namespace Kelvo
