#include "scenario/FireActionsTrack.h"
#include "tests/scenario/ScenarioTestSupport.h"

#include <cmath>

namespace Kelvo::Test {
namespace {

class KeyTest : public TimelineTest
{
};

TEST_F(KeyTest, NewKeysStartAtTimeZeroBlendingLinearly)
{
    for (const auto& type : {CKey::GetStaticTypeInfo(), CKeyFloat::GetStaticTypeInfo(), CKeyColor::GetStaticTypeInfo(),
                             CKeyVec2::GetStaticTypeInfo(), CKeyQuaternion::GetStaticTypeInfo(),
                             CKeyFireAction::GetStaticTypeInfo()}) {
        auto key = std::dynamic_pointer_cast<CKey>(type->CreateInstance(nullptr, nullptr));
        ASSERT_TRUE(key) << type->GetName();
        EXPECT_EQ(key->GetTimeOffset(), 0.0f) << type->GetName();
        EXPECT_EQ(key->GetBlendMode(), BLEND_LINEAR) << type->GetName();
        EXPECT_EQ(key->GetDuration(), -1.0f) << type->GetName();
        EXPECT_TRUE(key->IsKey());
        EXPECT_FALSE(key->IsAction());
    }
    EXPECT_EQ(CKeyColor().GetColorRef(), color(1, 1, 1, 1));
    EXPECT_EQ(CKeyQuaternion().GetQuaternionRef(), (quaternion{0, 0, 0, 1}));
}

TEST_F(KeyTest, BoolAndStringKeysMadeByTheMapHold)
{
    auto track = MakeTrack("Flag");
    EXPECT_EQ(Make<CKeyBool>("B", track)->GetBlendMode(), BLEND_HOLD);
    EXPECT_EQ(Make<CKeyString>("S", track)->GetBlendMode(), BLEND_HOLD);
    EXPECT_EQ(Make<CKeyFloat>("F", track)->GetBlendMode(), BLEND_LINEAR);
}

TEST_F(KeyTest, TypedGettersAnswerOnlyInTheirClass)
{
    CKeyFloat f;
    CKeyAngle a;
    CKeyBaseFloat b;
    CKeyVec2 v;
    float out = 0.0f;
    EXPECT_TRUE(f.GetValueFloat(out));
    EXPECT_TRUE(a.GetValueFloat(out));
    EXPECT_TRUE(b.GetValueFloat(out));
    EXPECT_FALSE(v.GetValueFloat(out));
    color c(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(v.GetValueColor(c));
    EXPECT_EQ(c, color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(KeyTest, ValueEqualityIsExact)
{
    auto track = MakeTrack("Tint");
    auto white = AddKey<CKeyColor>(track, 0, "Color", color(1, 1, 1, 1));
    auto clear = AddKey<CKeyColor>(track, 1, "Color", color(1, 1, 1, 0));
    auto white2 = AddKey<CKeyColor>(track, 2, "Color", color(1, 1, 1, 1));
    EXPECT_FALSE(white->HasSameValue(clear));
    EXPECT_TRUE(white->HasSameValue(white2));
    EXPECT_TRUE(track->KeyValuesEqual(0, 2));
    EXPECT_FALSE(track->KeyValuesEqual(0, 3));
    auto n1 = AddKey<CKeyFloat>(track, 3, "Position", NAN);
    auto n2 = AddKey<CKeyFloat>(track, 4, "Position", NAN);
    EXPECT_FALSE(n1->HasSameValue(n2));
    // A key of another value type is never equal.
    auto zero = AddKey<CKeyVec2>(track, 5, "Position", vec2());
    EXPECT_FALSE(zero->HasSameValue(AddKey<CKeyVec3>(track, 6, "Position", vec3())));
}

TEST_F(KeyTest, SettingTheSameTimeSendsNoChange)
{
    auto track = MakeTrack("Alpha");
    auto a = AddKey<CKeyFloat>(track, 1.0f, "Position", 1.0f);
    auto b = AddKey<CKeyFloat>(track, 2.0f, "Position", 2.0f);
    EXPECT_EQ(track->GetKey(0), a);
    // Inside an edit bracket nothing re-sorts; closing it does.
    track->BeginKeyEdit();
    EXPECT_TRUE(track->SetKeyTime(0, 3.0f));
    EXPECT_EQ(track->GetKey(0), a);
    track->EndKeyEdit();
    EXPECT_EQ(track->GetKey(0), b);
    a->SetTimeOffset(3.0f);
    EXPECT_EQ(track->GetKey(1), a);
}

TEST_F(KeyTest, KeysApplyThemselvesByTheirOwnRules)
{
    auto property = m_Probe->FindProperty("Alpha", "");
    auto track = MakeTrack("Alpha");
    auto a = AddKey<CKeyFloat>(track, 0, "Position", 0.0f, BLEND_SWITCH_HALF_WAY);
    auto b = AddKey<CKeyFloat>(track, 1, "Position", 10.0f, BLEND_SPLINE);
    a->ApplyInterpolated(property, b, 0.5);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 10.0f);
    a->SetBlendMode(BLEND_SPLINE);
    a->ApplyInterpolated(property, b, 0.5);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 0.0f);
    auto c = AddKey<CKeyFloat>(track, 2, "Position", 20.0f);
    std::vector<std::shared_ptr<CKey>> keys = {a, b, c};
    a->ApplyFromKeyList(property, keys, 0, 0.5);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, CatmullRom(0, 0, 10, 20, 0.5f));
    c->ApplyFromKeyList(property, keys, 2, 0.5);
    EXPECT_FLOAT_EQ(m_Probe->m_Alpha, 20.0f);

    m_Probe->m_Alpha = 6.0f;
    a->ReadFromProperty(property);
    EXPECT_EQ(a->GetFloatValue(), 6.0f);
}

} // namespace
} // namespace Kelvo::Test
