#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "game/map/Waver.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

constexpr float kTwoPi = 2.0f * 3.1415927f;

class WaverTest : public GameMapFixture
{
protected:
    // A leaf at (100, 200) swayed by a waver through one element.
    void MakeWaver(const std::string& affect)
    {
        m_Leaf = Make<CHierarchyObject2D>("Leaf", "CHierarchyObject2D");
        m_Leaf->SetPosition({100.0f, 200.0f});
        m_Leaf->SetRotation(0.5f);
        m_Waver = Make<CWaver>("Waver", "CWaver");
        m_Element = Make<CWaverElement>("Objects_Leaf", "CWaverElement", m_Waver);
        SetRef(m_Element, "Object", m_Leaf);
        Set(m_Waver, "Frequency", "1");
        Set(m_Waver, affect, "1");
    }
    void Start()
    {
        m_Waver->OnLoad();
        m_Element->OnLoad();
        m_Waver->OnHierarchyActivated();
    }

    std::shared_ptr<CHierarchyObject2D> m_Leaf;
    std::shared_ptr<CWaver> m_Waver;
    std::shared_ptr<CWaverElement> m_Element;
};

struct SWaveCase
{
    const char* m_Name;
    const char* m_Randomize;
    // Set after the amplitude, so the multiplier is not recomputed.
    const char* m_Multiplier;
    float m_Expected;
};

class WaverValueTest : public WaverTest, public ::testing::WithParamInterface<SWaveCase>
{
};

TEST_P(WaverValueTest, TheValueAQuarterOscillationInFollowsTheMultiplierAndTheOffset)
{
    const SWaveCase& wave = GetParam();
    MakeWaver("X");
    Set(m_Waver, "Randomize", wave.m_Randomize);
    Set(m_Waver, "Amplitude", "10");
    Set(m_Waver, "Amplitude Offset", "2");
    if (wave.m_Multiplier)
        Set(m_Waver, "Ampl Multipler", wave.m_Multiplier);
    Start();
    m_Waver->Update(0.25f);
    EXPECT_NEAR(m_Leaf->GetPosition().x, 100.0f + wave.m_Expected, 1e-3f);
    EXPECT_FLOAT_EQ(m_Leaf->GetPosition().y, 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, WaverValueTest,
                         ::testing::Values(
                             // sin(pi / 2) x 10 x 1 + 2.
                             SWaveCase{"PureSine", "0", nullptr, 12.0f},
                             SWaveCase{"NeverRecomputed", "0", "0", 2.0f}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(WaverTest, FullRandomnessDividesByThreeAndStaysWithinTheAmplitude)
{
    MakeWaver("Y");
    Set(m_Waver, "Amplitude", "9");
    Set(m_Waver, "Randomize", "1");
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitudeMultiplier(), 1.0f / 3.0f);
    Set(m_Waver, "Randomize", "4");
    float randomize = 0.0f;
    Property(m_Waver, "Randomize")->GetFloat(randomize);
    EXPECT_FLOAT_EQ(randomize, 1.0f);
    Start();
    for (int frame = 0; frame < 200; ++frame) {
        m_Waver->Update(0.037f);
        EXPECT_LE(std::fabs(m_Leaf->GetPosition().y - 200.0f), 9.0f + 1e-3f) << frame;
    }
}

TEST_F(WaverTest, SeededRunsDrawTheSamePhases)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Set(m_Waver, "Randomize", "0.5");
    SeedRandom(7);
    Start();
    const float first = m_Waver->WaveAt(0.3f, 10.0f);
    SeedRandom(7);
    m_Waver->OnLoad();
    EXPECT_FLOAT_EQ(m_Waver->WaveAt(0.3f, 10.0f), first);
}

TEST_F(WaverTest, TheAffectWordPacksTheChosenPropertiesAndRotationAddsDegrees)
{
    MakeWaver("Rotation");
    Set(m_Waver, "Alpha", "1");
    Set(m_Waver, "Scale Y", "1");
    EXPECT_EQ(m_Waver->GetAffect(), WAVE_AFFECT_ROTATION | WAVE_AFFECT_ALPHA | WAVE_AFFECT_SCALE_Y);
    Set(m_Waver, "Amplitude", "90");
    Start();
    m_Waver->Update(0.25f);
    EXPECT_NEAR(m_Leaf->GetRotation(), 0.5f + 90.0f * 0.017444445f, 1e-4f);
    EXPECT_FLOAT_EQ(m_Leaf->GetScale().x, 1.0f);
    EXPECT_NEAR(m_Leaf->GetScale().y, 91.0f, 1e-3f);
    EXPECT_NEAR(m_Leaf->GetColor().a, 91.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_Leaf->GetPosition().x, 100.0f);
}

TEST_F(WaverTest, SwitchingActiveOffFreezesTheObjectsWhereTheyAre)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Start();
    m_Waver->Update(0.25f);
    Set(m_Waver, "Active", "0");
    m_Waver->Update(0.25f);
    EXPECT_NEAR(m_Leaf->GetPosition().x, 110.0f, 1e-3f);
    m_Waver->SetActive(true);
    m_Waver->Update(0.25f);
    EXPECT_NEAR(m_Leaf->GetPosition().x, 100.0f, 1e-3f);
}

TEST_F(WaverTest, AChangeWaitsForItsDelayAndOfDurationZeroReachesItsTargetsInTheFrameItStarts)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Start();
    m_Waver->AddChange(SWaverChange{0.0f, 3.0f, 4.0f, WAVER_CHANGE_FREQUENCY | WAVER_CHANGE_AMPLITUDE, 0.5f});
    m_Waver->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitude(), 10.0f);
    m_Waver->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitude(), 4.0f);
    EXPECT_FLOAT_EQ(m_Waver->GetFrequency(), 3.0f);
    EXPECT_TRUE(m_Waver->GetChanges().empty());
}

TEST_F(WaverTest, AChangeEasesOverItsDurationAndOnlyWhatItsMaskNames)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Start();
    m_Waver->AddChange(SWaverChange{1.0f, 5.0f, 20.0f, WAVER_CHANGE_AMPLITUDE, 0.0f});
    m_Waver->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitude(), 12.5f);
    m_Waver->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitude(), 15.0f);
    EXPECT_FLOAT_EQ(m_Waver->GetFrequency(), 1.0f);
    m_Waver->ClearChanges();
    m_Waver->Update(0.25f);
    EXPECT_FLOAT_EQ(m_Waver->GetAmplitude(), 15.0f);
}

TEST_F(WaverTest, TheAutomaticChangeIsQueuedOnTheFirstLoadOnly)
{
    MakeWaver("X");
    Set(m_Waver, "Auto Change Time", "2");
    Set(m_Waver, "New Amplitude", "6");
    Start();
    ASSERT_EQ(m_Waver->GetChanges().size(), 1u);
    EXPECT_FLOAT_EQ(m_Waver->GetChanges()[0].m_Countdown, 2.0f);
    EXPECT_EQ(m_Waver->GetChanges()[0].m_Which, 3u);
    m_Waver->OnLoad();
    EXPECT_EQ(m_Waver->GetChanges().size(), 1u);
}

TEST_F(WaverTest, ANewAmplitudeIsBlendedInFromTheLastValueInsteadOfJumping)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Start();
    m_Waver->Update(0.1f);
    const float last = m_Leaf->GetPosition().x - 100.0f;
    m_Waver->SetAmplitude(30.0f);
    m_Waver->Update(0.1f);
    // Blend 1: the last value carried on by the new wave's step.
    const float step = m_Waver->WaveAt(0.2f, 30.0f) - m_Waver->WaveAt(0.1f, 30.0f);
    EXPECT_NEAR(m_Leaf->GetPosition().x - 100.0f, last + step, 1e-3f);
    EXPECT_GT(std::fabs(m_Leaf->GetPosition().x - 100.0f - m_Waver->WaveAt(0.2f, 30.0f)), 1.0f);
}

class WaverFormsTest : public WaverTest, public ::testing::WithParamInterface<Kelvo::Test::EMapForm>
{
protected:
    std::shared_ptr<CWaver> Reload()
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, GetParam());
        EXPECT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, GetParam());
        return std::dynamic_pointer_cast<CWaver>(m_Map->FindObjectByPath("Waver"));
    }
};

TEST_P(WaverFormsTest, ALegacyRotationOnlyAmplitudeIsConvertedToDegreesOnce)
{
    MakeWaver("Rotation");
    Set(m_Waver, "Alpha", "1");
    Set(m_Waver, "Amplitude", "3.14");
    // As an old map stored it: without the mark.
    m_Waver->SetObjectFlags(m_Waver->GetObjectFlags() & ~WAVER_FLAG_ROTATION_FIXED);
    auto loaded = Reload();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(loaded->GetAmplitude(), 180.0f, 1e-3f);
    auto again = Reload();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->GetAmplitude(), 180.0f, 1e-3f);
}

TEST_P(WaverFormsTest, AnAmplitudeThatAlsoMovesThePositionIsNotConverted)
{
    MakeWaver("Rotation");
    Set(m_Waver, "X", "1");
    Set(m_Waver, "Amplitude", "3.14");
    m_Waver->SetObjectFlags(m_Waver->GetObjectFlags() & ~WAVER_FLAG_ROTATION_FIXED);
    auto loaded = Reload();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->GetAmplitude(), 3.14f);
}

TEST_P(WaverFormsTest, AnElementSavesItsTargetOnceSoAReloadKeepsTheFirstState)
{
    MakeWaver("X");
    Set(m_Waver, "Amplitude", "10");
    Start();
    m_Waver->Update(0.25f);
    ASSERT_TRUE(m_Element->IsTargetSaved());
    Reload();
    auto waver = std::dynamic_pointer_cast<CWaver>(m_Map->FindObjectByPath("Waver"));
    auto leaf = std::dynamic_pointer_cast<CHierarchyObject2D>(m_Map->FindObjectByPath("Leaf"));
    ASSERT_TRUE(waver && leaf);
    ASSERT_EQ(waver->GetElements().size(), 1u);
    waver->OnHierarchyActivated();
    waver->Update(0.75f);
    // Three quarters on: sin(3 pi / 2) around the first saved x, not the displaced one.
    EXPECT_NEAR(leaf->GetPosition().x, 100.0f - 10.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Forms, WaverFormsTest,
                         ::testing::Values(Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled));

class Waver2Test : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        m_Leaf = Make<CHierarchyObject2D>("Leaf", "CHierarchyObject2D");
        m_Leaf->SetPosition({10.0f, 20.0f});
        m_Waver = Make<CWaver2>("Waver2", "CWaver2");
        auto list = Property(m_Waver, "Objects List");
        ASSERT_TRUE(list);
        list->InsertElementId(0, m_Leaf->GetGUID());
        Set(m_Waver, "Frequency", "1");
        Set(m_Waver, "Amplitude", "5");
        Set(m_Waver, "X", "1");
        m_Waver->OnLoad();
        m_Waver->OnHierarchyActivated();
    }

    std::shared_ptr<CHierarchyObject2D> m_Leaf;
    std::shared_ptr<CWaver2> m_Waver;
};

TEST_F(Waver2Test, ItSwaysItsListedObjectsAndIsBusyWhileTheyAreDisplaced)
{
    float key = 0.0f;
    EXPECT_FALSE(m_Waver->IsBusy(key));
    m_Waver->Update(0.25f);
    EXPECT_NEAR(m_Leaf->GetPosition().x, 15.0f, 1e-3f);
    EXPECT_TRUE(m_Waver->IsBusy(key));
}

TEST_F(Waver2Test, FinishingPutsTheObjectsBackToTheirSavedState)
{
    m_Waver->Update(0.25f);
    m_Waver->FinishAnimations();
    EXPECT_FLOAT_EQ(m_Leaf->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(m_Leaf->GetPosition().y, 20.0f);
    float key = 0.0f;
    EXPECT_FALSE(m_Waver->IsBusy(key));
}

TEST_F(Waver2Test, AnObjectNeverDisplacedIsNotPutBackByFinishing)
{
    m_Leaf->SetPosition({40.0f, 20.0f});
    m_Waver->FinishAnimations();
    EXPECT_FLOAT_EQ(m_Leaf->GetPosition().x, 40.0f);
}

} // namespace
} // namespace Kelvo::test
