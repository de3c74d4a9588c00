#include "scenario/ScenarioInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "scenario/BaseScene2D.h"
#include "scenario/FaderScenario.h"
#include "scenario/FireActionsTrack.h"
#include "scenario/HitmapCache.h"
#include "scenario/HitmapImage.h"
#include "scenario/NonWideScene2D.h"
#include "scenario/ProgressScenario.h"
#include "scenario/TimelineValueActions.h"
#include "scenario/Timer.h"
#include "scenario/ValueKeys.h"
#include "scenario/WideScene2D.h"
#include "scenario/WidgetHitmapComponent.h"
#include "scenario/ZoomingRectangle.h"
#include "widgets/ScrollArea.h"
#include "widgets/ScrollBar.h"
#include "widgets/Widget.h"

namespace Kelvo {

void InstallScenario()
{
    AddEngineClasses({
        &CActionKey::GetStaticTypeInfo,
        &CActionBool::GetStaticTypeInfo,
        &CActionColor::GetStaticTypeInfo,
        &CActionFloat::GetStaticTypeInfo,
        &CActionQuaternion::GetStaticTypeInfo,
        &CActionVec2::GetStaticTypeInfo,
        &CActionVec2Sin::GetStaticTypeInfo,
        &CActionVec3::GetStaticTypeInfo,
        &CAction::GetStaticTypeInfo,
        &CKey::GetStaticTypeInfo,
        &CKeyFireAction::GetStaticTypeInfo,
        &CKeyBool::GetStaticTypeInfo,
        &CKeyColor::GetStaticTypeInfo,
        &CKeyBaseFloat::GetStaticTypeInfo,
        &CKeyFloat::GetStaticTypeInfo,
        &CKeyAngle::GetStaticTypeInfo,
        &CKeyQuaternion::GetStaticTypeInfo,
        &CKeyString::GetStaticTypeInfo,
        &CKeyVec2::GetStaticTypeInfo,
        &CKeyVec3::GetStaticTypeInfo,
        &CTrack::GetStaticTypeInfo,
        &CFireActionsTrack::GetStaticTypeInfo,
        &CScenario::GetStaticTypeInfo,
        &CScenarioEx::GetStaticTypeInfo,
        &CFaderScenario::GetStaticTypeInfo,
        &CTimer::GetStaticTypeInfo,
        &CProgressScenario::GetStaticTypeInfo,
        &CBaseScene2D::GetStaticTypeInfo,
        &CWideScene2D::GetStaticTypeInfo,
        &CNonWideScene2D::GetStaticTypeInfo,
        &CZoomingRectangle::GetStaticTypeInfo,
        &CWidget::GetStaticTypeInfo,
        &CWidgetComponent::GetStaticTypeInfo,
        &CWidgetHitmapComponent::GetStaticTypeInfo,
        &CScrollBar::GetStaticTypeInfo,
        &CScrollArea::GetStaticTypeInfo,
    });
}

void InstallScenarioFactories()
{
    HitMaskSource() = [](const std::string& name) -> std::shared_ptr<IHitMask> {
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
        if (name.empty() || !files || !files->FileExists(name))
            return {};
        return CHitmapCache::Instance().GetOrLoad(name);
    };
    EngineHooks().m_FreeScenarioRegistry = [] { CHitmapCache::Instance().Clear(); };
}

} // namespace Kelvo
