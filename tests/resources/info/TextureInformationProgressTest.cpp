// The texture scan's listeners and its weighted progress.
#include "resources/info/TextureInformationProgress.h"
#include "tests/resources/info/TextureInformationTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(TextureInformationProgress, ReportsNearTheEndsAlwaysAndInBetweenOnlyRisesOfAPoint)
{
    struct SCase
    {
        float m_Last;
        float m_Percent;
        bool m_Reported;
    };
    const SCase cases[] = {
        {40.0f, 40.5f, false}, {40.0f, 41.0f, true},  {40.0f, 40.99f, false}, {0.0f, 0.5f, true},
        {0.5f, 1.0f, true},    {1.0f, 1.5f, false},   {60.0f, 99.2f, true},   {99.2f, 99.2f, true},
        {60.0f, 30.0f, false}, {60.0f, 0.5f, true},   {98.5f, 99.0f, true},   {105.0f, 105.0f, true},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CTextureInformationProgress::IsReported(c.m_Percent, c.m_Last), c.m_Reported)
            << c.m_Last << " then " << c.m_Percent;
}

TEST(TextureInformationProgress, PhasesAreWeightedAndOnlyReportedValuesBecomeTheLast)
{
    CTextureInformationProgress progress;
    CTextureRecordingListener listener;
    progress.AddListener(&listener);

    progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, 0.5f);
    EXPECT_FLOAT_EQ(progress.GetPercent(), 40.0f);
    progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.05f);
    EXPECT_FLOAT_EQ(progress.GetPercent(), 40.5f);
    progress.SetPhase(TEXTURE_PHASE_FILE_SYSTEM, 0.3f);
    progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, 0.25f);
    ASSERT_EQ(listener.m_Progress.size(), 2u);
    EXPECT_FLOAT_EQ(listener.m_Progress[0], 40.0f);
    EXPECT_FLOAT_EQ(listener.m_Progress[1], 43.0f);
    EXPECT_FLOAT_EQ(progress.GetLastReported(), 43.0f);

    progress.SetPhase(-1, 1.0f);
    progress.SetPhase(TEXTURE_PHASE_COUNT, 1.0f);
    EXPECT_FLOAT_EQ(progress.GetPercent(), 23.0f);
    EXPECT_EQ(listener.m_Progress.size(), 2u);
}

TEST(TextureInformationProgress, AWholeUpdateBeginsAtZeroAndEndsAt105)
{
    CTextureInformationProgress progress;
    CTextureRecordingListener listener;
    progress.AddListener(&listener);
    progress.SetPhase(TEXTURE_PHASE_HIERARCHIES, 0.5f);

    progress.Begin();
    EXPECT_EQ(listener.m_Calls, (std::vector<std::string>{"progress", "started", "progress"}));
    EXPECT_FLOAT_EQ(listener.m_Progress.back(), 0.0f);
    EXPECT_FLOAT_EQ(progress.GetPercent(), 0.0f);

    for (int32_t phase : {TEXTURE_PHASE_FILE_SYSTEM, TEXTURE_PHASE_HIERARCHIES, TEXTURE_PHASE_CLASSIFICATION,
                          TEXTURE_PHASE_RESOURCE_TREE})
        progress.SetPhase(phase, 1.0f);
    listener.m_Calls.clear();
    progress.Finish();
    EXPECT_EQ(listener.m_Calls, (std::vector<std::string>{"finished", "progress"}));
    EXPECT_FLOAT_EQ(listener.m_Progress.back(), 105.0f);
}

TEST(TextureInformationProgress, ListenersAreKeptOnceInOrderAndNullEntriesAreSkipped)
{
    CTextureInformationProgress progress;
    CTextureRecordingListener first;
    CTextureRecordingListener second;
    EXPECT_EQ(progress.AddListener(&first), 0u);
    EXPECT_EQ(progress.AddListener(&first), 1u);
    EXPECT_EQ(progress.AddListener(nullptr), 1u);
    EXPECT_EQ(progress.AddListener(&second), 2u);
    EXPECT_EQ(progress.AddListener(&second), 3u);

    progress.Message("one");
    EXPECT_EQ(first.m_Messages, std::vector<std::string>{"one"});
    EXPECT_EQ(second.m_Messages, std::vector<std::string>{"one"});

    CTextureRecordingListener stranger;
    progress.RemoveListener(&stranger);
    progress.RemoveListener(&first);
    progress.Message("two");
    EXPECT_EQ(first.m_Messages, std::vector<std::string>{"one"});
    EXPECT_EQ(second.m_Messages, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(progress.AddListener(&first), 2u);

    progress.ClearListeners();
    progress.Message("three");
    EXPECT_EQ(first.m_Messages, std::vector<std::string>{"one"});
    EXPECT_EQ(progress.AddListener(&first), 0u);
}

} // namespace
} // namespace Kelvo::Test
