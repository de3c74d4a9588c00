#include "core/engine/CurveManager.h"

#include "core/engine/Curve.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/core/engine/DataServicesTest.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Kelvo {
namespace {

class CurveManagerTest : public Kelvo::Test::DataServicesTest
{
protected:
    // A pack file in the data folder with the curves given as (name, points).
    void Pack(const std::string& fileName, const std::vector<std::pair<std::string, std::vector<vec2>>>& curves,
              bool withForeignRecord = false)
    {
        CMemoryStreamWriter writer;
        writer.WriteUInt(static_cast<uint32_t>(curves.size() + (withForeignRecord ? 1 : 0)));
        if (withForeignRecord) {
            writer.WriteUInt(2);
            writer.WriteUInt(12);
            for (int i = 0; i < 3; ++i)
                writer.WriteUInt(0xDEADBEEF);
        }
        auto target = std::make_shared<CMemoryStreamWriter>();
        for (const auto& [name, points] : curves) {
            CCatmulRomSpline spline(name, fileName);
            for (const vec2& point : points)
                spline.AddPoint(point);
            spline.Save(target);
        }
        std::string bytes(writer.GetData().begin(), writer.GetData().end());
        bytes.append(target->GetData().begin(), target->GetData().end());
        Data(fileName, bytes);
    }

    std::vector<std::string> Names(ICurveManager& manager)
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < manager.GetCurveCount(); ++i)
            names.push_back(manager.GetCurve(i)->GetName());
        return names;
    }

    CCurveManager m_Manager;
};

TEST_F(CurveManagerTest, CreatesAndFindsCurvesAcrossPacks)
{
    EXPECT_FALSE(m_Manager.CreateCurve("a.curves", "base", 0));
    EXPECT_FALSE(m_Manager.CreateCurve("a.curves", "other", 2));
    std::shared_ptr<ICurve> flame = m_Manager.CreateCurve("a.curves", "Flame", 1);
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->GetType(), 1);
    EXPECT_EQ(flame->GetPackName(), "a.curves");
    m_Manager.CreateCurve("B.curves", "smoke", 1);
    m_Manager.CreateCurve("a.curves", "FLAME", 1);
    m_Manager.CreateCurve("b.curves", "spark", 1);

    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"Flame", "FLAME", "smoke", "spark"}));
    EXPECT_FALSE(m_Manager.GetCurve(4));
    EXPECT_EQ(m_Manager.FindCurve("flame"), flame);
    EXPECT_EQ(m_Manager.FindCurve("SPARK")->GetPackName(), "b.curves");
    EXPECT_FALSE(m_Manager.FindCurve("flam"));

    m_Manager.RemoveCurve("fLaMe");
    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"FLAME", "smoke", "spark"}));
    // A curve still held elsewhere lives on.
    EXPECT_EQ(flame->GetName(), "Flame");
    m_Manager.RemoveCurve("nothing");
    EXPECT_EQ(m_Manager.GetCurveCount(), 3u);
}

TEST_F(CurveManagerTest, LoadsTheEnginePackAndTheConfiguredOnes)
{
    Pack("engine.curves", {{"fade", {{0.0f, 1.0f}, {1.0f, 0.0f}}}});
    Pack("Extra.curves", {{"grow", {{0.0f, 0.0f}, {1.0f, 2.0f}}}, {"pulse", {}}}, true);
    Data("sub/more.curves", "");
    Pack("last.curves", {{"tail", {{0.0f, 0.0f}}}});
    SetConfig("CurvePacks", "../packs/Extra.curves|sub\\more.curves|absent.curves|C:last.curves");
    Start();
    m_Manager.LoadAll();

    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"fade", "grow", "pulse", "tail"}));
    std::shared_ptr<ICurve> grow = m_Manager.FindCurve("grow");
    EXPECT_EQ(grow->GetPackName(), "Extra.curves");
    EXPECT_FLOAT_EQ(grow->GetValue(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(m_Manager.FindCurve("fade")->GetValue(0.0f), 1.0f);
    // The loader files curves under the lower-case pack name.
    m_Manager.CreateCurve("extra.curves", "added", 1);
    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"fade", "grow", "pulse", "added", "tail"}));
}

TEST_F(CurveManagerTest, AVeryLongPackListInTheConfigurationLoads)
{
    // Twenty thousand characters of one name before a real pack: matching
    // the names must not recurse per character.
    Pack("Extra.curves", {{"grow", {{0.0f, 0.0f}, {1.0f, 2.0f}}}});
    SetConfig("CurvePacks", std::string(20000, 'n') + ".curves|Extra.curves");
    Start();
    m_Manager.LoadAll();
    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"grow"}));
}

TEST_F(CurveManagerTest, DamagedPacksKeepTheCurvesBeforeTheDamage)
{
    Pack("engine.curves", {{"one", {{0.0f, 0.0f}}}, {"two", {{0.0f, 0.0f}}}});
    std::string bytes = ReadData("engine.curves");
    // Claim more curves than there are, then cut the second record short.
    bytes[0] = 9;
    Data("engine.curves", bytes.substr(0, bytes.size() - 3));
    Start();
    m_Manager.LoadAll();
    EXPECT_EQ(Names(m_Manager), (std::vector<std::string>{"one"}));

    // A foreign record claiming more bytes than are left.
    CMemoryStreamWriter writer;
    writer.WriteUInt(2);
    writer.WriteUInt(7);
    writer.WriteUInt(1000);
    Data("engine.curves", std::string(writer.GetData().begin(), writer.GetData().end()));
    Start();
    CCurveManager other;
    other.LoadAll();
    EXPECT_EQ(other.GetCurveCount(), 0u);
}

TEST_F(CurveManagerTest, ACurveWithoutPointsOverAHugeRangeAnswersItsDefault)
{
    struct Range { float minX; float maxX; };
    const Range ranges[] = {{-1e38f, 1e38f}, {0.0f, 3e38f}, {-3e38f, 3e38f}, {1.0f, 1.0f}, {5.0f, -5.0f}};
    CMemoryStreamWriter writer;
    writer.WriteUInt(static_cast<uint32_t>(std::size(ranges)));
    for (const Range& range : ranges) {
        writer.WriteUInt(1);
        writer.WriteUInt(52);
        writer.WriteString("wide");
        writer.WriteUInt(10); // a table of ten zeros, no points to fill it
        writer.WriteFloat(range.minX);
        writer.WriteFloat(range.maxX);
        writer.WriteFloat(0.0f);
        writer.WriteFloat(1.0f);
        writer.WriteUInt(0);
    }
    Data("engine.curves", std::string(writer.GetData().begin(), writer.GetData().end()));
    Start();
    m_Manager.LoadAll();
    ASSERT_EQ(m_Manager.GetCurveCount(), std::size(ranges));
    for (uint32_t i = 0; i < m_Manager.GetCurveCount(); ++i) {
        std::shared_ptr<ICurve> curve = m_Manager.GetCurve(i);
        EXPECT_EQ(curve->GetPointCount(), 0u);
        for (float x : {0.0f, -5e37f, 5e37f, 1e30f, 2.5e38f, 0.5f})
            EXPECT_EQ(curve->GetValue(x), 0.0f) << "curve " << i << " at " << x;
    }
}

TEST_F(CurveManagerTest, SavedPacksLoadBack)
{
    Pack("engine.curves", {{"fade", {{0.0f, 1.0f}, {1.0f, 0.0f}}}});
    Start();
    m_Manager.LoadAll();
    std::shared_ptr<ICurve> added = m_Manager.CreateCurve("engine.curves", "bounce", 1);
    added->AddPoint({0.0f, 0.0f});
    added->AddPoint({0.5f, 1.0f});
    added->AddPoint({1.0f, 0.0f});
    // A new pack goes into the data folder.
    m_Manager.CreateCurve("fresh.curves", "created", 1)->AddPoint({0.25f, 0.75f});
    m_Manager.SaveAll();
    EXPECT_FALSE(ReadData("fresh.curves").empty());

    SetConfig("CurvePacks", "fresh.curves");
    CCurveManager reloaded;
    reloaded.LoadAll();
    EXPECT_EQ(Names(reloaded), (std::vector<std::string>{"fade", "bounce", "created"}));
    EXPECT_FLOAT_EQ(reloaded.FindCurve("bounce")->Evaluate(0.5f), 1.0f);
    EXPECT_EQ(reloaded.FindCurve("created")->GetPoint(0), vec2(0.25f, 0.75f));
}

TEST_F(CurveManagerTest, APackSaveThatMeetsAFullDiskKeepsThePreviousFile)
{
    KELVO_FULL_DISK_TEST();
    Pack("engine.curves", {{"fade", {{0.0f, 1.0f}, {1.0f, 0.0f}}}});
    Start();
    m_Manager.LoadAll();
    const std::string before = ReadData("engine.curves");
    std::shared_ptr<ICurve> added = m_Manager.CreateCurve("engine.curves", "bounce", 1);
    for (int i = 0; i <= 20; ++i)
        added->AddPoint({static_cast<float>(i) / 20.0f, static_cast<float>(i % 2)});

    const Kelvo::Test::SLimitedRun run = Kelvo::Test::RunWithFileSizeLimit(before.size() / 2, [&] {
        m_Manager.SavePack("engine.curves");
        return true;
    });
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(ReadData("engine.curves"), before);
    EXPECT_TRUE(Kelvo::Test::LogNames(run.log, "engine.curves", std::strerror(EFBIG))) << ::testing::PrintToString(run.log);
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Game/engine.curves.tmp"));

    // With room the same save goes through.
    m_Manager.SavePack("engine.curves");
    CCurveManager reloaded;
    reloaded.LoadAll();
    EXPECT_EQ(Names(reloaded), (std::vector<std::string>{"fade", "bounce"}));
}

TEST_F(CurveManagerTest, OneManagerLivesAtATime)
{
    std::shared_ptr<ICurveManager> first = CCurveManager::GetInstance();
    EXPECT_EQ(CCurveManager::GetInstance(), first);
    first->CreateCurve("p", "c", 1);
    std::weak_ptr<ICurveManager> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(CCurveManager::GetInstance()->GetCurveCount(), 0u);
}

} // namespace
} // namespace Kelvo
