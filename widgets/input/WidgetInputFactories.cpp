#include "widgets/input/WidgetInputFactories.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "platform/input/InputHooks.h"
#include "widgets/input/Cursor.h"
#include "widgets/input/CursorObject.h"
#include "widgets/input/CursorPreset.h"
#include "widgets/input/WidgetsInputManager.h"

namespace Kelvo {

void InstallWidgetInputFactories()
{
    AddEngineClasses({&CCursorObject::GetStaticTypeInfo, &CCursorPreset::GetStaticTypeInfo});
    InputHooks().m_CreateWidgetsInputManager = []() -> std::shared_ptr<IWidgetsInputManager> {
        auto manager = std::make_shared<CWidgetsInputManager>();
        // The maps' picking and removals reach the manager through this hook.
        SetHierarchyInputHook(manager->GetHierarchyHook());
        return manager;
    };
    EngineHooks().m_CreateCursor = []() -> std::shared_ptr<ICursor> { return std::make_shared<CCursor>(); };
}

} // namespace Kelvo
