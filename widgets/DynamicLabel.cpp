#include "widgets/DynamicLabel.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDynamicLabel, 0)

bool CDynamicLabel::DeclareClass(CClassDeclaration<CDynamicLabel>&)
{
    return true;
}

void CDynamicLabel::PreloadResources(bool fromFile)
{
    CBaseLabel::PreloadResources(fromFile);
    if (!fromFile)
        MarkForTools();
}

void CDynamicLabel::OnLoad()
{
    CBaseLabel::OnLoad();
    MarkForTools();
}

// The lines built just before stay until something else marks them due.
void CDynamicLabel::MarkForTools()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        m_Text = "dynamic";
}

} // namespace Kelvo
