#include <gtest/gtest.h>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/Value.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

template <class T>
void ExpectTextRoundTrip(const char* text, const T& expected, const char* printed)
{
    CSimpleValue<T> value;
    EXPECT_TRUE(value.SetFromText(text, 0)) << text;
    EXPECT_EQ(value.Get(), expected) << text;
    std::string out;
    EXPECT_TRUE(value.GetText(out)) << text;
    EXPECT_EQ(out, printed) << text;
}

TEST(ValueTest, ValuesUseTheFieldTextForms)
{
    ExpectTextRoundTrip<int>("12abc", 12, "12");
    ExpectTextRoundTrip<int>("abc", 0, "0");
    ExpectTextRoundTrip<unsigned int>("-1", 4294967295u, "-1");
    ExpectTextRoundTrip<bool>("TrUe", true, "1");
    ExpectTextRoundTrip<bool>("yes", false, "0");
    ExpectTextRoundTrip<float>("0.1", 0.1f, "0.1");
    ExpectTextRoundTrip<std::string>("a|b", std::string("a|b"), "a|b");
    ExpectTextRoundTrip<vec2>("1:2", vec2(1, 2), "1:2");
    ExpectTextRoundTrip<vec3>("1:2", vec3(), "0:0:0");
    ExpectTextRoundTrip<color>("1:0:0:1", color(1, 0, 0, 1), "1:0:0:1");
    ExpectTextRoundTrip<color>("1:0:0", color(0, 0, 0, 0), "0:0:0:0");
}

TEST(ValueTest, QuaternionsHaveNoTextForm)
{
    CSimpleValue<quaternion> value(quaternion{1, 2, 3, 4});
    std::string out = "kept";
    EXPECT_FALSE(value.SetFromText("1:2:3:4", 0));
    EXPECT_FALSE(value.GetText(out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(value.Get(), (quaternion{1, 2, 3, 4}));
}

TEST(ValueTest, NewValuesAreZeroAndClonesAreIndependent)
{
    EXPECT_EQ(CSimpleValue<color>().Get(), color(0, 0, 0, 0));
    EXPECT_EQ(CSimpleValue<vec2>().Get(), vec2());
    EXPECT_EQ(CSimpleValue<std::string>().Get(), "");
    CSimpleValue<int> value(3);
    auto clone = value.Clone();
    int seven = 7;
    value.Assign(&seven, 0);
    EXPECT_EQ(*static_cast<int*>(value.GetDataPtr()), 7);
    EXPECT_EQ(*static_cast<int*>(clone->GetDataPtr()), 3);
}

TEST(ValueTest, ReferenceValuesTakeTheWordAsQualifierAndRemapTheirIds)
{
    CSimpleValue<reference_ptr<CTestBase>> value;
    EXPECT_TRUE(value.SetFromText(GuidToString(GetNullGuid()), 1));
    EXPECT_FALSE(value.Get().IsNull());
    EXPECT_EQ(value.Get().GetId().Qualifier, 1u);
    std::string text;
    EXPECT_TRUE(value.GetText(text));
    EXPECT_EQ(text, "0:0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(value.Get().Get(), nullptr);

    MESK_GUID oldId = NewGuid();
    MESK_GUID newId = NewGuid();
    reference_ptr<CTestBase> given(oldId);
    value.Assign(&given, 2);
    EXPECT_EQ(value.Get().GetId().Qualifier, 2u);
    oldId.Qualifier = 2;
    GuidMap map{{oldId, newId}};
    value.RemapIds(map);
    EXPECT_EQ(value.Get().GetId(), newId);
    CSimpleValue<int> number(5);
    number.RemapIds(map);
    EXPECT_EQ(number.Get(), 5);
}

} // namespace
} // namespace Kelvo::Test
