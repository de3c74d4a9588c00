// Scene objects with values, references, lists and events, for the tests of
// the map files, cloning and class changes.
#pragma once

#include <string>
#include <vector>

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

namespace Kelvo::Test {

class CMapThing : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMapThing, CHierarchyObject)

public:
    void Show() {}
    void Hide() {}
    void OnLoad() override;

    int m_Count = 0;
    std::string m_Label;
    reference_ptr<CHierarchyObject> m_Target;
    std::vector<reference_ptr<CHierarchyObject>> m_Targets;
};

// Another class sharing some of CMapThing's fields.
class CMapOther : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMapOther, CHierarchyObject)

public:
    void Show() {}

    float m_Count = 0.0f;
    std::string m_Label;
    int m_Size = 0;
};

// The names of the objects told OnLoad, in order.
std::vector<std::string>& LoadLog();

} // namespace Kelvo::Test
