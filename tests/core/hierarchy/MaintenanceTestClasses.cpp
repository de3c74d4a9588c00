#include "tests/core/hierarchy/MaintenanceTestClasses.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CTestGroup, 0)
KELVO_REGISTER_CLASS(CTestDelayAction, 0)
KELVO_REGISTER_CLASS(CTestGroupAction, 0)
KELVO_REGISTER_CLASS(CTestTrack, 0)
KELVO_REGISTER_CLASS(CTestComment, 0)
KELVO_REGISTER_CLASS(CTestPanel, 0)
KELVO_REGISTER_CLASS(CTestPanelKind, 0)
KELVO_REGISTER_CLASS(CTestLogic, 0)
KELVO_REGISTER_CLASS(CTestRule, 0)
KELVO_REGISTER_CLASS(CTestKey, 0)
KELVO_REGISTER_CLASS(CTestOwner, 0)
KELVO_REGISTER_CLASS(CTestItem, 0)

#define KELVO_NO_MEMBERS(ClassName)                                                                                   \
    bool ClassName::DeclareClass(CClassDeclaration<ClassName>&) { return true; }
KELVO_NO_MEMBERS(CTestGroup)
KELVO_NO_MEMBERS(CTestDelayAction)
KELVO_NO_MEMBERS(CTestGroupAction)
KELVO_NO_MEMBERS(CTestTrack)
KELVO_NO_MEMBERS(CTestComment)
KELVO_NO_MEMBERS(CTestPanelKind)
KELVO_NO_MEMBERS(CTestLogic)
KELVO_NO_MEMBERS(CTestRule)
KELVO_NO_MEMBERS(CTestKey)
#undef KELVO_NO_MEMBERS

bool CTestPanel::DeclareClass(CClassDeclaration<CTestPanel>& c)
{
    // Where the game's panels declare it.
    c.Group("Graphics");
    c.Field<&CTestPanel::m_Texture>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME);
    return true;
}

bool CTestOwner::DeclareClass(CClassDeclaration<CTestOwner>& c)
{
    c.EventField("OnUse");
    c.Group("Texts");
    c.Field<&CTestOwner::m_Caption>("Caption").EditAs(FIELD_FLAG_STRING_14);
    c.Group("");
    c.Field<&CTestOwner::m_Sound>("Sound").EditAs(FIELD_FLAG_FILE_NAME);
    return true;
}

bool CTestItem::DeclareClass(CClassDeclaration<CTestItem>& c)
{
    c.Field<&CTestItem::m_ItemName>("HO Item name");
    c.Group("Graphics");
    c.Field<&CTestItem::m_Texture>("Texture Name").EditAs(FIELD_FLAG_FILE_NAME);
    return true;
}

std::shared_ptr<CClassTypeInfo> CMaintenanceMap::FindMaintenanceClass(const std::string& name) const
{
    static const std::map<std::string, std::shared_ptr<CClassTypeInfo>> kStandIns = {
        {"CGroup", CTestGroup::GetStaticTypeInfo()},
        {"CDelayAction", CTestDelayAction::GetStaticTypeInfo()},
        {"CGroupAction", CTestGroupAction::GetStaticTypeInfo()},
        {"CTrack", CTestTrack::GetStaticTypeInfo()},
        {"CInvokeLipsyncCommentAction", CTestComment::GetStaticTypeInfo()},
        {"CPanel", CTestPanel::GetStaticTypeInfo()},
        {"CActionLogic", CTestLogic::GetStaticTypeInfo()},
        {"CCondition", CTestRule::GetStaticTypeInfo()},
        {"CKey", CTestKey::GetStaticTypeInfo()},
        {"CHOItem", CTestItem::GetStaticTypeInfo()},
    };
    auto found = kStandIns.find(name);
    return found == kStandIns.end() ? nullptr : found->second;
}

} // namespace Kelvo::Test
