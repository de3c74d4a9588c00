// Recording stand-ins for the close-up switchers, close-ups and sudden zooms of higher
// floors that the zoom and switch actions reach by class name. What they are
// asked goes to the action tests' journal as "Name:what".
#pragma once

#include "game/map/SuddenZoom.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "logic/actions/ZoomTargets.h"
#include "tests/logic/actions/ActionTestSupport.h"
#include "tests/support/ZoomContentHookDouble.h"
#include "widgets/Widget.h"

#include <cstdint>

namespace Kelvo::Test {

// "CZoomContent": an expiry counter and the event "OnExpired"; open while
// visible, and taken as open while its show override is set.
class CZoomContentStandIn : public CWidget, public CZoomContentHookDouble, public IZoomExpiry
{
    KELVO_DECLARE_CLASS(CZoomContentStandIn, CWidget)

public:
    void DecExpiredCounter() override;
    void FireExpiredIfLast() override;
    bool IsExpired() override { return m_Counter == 0; }
    bool IsVisibleInTree() override { return m_AssumeShown || CWidget::IsVisibleInTree(); }
    bool IsInputEnabled() override { return m_AssumeShown || CWidget::IsInputEnabled(); }
    bool BlocksInput() override { return m_AssumeShown || CWidget::BlocksInput(); }

    int m_Counter = 2;
};

// "CZoomSwitcher"
class CZoomSwitcherStandIn : public CHierarchyObject, public IZoomContentOpener
{
    KELVO_DECLARE_CLASS(CZoomSwitcherStandIn, CHierarchyObject)

public:
    void OpenZoomContent() override;
};

// The real sudden zoom, journalling its starts; it starts once, without a scene.
class CSuddenZoomStandIn : public CSuddenZoom
{
    KELVO_DECLARE_CLASS(CSuddenZoomStandIn, CSuddenZoom)

public:
    bool Start() override;

    bool m_Started = false;
};

// Registers the stand-ins whose names no class of the program bears.
void EnsureZoomTargetClasses();

} // namespace Kelvo::Test
