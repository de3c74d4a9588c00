#include "game/objects/GestureListening.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"

namespace Kelvo {

namespace {

std::shared_ptr<IWidgetsInputManager> ListeningInputManager()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    return input ? input->GetWidgetsInputManager() : nullptr;
}

} // namespace

void CGestureListening::Request(const std::shared_ptr<CHierarchyObject>& listener, bool deferred, bool inToolsMap)
{
    m_Wanted = true;
    if (deferred || m_Registered || inToolsMap || !listener)
        return;
    std::shared_ptr<IWidgetsInputManager> manager = ListeningInputManager();
    if (!manager)
        return;
    manager->AddListener(listener, m_Kinds);
    m_Registered = true;
}

void CGestureListening::Stop(const std::shared_ptr<CHierarchyObject>& listener)
{
    m_Wanted = false;
    if (!m_Registered)
        return;
    m_Registered = false;
    if (std::shared_ptr<IWidgetsInputManager> manager = ListeningInputManager())
        manager->RemoveListener(listener);
}

} // namespace Kelvo
