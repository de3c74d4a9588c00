#include "game/zoom/HOSceneWrapper.h"

#include "game/items2/IHOSInstance.h"

namespace Kelvo {

std::shared_ptr<IHOSwitchScene> cSimpleHoInstanceWrapper::Scene() const
{
    return std::dynamic_pointer_cast<IHOSwitchScene>(m_Instance.lock());
}

bool cSimpleHoInstanceWrapper::IsActive()
{
    std::shared_ptr<IHOSwitchScene> scene = Scene();
    return scene && scene->IsRunningOrPending();
}

int32_t cSimpleHoInstanceWrapper::GetOrderNumber()
{
    std::shared_ptr<IHOSwitchScene> scene = Scene();
    return scene ? scene->GetOrderNumber() : 0;
}

bool cSimpleHoInstanceWrapper::IsFinished()
{
    std::shared_ptr<IHOSwitchScene> scene = Scene();
    return scene && scene->IsSceneFinished();
}

void cSimpleHoInstanceWrapper::Start()
{
    if (std::shared_ptr<IHOSwitchScene> scene = Scene())
        scene->StartScene();
}

cIHOSInstanceWrapper::cIHOSInstanceWrapper(const std::shared_ptr<CIHOSInstance>& instance) : m_Instance(instance) {}

std::shared_ptr<CHierarchyObject> cIHOSInstanceWrapper::GetInstance() const
{
    return m_Instance.lock();
}

bool cIHOSInstanceWrapper::IsActive()
{
    std::shared_ptr<CIHOSInstance> scene = m_Instance.lock();
    return scene && !scene->IsFinished();
}

bool cIHOSInstanceWrapper::IsFinished()
{
    std::shared_ptr<CIHOSInstance> scene = m_Instance.lock();
    return scene && scene->IsFinished();
}

void cIHOSInstanceWrapper::Start()
{
    // The scene's own start does nothing while it runs or once it finished.
    if (std::shared_ptr<CIHOSInstance> scene = m_Instance.lock())
        scene->Start();
}

} // namespace Kelvo
