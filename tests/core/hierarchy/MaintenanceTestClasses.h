// Stand-ins for the classes above the core that the clean-up and the dumps
// recognise, and a map that knows them under the real classes' names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MaintenanceHooks.h"
#include "core/hierarchy/UpperClassHooks.h"

namespace Kelvo::Test {

class CTestGroup : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestGroup, CHierarchyObject)
};

class CTestDelayAction : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestDelayAction, CHierarchyObject)
};

class CTestGroupAction : public CTestDelayAction
{
    KELVO_DECLARE_CLASS(CTestGroupAction, CTestDelayAction)
};

class CTestTrack : public CHierarchyObject, public ITrackHook
{
    KELVO_DECLARE_CLASS(CTestTrack, CHierarchyObject)

public:
    bool CompactKeys() override { return m_Empty; }
    bool m_Empty = false;
};

class CTestComment : public CHierarchyObject, public ILipsyncCommentHook
{
    KELVO_DECLARE_CLASS(CTestComment, CHierarchyObject)

public:
    void PrepareLipsync() override { ++m_Prepared; }
    int m_Prepared = 0;
};

class CTestPanel : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestPanel, CHierarchyObject)

public:
    std::string m_Texture;
};

class CTestPanelKind : public CTestPanel
{
    KELVO_DECLARE_CLASS(CTestPanelKind, CTestPanel)
};

class CTestLogic : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestLogic, CHierarchyObject)
};

class CTestRule : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestRule, CHierarchyObject)
};

class CTestKey : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestKey, CHierarchyObject)
};

// An object with an event ("OnUse"), a text key and a sound file field.
class CTestOwner : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestOwner, CHierarchyObject)

public:
    std::string m_Caption;
    std::string m_Sound;
};

class CTestItem : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestItem, CHierarchyObject)

public:
    std::string m_ItemName;
    std::string m_Texture;
};

// Finds the stand-ins under the names of the classes they stand for.
class CMaintenanceMap : public CHierarchy
{
public:
    using CHierarchy::CHierarchy;

protected:
    std::shared_ptr<CClassTypeInfo> FindMaintenanceClass(const std::string& name) const override;
};

} // namespace Kelvo::Test
