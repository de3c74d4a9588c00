#include "scenario/Group.h"
#include "scenario/Link.h"

#include "core/engine/creation/Mesk.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class LinkAndGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
    }
    void TearDown() override
    {
        m_Map->Clear();
        SetMeskInstance(nullptr);
    }
    // A group holding a shared link to "Door" and a plain link.
    void Build(CHierarchy& map)
    {
        auto group = map.CreateObject("Group", CGroup::GetStaticTypeInfo(), nullptr);
        auto link = map.CreateObject("Link", CLink::GetStaticTypeInfo(), group);
        link->FindProperty("Shared", "")->SetText("true");
        link->FindProperty("Target", "")->SetText("Door");
        map.CreateObject("Plain", CLink::GetStaticTypeInfo(), group);
    }
    // "" when the map holds the built tree under the parent, else what differs.
    static std::string Check(const std::shared_ptr<CHierarchyObject>& group)
    {
        if (!group || !std::dynamic_pointer_cast<CGroup>(group))
            return "no group";
        auto link = std::dynamic_pointer_cast<CLink>(group->FindChild("Link"));
        auto plain = std::dynamic_pointer_cast<CLink>(group->FindChild("Plain"));
        if (!link || !plain)
            return "links missing";
        if (!link->IsShared() || link->GetTarget() != "Door")
            return "the shared link lost its fields";
        if (plain->IsShared() || !plain->GetTarget().empty())
            return "the plain link took values";
        return "";
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

TEST_F(LinkAndGroupTest, FieldsAndTheirDefaults)
{
    auto link = m_Map->CreateObject("Link", CLink::GetStaticTypeInfo(), nullptr);
    bool shared = true;
    link->FindProperty("Shared", "")->GetBool(shared);
    EXPECT_FALSE(shared);
    EXPECT_EQ(link->FindProperty("Target", "")->GetText(), "");
    EXPECT_EQ(link->FindProperty("Shared", "")->GetDescription(),
              "Select this flag to indicate that this object is shared among different locations.");
    EXPECT_EQ(link->FindProperty("Target", "")->GetDescription(), "Target object name.");
    // A group adds nothing to the scene object's fields.
    EXPECT_EQ(CGroup::GetStaticTypeInfo()->GetOwnFieldCount(), 0);
    EXPECT_EQ(CGroup::GetStaticTypeInfo()->GetFieldCount(), CHierarchyObject::GetStaticTypeInfo()->GetFieldCount());
}

TEST_F(LinkAndGroupTest, TheySurviveBothMapFormsAndBothClones)
{
    Build(*m_Map);
    for (const EMapForm form : {EMapForm::Source, EMapForm::Compiled}) {
        SCOPED_TRACE(form == EMapForm::Source ? "source" : "compiled");
        const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, form);
        ASSERT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = ReadMapForm(bytes, form);
        ASSERT_TRUE(m_Map->GetRoot());
        EXPECT_EQ(Check(m_Map->GetRoot()->FindChild("Group")), "");
    }
    auto group = m_Map->GetRoot()->FindChild("Group");
    EXPECT_EQ(Check(m_Map->CloneObjectArgs(group, m_Map->GetRoot())), "");
    EXPECT_EQ(Check(m_Map->CloneObjectDeepArgs(group, m_Map->GetRoot())), "");
}

} // namespace
} // namespace Kelvo::Test
