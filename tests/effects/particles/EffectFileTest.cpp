// The compiled effect file: both header forms, every field of an emitter,
// the curves of the parameters, and files that lie or end early.
#include "effects/particles/EffectInstance2D.h"

#include "core/base/Log.h"
#include "core/engine/interface/ICurve.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/effects/particles/EffectFileWriter.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class EffectFileTest : public ::testing::Test
{
protected:
    EffectFileTest()
    {
        SetLogSink([this](const std::string& line) { m_LogLines.push_back(line); });
    }
    ~EffectFileTest() override { SetLogSink({}); }

    bool Read(const std::string& bytes)
    {
        CMemoryStreamReader stream(bytes.data(), static_cast<uint32_t>(bytes.size()), "fire.kelvoeffect");
        return m_Definition.Read(stream);
    }

    // An emitter with a value other than the default in every field.
    static SEmitterDesc Unusual()
    {
        SEmitterDesc e;
        e.m_Texture = "sparks/star.png";
        e.m_InitialSpeed = {2.0f, 3.0f, 4.0f, true, true};
        e.m_InitialDirection = {0.5f, -0.5f, 1.5f, true, false};
        e.m_Position = {12.0f, -7.0f};
        e.m_Rotation = 0.75f;
        e.m_WorldSpace = true;
        e.m_BlendMode = 2;
        e.m_InitialDirectionType = INITIAL_DIRECTION_FIXED;
        e.m_Shape = EMITTER_SHAPE_GENMAP;
        e.m_MaxParticles = 321;
        e.m_ParticleFrequency = 33.0f;
        e.m_StartOffset = 0.25f;
        e.m_Duration = -1.0f;
        e.m_EmitOnEdge = false;
        e.m_FieldSize = {64.0f, 48.0f};
        e.m_LifeTime = {5.0f, 4.0f, 6.0f, false, true};
        e.m_PerAxis = false;
        e.m_Size.m_Value = {1.0f, 2.0f};
        e.m_Size.m_Min = {3.0f, 4.0f};
        e.m_Size.m_Max = {5.0f, 6.0f};
        e.m_Size.m_UseCurve = true;
        e.m_Gravity.m_Value = {0.0f, 98.0f};
        e.m_Gravity.m_UseRandom = true;
        e.m_Damping.m_Max = {0.5f, 0.25f};
        e.m_Damping.m_ProportionalRandom = true;
        e.m_RotationSpeed.m_Value = 3.0f;
        e.m_RotationSpeed.m_Min = -1.0f;
        e.m_RotationSpeed.m_Max = 2.0f;
        e.m_RotationSpeed.m_UseRandom = true;
        e.m_Color.m_Value = {0.5f, 0.25f, 0.125f, 1.0f};
        e.m_Color.m_Min = {0.0f, 0.1f, 0.2f, 0.3f};
        e.m_Color.m_Max = {0.9f, 0.8f, 0.7f, 0.6f};
        e.m_Color.m_UseCurve = true;
        return e;
    }

    static std::string Spline(float y)
    {
        return SplineRecord({{0.0f, y}, {0.5f, y}, {1.0f, y}});
    }

    // The effect reader's own lines (the curve manager may add its own).
    std::vector<std::string> EffectLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_LogLines)
            if (line.rfind("Effect file fire.kelvoeffect ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    CEffectInstance2D m_Definition;
    std::vector<std::string> m_LogLines;
};

TEST_F(EffectFileTest, TheFirstWordTellsTheHeaderForms)
{
    ASSERT_TRUE(Read(EffectFile(VersionedEffectHeader(1.5f, {200.0f, 100.0f}, "maps/leaf.png"), {})));
    EXPECT_EQ(m_Definition.GetStartOffset(), 1.5f);
    EXPECT_EQ(m_Definition.GetGenMapSize(), vec2(200.0f, 100.0f));
    EXPECT_EQ(m_Definition.GetGenMapName(), "maps/leaf.png");
    EXPECT_EQ(m_Definition.GetEmitterCount(), 0);

    // Any other first word is the start offset itself; the count follows.
    CEffectInstance2D& legacy = m_Definition = CEffectInstance2D{};
    ASSERT_TRUE(Read(EffectFile(LegacyEffectHeader(2.25f), {EffectEmitter(SEmitterDesc{})})));
    EXPECT_EQ(legacy.GetStartOffset(), 2.25f);
    EXPECT_EQ(legacy.GetGenMapSize(), vec2());
    EXPECT_EQ(legacy.GetGenMapName(), "");
    EXPECT_EQ(legacy.GetEmitterCount(), 1);

    // Only version 1 of the marker is a versioned header.
    m_Definition = CEffectInstance2D{};
    ASSERT_TRUE(Read(Word32(0xFFFF3702u) + Word32(0)));
    EXPECT_TRUE(std::isnan(m_Definition.GetStartOffset()));
    EXPECT_TRUE(m_LogLines.empty());
}

TEST_F(EffectFileTest, EveryFieldOfAnEmitterIsReadAndThePaddingSkipped)
{
    const SEmitterDesc unusual = Unusual();
    ASSERT_TRUE(Read(EffectFile(VersionedEffectHeader(0.0f, {}, ""),
                                {EffectEmitter(SEmitterDesc{}), EffectEmitter(unusual)})));
    ASSERT_EQ(m_Definition.GetEmitterCount(), 2);
    // Written again from what was read, the bytes are the same.
    EXPECT_EQ(EffectEmitter(*m_Definition.GetEmitter(0)), EffectEmitter(SEmitterDesc{}));
    EXPECT_EQ(EffectEmitter(*m_Definition.GetEmitter(1)), EffectEmitter(unusual));
    EXPECT_EQ(m_Definition.GetEmitterFileName(1), "sparks/star.png");
    EXPECT_EQ(m_Definition.GetEmitterFileName(2), "");
    EXPECT_EQ(m_Definition.GetVersion(), 1) << "reading is no edit";
}

TEST_F(EffectFileTest, CurvesFollowTheirMaskAndForeignKindsArePassedOver)
{
    SEmitterCurves curves;
    // Only the y curve of the size.
    curves.size = {0x2, Spline(2.0f)};
    // Bits past the float's one component are not looked at.
    curves.rotationSpeed = {0xFFFFFFFFu, Spline(3.0f)};
    // A kind the reader does not know is skipped by its size.
    curves.damping = {0x1, ForeignCurveRecord(2, std::string(12, '\x7F'))};
    curves.colour = {0x9, Spline(4.0f) + Spline(5.0f)};
    ASSERT_TRUE(Read(EffectFile(LegacyEffectHeader(0.0f), {EffectEmitter(Unusual(), curves)})));
    ASSERT_EQ(m_Definition.GetEmitterCount(), 1);
    const SEmitterDesc& e = *m_Definition.GetEmitter(0);

    EXPECT_FALSE(e.m_Size.m_Curves[0]);
    ASSERT_TRUE(e.m_Size.m_Curves[1]);
    EXPECT_EQ(e.m_Size.m_Curves[1]->GetPointCount(), 3u);
    EXPECT_EQ(e.m_Size.m_Curves[1]->GetMaxY(), 2.0f);
    EXPECT_FALSE(e.m_Gravity.m_Curves[0] || e.m_Gravity.m_Curves[1]);
    EXPECT_FALSE(e.m_Damping.m_Curves[0] || e.m_Damping.m_Curves[1]);
    ASSERT_TRUE(e.m_RotationSpeed.m_Curve);
    EXPECT_EQ(e.m_RotationSpeed.m_Curve->GetMaxY(), 3.0f);
    ASSERT_TRUE(e.m_Color.m_Curves[0] && e.m_Color.m_Curves[3]);
    EXPECT_FALSE(e.m_Color.m_Curves[1] || e.m_Color.m_Curves[2]);
    EXPECT_EQ(e.m_Color.m_Curves[0]->GetMaxY(), 4.0f);
    EXPECT_EQ(e.m_Color.m_Curves[3]->GetMaxY(), 5.0f);
    EXPECT_EQ(e.m_Color.m_Curves[0]->GetName(), "");
    // The values after each curve were read in step.
    EXPECT_EQ(EffectEmitter(e), EffectEmitter(Unusual()));
}

TEST_F(EffectFileTest, AFileCutAnywhereIsRefusedWithOneLineAndNoEmitters)
{
    SEmitterCurves curves;
    curves.gravity = {0x3, Spline(1.0f) + Spline(2.0f)};
    curves.rotationSpeed = {0x1, ForeignCurveRecord(7, "abcd")};
    const std::string whole = EffectFile(VersionedEffectHeader(0.5f, {10.0f, 10.0f}, "map.png"),
                                         {EffectEmitter(Unusual(), curves), EffectEmitter(SEmitterDesc{})});
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        m_Definition = CEffectInstance2D{};
        m_Definition.SetEmitterCount(3);
        m_LogLines.clear();
        EXPECT_FALSE(Read(whole.substr(0, cut)));
        EXPECT_EQ(m_Definition.GetEmitterCount(), 0);
        EXPECT_EQ(EffectLines().size(), 1u);
    }
    EXPECT_TRUE(Read(whole));
    EXPECT_EQ(m_Definition.GetEmitterCount(), 2);
}

TEST_F(EffectFileTest, CountsAndLengthsBeyondTheFileAreRefused)
{
    const std::string emitter = EffectEmitter(SEmitterDesc{});
    SEmitterDesc longName;
    longName.m_Texture = "abc";
    std::string lyingName = EffectEmitter(longName);
    lyingName.replace(0, 4, Word32(0xFFFFFFF0u));
    SEmitterCurves hugeCurve;
    hugeCurve.colour = {0x1, Word32(1) + Word32(0x7FFFFFFFu)};
    SEmitterCurves brokenSpline;
    // A spline whose points run past the end.
    brokenSpline.size = {0x1, Word32(1) + Word32(52) + EffectText("") + Word32(16) + std::string(16, '\0') +
                                  Word32(1000)};

    const std::pair<const char*, std::string> cases[] = {
        {"emitter count", LegacyEffectHeader(0.0f) + Word32(1000) + emitter},
        {"emitter count near the top", LegacyEffectHeader(0.0f) + Word32(0xFFFFFFFFu) + emitter},
        {"GenMap name", Word32(0xFFFF3701u) + FloatWord(0.0f) + FloatWord(1.0f) + FloatWord(1.0f) + Word32(99)},
        {"texture", EffectFile(LegacyEffectHeader(0.0f), {lyingName})},
        {"curve body", EffectFile(LegacyEffectHeader(0.0f), {EffectEmitter(SEmitterDesc{}, hugeCurve)})},
        {"spline body", EffectFile(LegacyEffectHeader(0.0f), {EffectEmitter(SEmitterDesc{}, brokenSpline)})},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        m_Definition = CEffectInstance2D{};
        m_LogLines.clear();
        EXPECT_FALSE(Read(bytes));
        EXPECT_EQ(m_Definition.GetEmitterCount(), 0);
        EXPECT_EQ(EffectLines().size(), 1u);
    }
}

} // namespace
} // namespace Kelvo::Test
