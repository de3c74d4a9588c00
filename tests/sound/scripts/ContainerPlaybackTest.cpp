#include "core/base/Random.h"
#include "core/base/TextConversions.h"
#include "sound/scripts/RandomContainer.h"
#include "sound/scripts/SequenceContainer.h"
#include "tests/sound/scripts/ScriptRig.h"

namespace Kelvo {
namespace {

using Test::ScriptRig;

class ContainerPlayback : public ScriptRig
{
protected:
    // Adds a sample of one file of the given length; its index among the
    // container's samples names it in the start list.
    std::shared_ptr<CSample> AddSample(CSoundContainer& container, float length = 1.0f, int32_t weight = 1)
    {
        auto sample = MakeSample({"s" + std::to_string(m_Samples.size()) + ".ogg"}, length);
        sample->SetWeight(weight);
        container.AddChild(sample);
        m_Samples.push_back(sample);
        return sample;
    }
    // Runs count updates and lists, in order, "update:sample" for every
    // start of a sample's first file (updates count from 1).
    std::vector<std::string> Starts(ISoundInstance& node, float seconds, int count)
    {
        std::vector<int> seen(m_Samples.size());
        for (size_t i = 0; i < m_Samples.size(); ++i)
            seen[i] = SoundOf(m_Samples[i]->GetFiles()[0]).m_Starts;
        std::vector<std::string> starts;
        for (int update = 1; update <= count; ++update) {
            Run(node, seconds);
            for (size_t i = 0; i < m_Samples.size(); ++i) {
                const int now = SoundOf(m_Samples[i]->GetFiles()[0]).m_Starts;
                for (; seen[i] < now; ++seen[i])
                    starts.push_back(std::to_string(update) + ":" + std::to_string(i));
            }
        }
        return starts;
    }
    // Runs updates until the node stops playing; the count of updates run.
    int UpdatesUntilEnd(ISoundInstance& node, float seconds, int most = 1000)
    {
        for (int update = 1; update <= most; ++update) {
            Run(node, seconds);
            if (!node.IsPlaying())
                return update;
        }
        return -1;
    }

    std::vector<std::shared_ptr<CSample>> m_Samples;
};

TEST_F(ContainerPlayback, WithoutWaitsOnePlayStepPlaysEveryChildTogether)
{
    CSoundContainer container;
    AddSample(container, 1.0f);
    AddSample(container, 2.0f);
    container.Play();
    EXPECT_TRUE(container.IsPlaying());
    ASSERT_EQ(container.GetActions().size(), 1u);
    EXPECT_EQ(Starts(container, 0.5f, 1), (std::vector<std::string>{"1:0", "1:1"}));
    EXPECT_EQ(UpdatesUntilEnd(container, 0.5f), 4) << "the longer child holds the step";
    const std::vector<std::string> expected = {
        "I:[-1,0]  CSoundContainer::Play()",
        "I:[-1,0]  CSoundContainer::ExecutePlay() on 2 samples",
        "I:[-1,2]     CSampleFile::Play sample='s0.ogg' , vol=1.000000 , pitch=1.000000 , pan=0.000000",
        "I:[-1,2]     CSampleFile::Play sample='s1.ogg' , vol=1.000000 , pitch=1.000000 , pan=0.000000",
    };
    EXPECT_EQ(LogLines(), expected) << "no line about waits";
}

TEST_F(ContainerPlayback, ADelayIsWorkedOffBeforeTheChildrenStart)
{
    CSoundContainer container;
    container.SetDelay(1.0f, 1.0f);
    AddSample(container);
    container.Play();
    ASSERT_EQ(container.GetActions().size(), 2u);
    EXPECT_EQ(Starts(container, 0.25f, 5), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(LogLines()[1], "I:[-1,0]   wait before play = 1.000000");
}

TEST_F(ContainerPlayback, WaitsAreDrawnFromTheEngineGenerator)
{
    SeedRandom(77);
    const int first = NextRandom() % 10000;
    NextRandom();
    const int third = NextRandom();
    SeedRandom(77);
    CSoundContainer container;
    container.SetDelay(1.0f, 3.0f);
    container.SetWaitAfter(0.5f, 0.5f);
    container.Play();
    const float delay = 1.0f + 2.0f * (static_cast<float>(first) / 10000.0f);
    const auto* wait = dynamic_cast<const CSoundActionWait*>(container.GetActions()[0].get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetTimeLeft(), delay);
    const auto* after = dynamic_cast<const CSoundActionWait*>(container.GetActions()[2].get());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetTimeLeft(), 0.5f);
    EXPECT_NE(dynamic_cast<const CSoundActionPlay*>(container.GetActions()[1].get()), nullptr);
    EXPECT_EQ(NextRandom(), third) << "two draws, the wait after the delay";
    EXPECT_EQ(LogLines()[1], FormatString("I:[-1,0]   wait before play = %f wait after play = 0.500000",
                                          static_cast<double>(delay)));
}

TEST_F(ContainerPlayback, ANegativeWaitStillQueuesAStepThatEndsAtOnce)
{
    CSoundContainer container;
    container.SetWaitAfter(-1.0f, -1.0f);
    container.Play();
    ASSERT_EQ(container.GetActions().size(), 2u);
    EXPECT_EQ(UpdatesUntilEnd(container, 0.1f), 2);
}

TEST_F(ContainerPlayback, AContainerWithoutChildrenWaitsOutItsDelay)
{
    CSoundContainer container;
    container.SetDelay(1.0f, 1.0f);
    container.Play();
    EXPECT_EQ(UpdatesUntilEnd(container, 0.5f), 3);
}

TEST_F(ContainerPlayback, ARandomContainerPicksByWeight)
{
    // Seeds whose third draw (after the delay and the wait) leaves r.
    auto seedFor = [](int r) {
        for (uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            NextRandom();
            NextRandom();
            if (NextRandom() % 4 == r)
                return seed;
        }
    };
    struct Case { int r; int chosen; };
    const Case cases[] = {{0, 0}, {1, 2}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        m_Samples.clear();
        m_Manager->m_Stream = std::make_shared<CMemoryStreamWriter>();
        CRandomContainer container;
        AddSample(container, 1.0f, 1);
        AddSample(container, 1.0f, 0);
        AddSample(container, 1.0f, 3);
        SeedRandom(seedFor(c.r));
        container.Play();
        EXPECT_EQ(Starts(container, 0.5f, 1), (std::vector<std::string>{"1:" + std::to_string(c.chosen)})) << c.r;
        const std::vector<std::string> lines = LogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], FormatString("I:[-1,0]  CRandomContainer::ExecutePlay() on random sample %d of "
                                                  "3 , total weight = 4 , sample weight = %d",
                                                  c.chosen, c.chosen == 0 ? 1 : 3));
    }
}

TEST_F(ContainerPlayback, ARandomContainerWithoutWeightStartsNothing)
{
    CRandomContainer container;
    AddSample(container, 1.0f, 0);
    AddSample(container, 1.0f, 0);
    container.Play();
    EXPECT_TRUE(Starts(container, 0.5f, 1).empty());
    EXPECT_FALSE(container.IsPlaying());

    CRandomContainer empty;
    empty.Play();
    EXPECT_EQ(UpdatesUntilEnd(empty, 0.5f), 1);
}

TEST_F(ContainerPlayback, ALoopedRandomContainerChoosesAgainOnEveryPass)
{
    CRandomContainer container;
    container.SetLooped(true);
    for (int i = 0; i < 4; ++i)
        AddSample(container, 1.0f, 1);
    SeedRandom(5);
    std::vector<std::string> expected;
    for (int pass = 0; pass < 4; ++pass) {
        NextRandom();
        NextRandom();
        // Each pass: the start, one more update while the sample plays, its end.
        expected.push_back(std::to_string(1 + 3 * pass) + ":" + std::to_string(NextRandom() % 4));
    }
    SeedRandom(5);
    container.Play();
    EXPECT_EQ(Starts(container, 0.5f, 12), expected);
}

TEST_F(ContainerPlayback, ASequencePlaysItsChildrenInTurnWithWaits)
{
    CSequenceContainer sequence;
    sequence.SetWaitAfter(1.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        AddSample(sequence, 1.0f);
    sequence.Play();
    EXPECT_EQ(sequence.GetActions().size(), 6u);
    EXPECT_EQ(Starts(sequence, 0.5f, 15), (std::vector<std::string>{"1:0", "6:1", "11:2"}));
    EXPECT_FALSE(sequence.IsPlaying()) << "ends after the last wait";
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(lines[0], "I:[-1,0]  CSequenceContainer::Play()");
    EXPECT_EQ(lines[1], "I:[-1,0]   wait after play = 1.000000");
    EXPECT_EQ(lines[2], "I:[-1,0]  CSequenceContainer::ExecutePlay() on sample 0");
}

TEST_F(ContainerPlayback, ALoopedSequenceStartsAgainFromItsFirstChild)
{
    CSequenceContainer sequence;
    sequence.SetLooped(true);
    sequence.SetWaitAfter(1.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        AddSample(sequence, 1.0f);
    sequence.Play();
    EXPECT_EQ(Starts(sequence, 0.5f, 20), (std::vector<std::string>{"1:0", "6:1", "11:2", "16:0"}));
    EXPECT_TRUE(sequence.IsPlaying());
    EXPECT_EQ(sequence.GetNextIndex(), 1);
}

TEST_F(ContainerPlayback, ALoopedContainerRestartsAfterItsWait)
{
    CSoundContainer container;
    container.SetLooped(true);
    container.SetWaitAfter(2.0f, 2.0f);
    AddSample(container, 3.0f);
    container.Play();
    EXPECT_EQ(Starts(container, 1.0f, 14), (std::vector<std::string>{"1:0", "7:0", "13:0"}));
}

TEST_F(ContainerPlayback, ForceEndDuringTheDelayDropsTheQueue)
{
    CSoundContainer container;
    container.SetLooped(true);
    container.SetDelay(1.0f, 1.0f);
    AddSample(container);
    container.Play();
    Run(container, 0.25f);
    container.ForceEnd();
    EXPECT_TRUE(container.GetActions().empty());
    EXPECT_FALSE(container.IsLooped());
    EXPECT_TRUE(Starts(container, 0.25f, 8).empty());
    EXPECT_FALSE(container.IsPlaying());
    EXPECT_EQ(LogLines().back(), "I:[-1,0]  CSoundContainer::ForceEnd()");
}

TEST_F(ContainerPlayback, ForceEndDuringPlayLetsTheChildrenFadeAndEnds)
{
    CSoundContainer container;
    container.SetLooped(true);
    container.SetWaitAfter(1.0f, 1.0f);
    auto sample = AddSample(container, 3.0f);
    sample->GetFiles()[0]->SetLooped(true);
    container.Play();
    Run(container, 0.5f, 10);
    ASSERT_EQ(container.GetActions().size(), 2u);
    container.ForceEnd();
    EXPECT_EQ(container.GetActions().size(), 1u) << "the wait after is dropped";
    ASSERT_TRUE(sample->GetFiles()[0]->IsFading());
    Run(container, 0.5f, 3);
    EXPECT_TRUE(container.IsPlaying()) << "the fade over the forced-end time of 2 s still runs";
    EXPECT_TRUE(Starts(container, 0.5f, 10).empty()) << "no restart, looped or not";
    EXPECT_FALSE(container.IsPlaying());
}

TEST_F(ContainerPlayback, ForceEndAtTheTopReachesEveryNestedFile)
{
    CSoundContainer root;
    auto inner = std::make_shared<CSequenceContainer>();
    root.AddChild(inner);
    auto sample = AddSample(*inner, 10.0f);
    root.Play();
    Run(root, 0.5f, 2);
    root.ForceEnd();
    EXPECT_TRUE(sample->GetFiles()[0]->IsFading());
    EXPECT_EQ(UpdatesUntilEnd(root, 0.5f), 5);
}

TEST_F(ContainerPlayback, StopEndsAtOnce)
{
    CSoundContainer container;
    container.SetLooped(true);
    auto sample = AddSample(container, 5.0f);
    container.Play();
    Run(container, 0.5f);
    container.Stop();
    EXPECT_FALSE(container.IsPlaying());
    EXPECT_TRUE(container.GetActions().empty());
    EXPECT_FALSE(sample->IsPlaying());
    EXPECT_EQ(SoundOf(sample->GetFiles()[0]).m_Stops, 1);
    EXPECT_TRUE(Starts(container, 0.5f, 4).empty());

    container.Play();
    EXPECT_TRUE(container.IsPlaying()) << "it can start again";
}

TEST_F(ContainerPlayback, WithoutAnAudioDeviceTreesRunTheirTimingAndEnd)
{
    MeskServices().m_AudioDevice.reset();
    CSequenceContainer sequence;
    sequence.SetDelay(0.5f, 0.5f);
    sequence.SetWaitAfter(1.0f, 1.0f);
    for (int i = 0; i < 2; ++i) {
        auto sample = std::make_shared<CSample>();
        auto file = std::make_shared<CSampleFile>();
        file->SetFileName("quiet.ogg");
        file->Load();
        sample->AddFile(file);
        sequence.AddChild(sample);
    }
    sequence.Play();
    // delay, play, wait, play, wait: 1 + 1 + 2 + 1 + 2 updates of 0.5 s.
    EXPECT_EQ(UpdatesUntilEnd(sequence, 0.5f), 7);
    EXPECT_EQ(LogLines()[3], "I:[-1,2]     Can't play 'quiet.ogg' - there is no sample loaded");
}

} // namespace
} // namespace Kelvo
