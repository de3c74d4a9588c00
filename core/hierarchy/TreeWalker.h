// Pre-order walk over a subtree: the start object, then each child's whole
// subtree in sibling order. Objects are held weakly, so an object that dies
// during the walk ends it there; operations that destroy objects collect first.
#pragma once

#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject;

class CTreeWalker
{
public:
    explicit CTreeWalker(const std::shared_ptr<CHierarchyObject>& start);

    void Next();
    // Empty when the walk is over or the current object has died.
    std::shared_ptr<CHierarchyObject> GetCurrent() const { return m_Current.lock(); }

private:
    void PushChildren(const CHierarchyObject& object);

    std::weak_ptr<CHierarchyObject> m_Current;
    std::vector<std::weak_ptr<CHierarchyObject>> m_Stack;
};

} // namespace Kelvo
