#include "core/hierarchy/TreeWalker.h"

#include "core/hierarchy/HierarchyObject.h"

namespace Kelvo {

CTreeWalker::CTreeWalker(const std::shared_ptr<CHierarchyObject>& start) : m_Current(start)
{
    m_Stack.reserve(128);
    if (start)
        PushChildren(*start);
}

void CTreeWalker::PushChildren(const CHierarchyObject& object)
{
    // Last child first, so the first child lies on top.
    for (int i = object.GetChildCount() - 1; i >= 0; --i)
        m_Stack.push_back(object.GetChild(i));
}

void CTreeWalker::Next()
{
    if (m_Stack.empty()) {
        m_Current.reset();
        return;
    }
    m_Current = m_Stack.back();
    m_Stack.pop_back();
    if (auto current = m_Current.lock())
        PushChildren(*current);
}

} // namespace Kelvo
