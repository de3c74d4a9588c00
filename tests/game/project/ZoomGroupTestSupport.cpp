#include "tests/game/project/ZoomGroupTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CZoomSceneRecorder, 0)
KELVO_REGISTER_CLASS(CLoadListener, 0)

bool CZoomSceneRecorder::DeclareClass(CClassDeclaration<CZoomSceneRecorder>&)
{
    return true;
}

bool CZoomSceneRecorder::CloseOnLeave(bool onlyPopUps)
{
    m_Calls.push_back(onlyPopUps ? "close pop-ups" : "close");
    return false;
}

void CZoomSceneRecorder::AttachContent()
{
    m_Calls.push_back("attach");
}

void CZoomSceneRecorder::DetachContent()
{
    m_Calls.push_back("detach");
}

bool CLoadListener::DeclareClass(CClassDeclaration<CLoadListener>& c)
{
    c.Function("Heard", &CLoadListener::Heard);
    return true;
}

} // namespace Kelvo::Test
