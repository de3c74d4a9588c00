// References between objects: the target's id plus a cached weak pointer.
// Resolving returns the cached target while it lives and is attached to a
// map, else looks the id up in the object registry.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/ObjectInterfaces.h"

namespace Kelvo {

class base_reference_ptr
{
public:
    base_reference_ptr() = default;
    explicit base_reference_ptr(const MESK_GUID& id) : m_Id(id) {}

    const MESK_GUID& GetId() const { return m_Id; }
    bool IsNull() const { return m_Id.IsNull(); }
    // Null id, no cache.
    void Reset();
    // A new target: the cache is dropped.
    void SetId(const MESK_GUID& id);
    // Rewrites the id in place (a binary read); the cache stays.
    void ReplaceId(const MESK_GUID& id) { m_Id = id; }
    void SetQualifier(uint32_t qualifier) { m_Id.Qualifier = qualifier; }
    void DropCache() const { m_Cache.reset(); }
    std::string ToString() const;

protected:
    MESK_GUID m_Id;
    mutable std::weak_ptr<IHierarchyObject> m_Cache;
};

template <class T>
class reference_ptr : public base_reference_ptr
{
public:
    reference_ptr() = default;
    explicit reference_ptr(const MESK_GUID& id) : base_reference_ptr(id) {}
    // Copies the id and the cache; Get checks the cached object's class.
    reference_ptr(const base_reference_ptr& other) : base_reference_ptr(other) {}
    // Only an object attached to a map gives a set reference.
    reference_ptr(const std::shared_ptr<T>& object)
    {
        if (object && object->IsFlag0Set()) {
            m_Id = object->GetGUID();
            m_Cache = object;
        }
    }

    reference_ptr& operator=(const base_reference_ptr& other)
    {
        base_reference_ptr::operator=(other);
        return *this;
    }

    static reference_ptr FromText(const std::string& text);
    static bool AssignFromText(base_reference_ptr& target, const std::string& text)
    {
        target = FromText(text);
        return true;
    }

    // Empty when the id names no registered object or one of another class.
    std::shared_ptr<T> Get() const
    {
        // Checked here, where T is complete: a class may refer to its own kind.
        static_assert(std::is_base_of_v<IHierarchyObject, T>, "references point at scene objects");
        std::shared_ptr<IHierarchyObject> object = m_Cache.lock();
        if (object && !object->IsFlag0Set())
            object.reset();
        if (object) {
            if (auto typed = Cast(object))
                return typed;
        }
        std::shared_ptr<T> typed = Cast(FindRegisteredObject(m_Id));
        if (typed)
            m_Cache = typed;
        else
            m_Cache.reset();
        return typed;
    }

private:
    static std::shared_ptr<T> Cast(const std::shared_ptr<IHierarchyObject>& object)
    {
        if constexpr (std::is_same_v<T, IHierarchyObject>)
            return object;
        else
            return std::dynamic_pointer_cast<T>(object);
    }
};

// The id parsed from its text form, with an empty cache.
template <class T>
reference_ptr<T> reference_ptr<T>::FromText(const std::string& text)
{
    return reference_ptr<T>(ReferenceFromText(text));
}

} // namespace Kelvo
