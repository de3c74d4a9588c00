#include "widgets/SlidersInstall.h"

#include "core/hierarchy/Hierarchy.h"
#include "tests/support/StartUpClasses.h"

#include <gtest/gtest.h>

#include <utility>

namespace Kelvo::Test {
namespace {

TEST(SlidersInstall, TheClassesJoinTheStartUpListOnceAndTheKnobRegistersByItself)
{
    ASSERT_TRUE(CollectTypes());
    InstallSliders();
    InstallSliders();
    for (const auto& [name, base] :
         {std::pair{"CSlider", "CPanel"}, std::pair{"CScrollImage", "CWidget"},
          std::pair{"CBaseProgressBar", "CWidget"}, std::pair{"CProgressBar", "CBaseProgressBar"}}) {
        EXPECT_EQ(CountInStartUpList(name), 1) << name;
        EXPECT_EQ(BaseClassName(name), base) << name;
    }
    EXPECT_EQ(CountInStartUpList("CSliderElement"), 0);
    EXPECT_EQ(BaseClassName("CSliderElement"), "CPanel");
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    for (const char* name : {"CSlider", "CSliderElement", "CScrollImage", "CBaseProgressBar", "CProgressBar"})
        EXPECT_TRUE(map->CreateObjectEx("Made", name, nullptr)) << name;
    map->Clear();
}

} // namespace
} // namespace Kelvo::Test
