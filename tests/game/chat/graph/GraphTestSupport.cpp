#include "tests/game/chat/graph/GraphTestSupport.h"

#include "core/reflection/ClassField.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CMoveEndedNote, 0)

bool CMoveEndedNote::DeclareClass(CClassDeclaration<CMoveEndedNote>& c)
{
    c.Function("Heard", &CMoveEndedNote::Heard);
    return true;
}

KELVO_REGISTER_CLASS(CNotedGraphNode, 0)

bool CNotedGraphNode::DeclareClass(CClassDeclaration<CNotedGraphNode>&)
{
    return true;
}

void CNotedGraphNode::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    m_Announced.push_back(field ? field->GetName() : "?");
    CGraphNode::OnPropertyChanged(field);
}

} // namespace Kelvo::test
