// The object list the collecting lookups hand out.
#pragma once

#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject;

class IHierarchyObjectCollection
{
public:
    virtual ~IHierarchyObjectCollection() = default;
    virtual int GetCount() const = 0;
    // The index is not checked: callers stay below GetCount.
    virtual std::shared_ptr<CHierarchyObject> GetAt(int index) const = 0;
};

class CHierarchyObjectCollection : public IHierarchyObjectCollection
{
public:
    int GetCount() const override { return static_cast<int>(m_Objects.size()); }
    std::shared_ptr<CHierarchyObject> GetAt(int index) const override { return m_Objects[index]; }

    void Append(const std::shared_ptr<CHierarchyObject>& object) { m_Objects.push_back(object); }
    const std::vector<std::shared_ptr<CHierarchyObject>>& GetObjects() const { return m_Objects; }

private:
    std::vector<std::shared_ptr<CHierarchyObject>> m_Objects;
};

} // namespace Kelvo
