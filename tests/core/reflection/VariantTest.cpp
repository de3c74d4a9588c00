#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/reflection/GuidUtils.h"
#include "core/reflection/Variant.h"
#include "tests/core/reflection/TestClasses.h"

namespace Kelvo::Test {
namespace {

template <class T>
CVariantValImpl<T> Hold(const T& value)
{
    return CVariantValImpl<T>(value);
}

TEST(VariantTest, IntegersConvertToNumbersTextAndTruth)
{
    auto v = Hold<int>(300);
    char c = 0;
    EXPECT_TRUE(v.GetChar(&c));
    EXPECT_EQ(c, 44);
    auto minusOne = Hold<int>(-1);
    uint32_t u = 0;
    EXPECT_TRUE(minusOne.GetUInt(&u));
    EXPECT_EQ(u, 4294967295u);
    bool b = false;
    EXPECT_TRUE(minusOne.GetBool(&b));
    EXPECT_TRUE(b);
    std::string text;
    EXPECT_TRUE(minusOne.GetString(&text));
    EXPECT_EQ(text, "-1");
    double d = 0;
    EXPECT_TRUE(v.GetDouble(&d));
    EXPECT_EQ(d, 300.0);

    auto big = Hold<unsigned int>(4294967295u);
    EXPECT_TRUE(big.GetString(&text));
    EXPECT_EQ(text, "-1");
    int32_t i = 0;
    EXPECT_TRUE(big.GetInt(&i));
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(big.GetDouble(&d));
    EXPECT_EQ(d, 4294967295.0);
    vec2 p;
    EXPECT_FALSE(v.GetVec2(&p));
    MESK_GUID id;
    EXPECT_FALSE(v.GetGuid(&id));
}

TEST(VariantTest, FloatingValuesTruncateTowardZeroAndSaturate)
{
    struct SCase
    {
        double Value;
        int32_t Int;
        uint32_t UInt;
        char Char;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SCase cases[] = {{2.9, 2, 2, 2},
                           {-2.9, -2, 4294967294u, static_cast<char>(0xFE)},
                           {-1.0, -1, 4294967295u, static_cast<char>(0xFF)},
                           {1e20, INT32_MAX, 0xFFFFFFFFu, static_cast<char>(0xFF)},
                           {nan, 0, 0, 0}};
    for (const SCase& c : cases) {
        for (bool asFloat : {true, false}) {
            std::unique_ptr<IVariant> v;
            if (asFloat)
                v = std::make_unique<CVariantValImpl<float>>(static_cast<float>(c.Value));
            else
                v = std::make_unique<CVariantValImpl<double>>(c.Value);
            int32_t i = 99;
            uint32_t u = 99;
            char ch = 99;
            EXPECT_TRUE(v->GetInt(&i));
            EXPECT_TRUE(v->GetUInt(&u));
            EXPECT_TRUE(v->GetChar(&ch));
            EXPECT_EQ(i, c.Int) << c.Value << (asFloat ? " float" : " double");
            EXPECT_EQ(u, c.UInt) << c.Value << (asFloat ? " float" : " double");
            EXPECT_EQ(ch, c.Char) << c.Value << (asFloat ? " float" : " double");
        }
    }
    bool b = false;
    EXPECT_TRUE(Hold<float>(std::nanf("")).GetBool(&b));
    EXPECT_TRUE(b);
    float f = 0;
    EXPECT_TRUE(Hold<double>(1e300).GetFloat(&f));
    EXPECT_EQ(f, HUGE_VALF);
    std::string text;
    EXPECT_TRUE(Hold<float>(0.1f).GetString(&text));
    EXPECT_EQ(text, "0.1");
}

TEST(VariantTest, TextsParseIntoEveryTypeButCharAndQuaternion)
{
    auto number = Hold<std::string>("1.5e1");
    float f = 0;
    int32_t i = 0;
    EXPECT_TRUE(number.GetFloat(&f));
    EXPECT_EQ(f, 15.0f);
    EXPECT_TRUE(number.GetInt(&i));
    EXPECT_EQ(i, 1);

    auto word = Hold<std::string>("abc");
    f = 9;
    i = 9;
    EXPECT_TRUE(word.GetFloat(&f));
    EXPECT_TRUE(word.GetInt(&i));
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(i, 0);

    color c;
    EXPECT_TRUE(Hold<std::string>("1:0:0:1").GetColor(&c));
    EXPECT_EQ(c, color(1, 0, 0, 1));
    vec3 v3;
    EXPECT_TRUE(Hold<std::string>("1:2").GetVec3(&v3));
    EXPECT_EQ(v3, vec3());
    bool b = false;
    EXPECT_TRUE(Hold<std::string>("TRUE").GetBool(&b));
    EXPECT_TRUE(b);
    MESK_GUID id;
    EXPECT_TRUE(Hold<std::string>("1:2:3:4:5:6:7:8:9:10:11").GetGuid(&id));
    EXPECT_EQ(id.Data1, 1u);
    char ch = 7;
    EXPECT_FALSE(Hold<std::string>("1").GetChar(&ch));
    EXPECT_EQ(ch, 7);
    quaternion q;
    EXPECT_FALSE(Hold<std::string>("1").GetQuaternion(&q));
}

TEST(VariantTest, BooleansAndStructuredValuesAnswerOnlyForThemselvesAndText)
{
    auto flag = Hold<bool>(true);
    int32_t i = 5;
    EXPECT_FALSE(flag.GetInt(&i));
    EXPECT_EQ(i, 5);
    double d = 5;
    EXPECT_FALSE(flag.GetDouble(&d));
    std::string text;
    EXPECT_TRUE(flag.GetString(&text));
    EXPECT_EQ(text, "1");

    auto point = Hold<vec2>(vec2(1.5f, -2));
    EXPECT_TRUE(point.GetString(&text));
    EXPECT_EQ(text, "1.5:-2");
    vec3 v3;
    EXPECT_FALSE(point.GetVec3(&v3));
    EXPECT_TRUE(Hold<color>(color(1, 0, 0, 1)).GetString(&text));
    EXPECT_EQ(text, "1:0:0:1");

    auto rotation = Hold<quaternion>(quaternion{0, 0, 1, 0});
    quaternion q;
    EXPECT_TRUE(rotation.GetQuaternion(&q));
    EXPECT_EQ(q, (quaternion{0, 0, 1, 0}));
    EXPECT_FALSE(rotation.GetString(&text));
    EXPECT_FALSE(rotation.GetBool(nullptr));
}

TEST(VariantTest, IdsAndReferencesGiveTheirIdOnly)
{
    MESK_GUID id = NewGuid();
    id.Qualifier = 3;
    reference_ptr<CTestBase> held(id);
    auto v = Hold(held);
    MESK_GUID out;
    EXPECT_TRUE(v.GetGuid(&out));
    EXPECT_EQ(out, id);
    std::string text;
    EXPECT_TRUE(v.GetString(&text));
    EXPECT_EQ(text, GuidToString(id));
    reference_ptr<CTestOther> target;
    EXPECT_TRUE(v.GetReference(&target));
    EXPECT_EQ(target.GetId(), id);
    EXPECT_TRUE(Hold<std::string>(text).GetReference(&target));
    id.Qualifier = 0;
    EXPECT_EQ(target.GetId(), id);
    int32_t i;
    EXPECT_FALSE(v.GetInt(&i));
    EXPECT_TRUE(Hold<MESK_GUID>(id).GetString(&text));
}

TEST(VariantTest, AFlagVariantAnswersLikeTheNumberZeroOrOne)
{
    unsigned int word = 0x1;
    CFlagVariantImpl<unsigned int> v(&word, 0x3);
    bool b = false;
    int32_t i = 0;
    std::string text;
    char c = 9;
    EXPECT_TRUE(v.GetBool(&b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(v.GetInt(&i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(v.GetString(&text));
    EXPECT_EQ(text, "1");
    EXPECT_TRUE(v.GetChar(&c));
    EXPECT_EQ(c, 1);
    word = 0x4;
    EXPECT_TRUE(v.GetString(&text));
    EXPECT_EQ(text, "0");
    vec2 p;
    EXPECT_FALSE(v.GetVec2(&p));
}

TEST(VariantTest, ACopyKeepsTheValueItWasMadeFrom)
{
    int member = 4;
    CVariantImpl<int> bound(&member);
    auto copy = bound.CreateCopy();
    member = 5;
    int32_t now = 0, then = 0;
    EXPECT_TRUE(bound.GetInt(&now));
    EXPECT_TRUE(copy->GetInt(&then));
    EXPECT_EQ(now, 5);
    EXPECT_EQ(then, 4);

    unsigned int word = 0x8;
    auto flagCopy = CFlagVariantImpl<unsigned int>(&word, 0x8).CreateCopy();
    word = 0;
    bool b = false;
    EXPECT_TRUE(flagCopy->GetBool(&b));
    EXPECT_TRUE(b);
    int32_t i = 0;
    EXPECT_FALSE(flagCopy->GetInt(&i));
}

} // namespace
} // namespace Kelvo::Test
