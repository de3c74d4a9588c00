// Every stored field of every class of this program comes back as an author
// wrote it (tests/support/FieldRoundTrip.h): a case per class, so the
// program's shards share the classes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/FieldRoundTrip.h"

namespace Kelvo::Test {
namespace {

std::vector<std::string> ClassNames()
{
    CollectTypes();
    std::vector<std::string> names;
    for (const std::shared_ptr<CClassTypeInfo>& type : ConcreteClasses())
        names.push_back(type->GetName());
    return names;
}

class EveryFieldTest : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        m_Previous = GetMeskInstance();
        SetMeskInstance(&m_Core);
    }
    void TearDown() override { SetMeskInstance(m_Previous); }

    CMesk m_Core;
    IMesk* m_Previous = nullptr;
};

TEST_P(EveryFieldTest, ComesBackAsWritten)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName(GetParam());
    ASSERT_TRUE(type);
    EXPECT_EQ(CheckFieldRoundTrips(type), std::vector<std::string>{});
}

// A listed field that no longer exists would hide nothing and mislead.
TEST(LoadSetFieldsTest, EveryListedFieldIsAFieldOfItsClass)
{
    ASSERT_TRUE(CollectTypes());
    for (const auto* list : {&LoadSetFields(), &LeaveSetFields()})
        for (const SLoadSetField& entry : *list) {
            std::shared_ptr<CClassTypeInfo> type = FindClassByName(entry.Class);
            ASSERT_TRUE(type) << entry.Class;
            EXPECT_TRUE(type->FindFieldByFullName(entry.Field)) << entry.Class << " " << entry.Field;
            EXPECT_NE(std::string(entry.Reason), "") << entry.Class << " " << entry.Field;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, EveryFieldTest, testing::ValuesIn(ClassNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace Kelvo::Test
