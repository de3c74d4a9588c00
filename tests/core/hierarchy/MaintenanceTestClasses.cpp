#include "tests/core/hierarchy/MaintenanceTestClasses.h"

#include "core/reflection/FieldDeclaration.h"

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
    bool ClassName::DeclareClass(const std::shared_ptr<CClassTypeInfo>&) { return true; }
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

bool CTestPanel::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CTestPanel::m_Texture>(type, "", "Texture Name", FIELD_FLAG_FILE_NAME);
    return true;
}

bool CTestOwner::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareEvent(type, "OnUse");
    DeclareField<&CTestOwner::m_Caption>(type, "Texts", "Caption", FIELD_FLAG_STRING_14);
    DeclareField<&CTestOwner::m_Sound>(type, "", "Sound", FIELD_FLAG_FILE_NAME);
    return true;
}

bool CTestItem::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    DeclareField<&CTestItem::m_ItemName>(type, "", "HO Item name");
    DeclareField<&CTestItem::m_Texture>(type, "", "Texture Name", FIELD_FLAG_FILE_NAME);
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
