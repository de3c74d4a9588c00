// Actions that reach highlights, tutorials, the game map and achievements:
// show and close a highlight, hide or show a tutorial, enable elements of the
// game map, collect an event achievement.
#pragma once

#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CInvokeHLAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CInvokeHLAction, CActionLogic)

public:
    // False only when "Highlight" does not resolve.
    bool Execute() override;

    reference_ptr<IHierarchyObject> m_Highlight;
};

class CCloseHLAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CCloseHLAction, CActionLogic)

public:
    // False only when "Highlight" does not resolve.
    bool Execute() override;

    reference_ptr<IHierarchyObject> m_Highlight;
};

class CHideTutorialAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CHideTutorialAction, CActionLogic)

public:
    // "Show" set shows the tutorial, else hides it (finishing it with "Finish").
    bool Execute() override;
    // A new object, not one read from a map file, hides its tutorial.
    void PreloadResources(bool fromFile) override;

    reference_ptr<CHierarchyObject> m_Tutorial;
    bool m_Finish = true;
    bool m_Show = true;
};

class CEnableMapElementsAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CEnableMapElementsAction, CActionLogic)

public:
    // True also without a map or elements.
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_MapObjects;
    reference_ptr<CHierarchyObject> m_Map;
    bool m_Enable = true;
    bool m_MarkAsVisited = false;
};

class CCollectAchievementAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CCollectAchievementAction, CActionLogic)

public:
    bool Execute() override;

    reference_ptr<CHierarchyObject> m_Achievement;
};

} // namespace Kelvo
