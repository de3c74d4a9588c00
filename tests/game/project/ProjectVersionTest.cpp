// The project answers version labels: its "Version" field and its edition.
#include "core/reflection/Property.h"
#include "game/project/Project.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "widgets/VersionLabel.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ProjectVersion : public ProjectMapsTest
{
};

TEST_F(ProjectVersion, VersionLabelsInItsMapsShowItsVersionAndEdition)
{
    EXPECT_EQ(m_Project->GetVersion(), "0.1");
    std::shared_ptr<CHierarchy> map = NewMap();
    auto label = std::dynamic_pointer_cast<CVersionLabel>(map->CreateObjectEx("V", "CVersionLabel", nullptr));
    ASSERT_TRUE(label);
    label->SetBuildDate("Mar  8 2013");
    m_Project->FindProperty("is_ce", "")->SetBool(false);
    std::string text;
    label->BuildVersionText(text);
    EXPECT_EQ(text, "SE_0.1_20130308");
    m_Project->FindProperty("is_ce", "")->SetBool(true);
    m_Project->FindProperty("Version", "")->SetString("1.4");
    label->BuildVersionText(text);
    EXPECT_EQ(text, "CE_1.4_20130308");
}

} // namespace
} // namespace Kelvo
