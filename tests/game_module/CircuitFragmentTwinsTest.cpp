// The game module's circuit fragment and connector and the minigame
// collection's ones share their declarations: the same fields and events,
// in the same order, with the same flags, groups, descriptions and value
// types.
#include "game_module/VXCircuitMinigame.h"
#include "minigames/library/minigames_x/CircuitMinigame.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

std::vector<std::string> DeclaredFieldsOf(const CClassTypeInfo& type)
{
    std::vector<std::string> fields;
    for (int i = 0; i < type.GetOwnFieldCount(); ++i) {
        const auto field = type.GetOwnFieldAt(i);
        fields.push_back(field->GetGroup() + "/" + field->GetName() + " flags " + std::to_string(field->GetFlags()) +
                         " type " + std::to_string(field->GetValueTypeId()) + " '" + field->GetDescription() + "'");
    }
    return fields;
}

TEST(CircuitFragmentTwins, BothFragmentsDeclareTheSameFieldsAndEvents)
{
    ASSERT_TRUE(CollectTypes());
    const std::vector<std::string> ours = DeclaredFieldsOf(*CCircuitFragment::GetStaticTypeInfo());
    EXPECT_EQ(DeclaredFieldsOf(*CVXCircuitFragment::GetStaticTypeInfo()), ours);
    ASSERT_EQ(ours.size(), 4u);
    EXPECT_NE(ours[0].find("/Is Power Source "), std::string::npos) << ours[0];
    EXPECT_NE(ours[1].find("/Is Powered "), std::string::npos) << ours[1];
    EXPECT_NE(ours[2].find("Events/OnPowerTurnedOn "), std::string::npos) << ours[2];
    EXPECT_NE(ours[3].find("Events/OnPowerTurnedOff "), std::string::npos) << ours[3];
}

TEST(CircuitConnectorTwins, BothConnectorsDeclareTheSameFieldsInTheSameOrder)
{
    ASSERT_TRUE(CollectTypes());
    const std::vector<std::string> ours = DeclaredFieldsOf(*CCircuitConnector::GetStaticTypeInfo());
    EXPECT_EQ(DeclaredFieldsOf(*CVXCircuitConnector::GetStaticTypeInfo()), ours);
    const char* names[] = {"Up Side",   "Right Side",         "Down Side",        "Left Side",
                           "Flow up",   "Flow down",          "Flow left",        "Flow right",
                           "Rotations to solve", "loaded_from_save", "initial_rotation", "rotation_state"};
    ASSERT_EQ(ours.size(), std::size(names));
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_NE(ours[i].find(std::string("/") + names[i] + " flags "), std::string::npos) << ours[i];
}

} // namespace
} // namespace Kelvo
