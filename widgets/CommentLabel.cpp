#include "widgets/CommentLabel.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCommentLabel, 0)

bool CCommentLabel::DeclareClass(CClassDeclaration<CCommentLabel>& c)
{
    using C = CCommentLabel;
    c.Field<&C::m_DefaultFont>("Default Font").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_DefaultColor>("Default Color").Flags(FIELD_FLAG_MARKED);
    return true;
}

// Before its first load a label holds what that load would capture, so that a
// copy, which is loaded, equals the label it was made from.
CCommentLabel::CCommentLabel() : m_DefaultFont(m_FontName), m_DefaultColor(m_Color) {}

void CCommentLabel::OnLoad()
{
    CLabel::OnLoad();
    m_DefaultFont = m_FontName;
    m_DefaultColor = m_Color;
}

} // namespace Kelvo
