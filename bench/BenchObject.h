// The scene object the benchmark programs load, look up and raise events on:
// plain, grouped, list and reference fields, a published function and an
// event. Included by one source file of each program, which registers it.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/Reference.h"
#include "core/reflection/TriggerDef.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Bench {

class CBenchObject : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CBenchObject, CHierarchyObject)

public:
    void Show() { ++m_Shown; }

    // Kept from the declaration, to raise the event by definition.
    static inline std::weak_ptr<CTriggerDef> s_OnShow;
    int m_Count = 0;
    float m_Speed = 1.0f;
    std::string m_Label;
    vec2 m_Position;
    reference_ptr<CHierarchyObject> m_Target;
    std::vector<int> m_Steps;
    int m_Shown = 0;
};

KELVO_REGISTER_CLASS(CBenchObject, 0)

inline bool CBenchObject::DeclareClass(CClassDeclaration<CBenchObject>& c)
{
    using C = CBenchObject;
    c.Field<&C::m_Count>("Count");
    c.Field<&C::m_Speed>("Speed");
    c.Group("Texts");
    c.Field<&C::m_Label>("Label");
    c.Group("");
    c.Field<&C::m_Position>("Position");
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Steps>("Steps");
    c.Function("Show", &C::Show);
    s_OnShow = c.Trigger("OnShow");
    return true;
}

} // namespace Kelvo::Bench
