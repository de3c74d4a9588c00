#include "minigames/framework/DebugShapes.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"

namespace Kelvo {

bool CDebugShapes::SetLinks(const std::shared_ptr<CDebugShapes>& self, const std::shared_ptr<CHierarchyObject>& owner)
{
    m_Self = self;
    m_Owner = owner;
    return true;
}

std::shared_ptr<CDebugShapes> CreateDebugShapes(std::shared_ptr<CHierarchyObject> owner)
{
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    if (!core || !core->IsEditorMode())
        return {};
    auto shapes = std::make_shared<CDebugShapes>();
    shapes->SetLinks(shapes, owner);
    return shapes;
}

} // namespace Kelvo
