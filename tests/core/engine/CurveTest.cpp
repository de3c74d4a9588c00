#include "core/engine/Curve.h"

#include "core/engine/CurveManager.h"
#include "core/filesystem/MemoryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <thread>

namespace Kelvo {
namespace {

std::shared_ptr<CCatmulRomSpline> Spline(std::initializer_list<vec2> points, const std::string& name = "curve")
{
    auto spline = std::make_shared<CCatmulRomSpline>(name, "pack.curves");
    for (const vec2& point : points)
        spline->AddPoint(point);
    return spline;
}

std::vector<uint8_t> Record(ICurve& curve)
{
    auto writer = std::make_shared<CMemoryStreamWriter>();
    curve.Save(writer);
    return writer->GetData();
}

std::shared_ptr<ICurve> ReadRecord(const std::vector<uint8_t>& bytes)
{
    CCurveManager manager;
    return manager.ReadCurve(std::make_shared<CMemoryStreamReader>(&bytes), "pack.curves");
}

TEST(CurveTest, ANewCurveIsFlatOverTheUnitSquare)
{
    CCurve base("base", "pack.curves");
    CCatmulRomSpline spline("spline", "pack.curves");
    for (ICurve* curve : {static_cast<ICurve*>(&base), static_cast<ICurve*>(&spline)}) {
        EXPECT_EQ(curve->GetMinX(), 0.0f);
        EXPECT_EQ(curve->GetMaxX(), 1.0f);
        EXPECT_EQ(curve->GetMinY(), 0.0f);
        EXPECT_EQ(curve->GetMaxY(), 1.0f);
        EXPECT_EQ(curve->GetValue(0.5f), 0.0f);
        EXPECT_EQ(curve->Evaluate(0.5f), 0.0f);
        EXPECT_EQ(curve->GetPointCount(), 0u);
    }
    EXPECT_EQ(base.GetType(), 0);
    EXPECT_EQ(spline.GetType(), 1);
    EXPECT_EQ(base.GetTableSize(), 10u);
    EXPECT_EQ(spline.GetPackName(), "pack.curves");
    base.AddPoint({0.5f, 0.5f});
    EXPECT_EQ(base.GetPointCount(), 0u);
    EXPECT_EQ(base.GetPoint(0), vec2());
}

TEST(CurveTest, EvaluateFollowsTheSplineAndHoldsTheEnds)
{
    auto spline = Spline({{1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}});
    const std::pair<float, float> cases[] = {
        {0.5f, 1.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f},
        // t = 0.5 between (0, 0) and (0.5, 1), with (0, 0) doubled before and (1, 0) after.
        {0.25f, 0.5625f},
        {0.75f, 0.5625f},
    };
    for (const auto& [x, y] : cases)
        EXPECT_FLOAT_EQ(spline->Evaluate(x), y) << x;
    EXPECT_EQ(spline->Evaluate(std::nanf("")), 0.0f);
}

TEST(CurveTest, PointsAtTheSameXNeverDivideByZero)
{
    auto spline = Spline({{0.0f, 0.0f}, {0.5f, 1.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}});
    for (float x = -0.25f; x <= 1.25f; x += 0.03125f)
        EXPECT_TRUE(std::isfinite(spline->Evaluate(x))) << x;
    spline->Refresh(true);
    for (float x = 0.0f; x <= 1.0f; x += 0.01f)
        EXPECT_TRUE(std::isfinite(spline->GetValue(x))) << x;

    // Left unsorted, and all at one x.
    auto same = Spline({{0.3f, 1.0f}, {0.3f, 2.0f}, {0.3f, 3.0f}});
    same->SetPoint(0, {0.9f, 4.0f}, false);
    for (float x : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_TRUE(std::isfinite(same->Evaluate(x))) << x;
        EXPECT_TRUE(std::isfinite(same->GetValue(x))) << x;
    }
}

TEST(CurveTest, TableValuesInterpolateBetweenEntries)
{
    auto spline = Spline({{0.0f, 0.0f}, {1.0f, 1.0f}});
    ASSERT_EQ(spline->GetTableSize(), 10u);
    EXPECT_EQ(spline->GetValue(0.0005f), 0.0f);
    EXPECT_EQ(spline->GetValue(0.9995f), 1.0f);
    EXPECT_EQ(spline->GetValue(-3.0f), 0.0f);
    EXPECT_EQ(spline->GetValue(7.0f), 1.0f);
    for (float x : {0.05f, 0.3f, 0.5f, 0.77f, 0.99f}) {
        const float p = 9.0f * x;
        const float k = std::floor(p);
        const float expected = (1.0f - (p - k)) * spline->Evaluate(k / 9.0f) + (p - k) * spline->Evaluate((k + 1) / 9.0f);
        EXPECT_NEAR(spline->GetValue(x), expected, 1e-6f) << x;
    }
    EXPECT_EQ(spline->GetValue(std::nanf("")), spline->GetValue(0.0f));

    // Tables of 0 and 1 entries are empty.
    for (uint32_t size : {0u, 1u}) {
        spline->BuildTable(size);
        EXPECT_EQ(spline->GetTableSize(), 0u);
        EXPECT_EQ(spline->GetValue(0.5f), 0.0f);
    }
    spline->BuildTable(2);
    EXPECT_NEAR(spline->GetValue(0.25f), 0.25f, 1e-6f);
}

TEST(CurveTest, PointEditsKeepOrderBoundsAndTable)
{
    auto spline = Spline({{0.8f, -1.0f}, {0.2f, 3.0f}});
    EXPECT_EQ(spline->GetPoint(0), vec2(0.2f, 3.0f));
    EXPECT_EQ(spline->GetMinX(), 0.2f);
    EXPECT_EQ(spline->GetMaxX(), 0.8f);
    EXPECT_EQ(spline->GetMinY(), -1.0f);
    EXPECT_EQ(spline->GetMaxY(), 3.0f);
    EXPECT_EQ(spline->GetValue(0.2f), 3.0f);

    spline->SetPoint(5, {0.5f, 0.5f}, false);
    ASSERT_EQ(spline->GetPointCount(), 6u);
    for (uint32_t i = 2; i < 5; ++i)
        EXPECT_EQ(spline->GetPoint(i), vec2());
    EXPECT_EQ(spline->GetPoint(5), vec2(0.5f, 0.5f));
    // Without re-sorting the bounds wait for the next sorting edit.
    EXPECT_EQ(spline->GetMinX(), 0.2f);
    spline->SetPoint(5, {0.6f, 0.5f}, true);
    EXPECT_EQ(spline->GetMinX(), 0.0f);
    EXPECT_EQ(spline->GetPoint(5), vec2(0.8f, -1.0f));
    EXPECT_EQ(spline->GetPoint(6), vec2());
    EXPECT_EQ(spline->GetPoint(1000000), vec2());

    spline->RemovePoint(6);
    EXPECT_EQ(spline->GetPointCount(), 6u);
    while (spline->GetPointCount() > 0)
        spline->RemovePoint(0);
    EXPECT_EQ(spline->GetMinX(), 0.0f);
    EXPECT_EQ(spline->GetMaxX(), 0.0f);
    EXPECT_EQ(spline->GetMinY(), 0.0f);
    EXPECT_EQ(spline->GetMaxY(), 0.0f);
    EXPECT_EQ(spline->GetValue(0.5f), 0.0f);
}

TEST(CurveTest, RefreshGrowsTheTableOnlyWhereTheSplineStrays)
{
    auto straight = Spline({{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    straight->BuildTable(40);
    straight->Refresh(true);
    EXPECT_EQ(straight->GetTableSize(), 10u);
    straight->Refresh(false);
    EXPECT_EQ(straight->GetTableSize(), 10u);

    auto spike = Spline({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 0.0f}});
    spike->Refresh(true);
    EXPECT_EQ(spike->GetTableSize(), CCurve::kMaxTableSize);
}

TEST(CurveTest, RecordsHaveTheirByteLayoutAndReadBack)
{
    auto spline = Spline({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}}, "a rather long curve name");
    spline->BuildTable(12);
    const std::vector<uint8_t> bytes = Record(*spline);
    CMemoryStreamReader reader(&bytes);
    uint32_t type = 0, size = 0, tableSize = 0, count = 0;
    std::string name;
    float values[4] = {};
    reader.ReadUInt(type);
    reader.ReadUInt(size);
    reader.ReadString(name);
    reader.ReadUInt(tableSize);
    for (float& value : values)
        reader.ReadFloat(value);
    reader.ReadUInt(count);
    EXPECT_EQ(type, 1u);
    EXPECT_EQ(size, 76u);
    EXPECT_EQ(name, "a rather long curve name");
    EXPECT_EQ(tableSize, 12u);
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_EQ(values[2], 0.0f);
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(bytes.size(), 8 + 4 + name.size() + 4 + 16 + 4 + 3 * 8);
    EXPECT_EQ(Record(*Spline({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}}, "x"))[4], 76);

    std::shared_ptr<ICurve> read = ReadRecord(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "a rather long curve name");
    EXPECT_EQ(read->GetPackName(), "pack.curves");
    EXPECT_EQ(read->GetPointCount(), 3u);
    EXPECT_EQ(read->GetPoint(2), vec2(1.0f, 0.25f));
    EXPECT_EQ(Record(*read), bytes);
    for (float x : {0.1f, 0.4f, 0.8f})
        EXPECT_EQ(read->GetValue(x), spline->GetValue(x));
}

TEST(CurveTest, DamagedRecordsReadAsNothing)
{
    const std::vector<uint8_t> good = Record(*Spline({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    // Cut at every length.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(ReadRecord(std::vector<uint8_t>(good.begin(), good.begin() + length))) << length;

    CMemoryStreamWriter writer;
    writer.WriteUInt(1);
    writer.WriteUInt(52);
    writer.WriteString("huge");
    writer.WriteUInt(0xFFFFFFF0u); // table size
    for (int i = 0; i < 4; ++i)
        writer.WriteFloat(0.0f);
    writer.WriteUInt(0);
    EXPECT_FALSE(ReadRecord(writer.GetData()));

    CMemoryStreamWriter points;
    points.WriteUInt(1);
    points.WriteUInt(52);
    points.WriteString("many");
    points.WriteUInt(10);
    for (int i = 0; i < 4; ++i)
        points.WriteFloat(0.0f);
    points.WriteUInt(0x40000000u); // far more points than bytes
    points.WriteFloat(0.0f);
    EXPECT_FALSE(ReadRecord(points.GetData()));
}

TEST(CurveTest, ATakenTableReadsAsGetValueAndOutlivesEdits)
{
    auto spline = Spline({{0.0f, 0.2f}, {0.4f, 0.9f}, {1.0f, 0.1f}});
    spline->Refresh(true);
    const std::shared_ptr<const SCurveTable> taken = spline->GetTable();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->values.size(), spline->GetTableSize());
    // Both read the same table the same way, to the bit, at the ends, beyond
    // them and between entries.
    for (float x = -0.25f; x <= 1.25f; x += 1.0f / 64.0f)
        EXPECT_EQ(std::bit_cast<uint32_t>(taken->ValueAt(x)), std::bit_cast<uint32_t>(spline->GetValue(x))) << x;

    // An edit publishes a new table; the one taken stays as it was.
    const std::vector<float> before = taken->values;
    spline->SetPoint(1, {0.4f, -0.5f}, true);
    EXPECT_EQ(taken->values, before);
    EXPECT_NE(spline->GetTable(), taken);
    EXPECT_EQ(spline->GetValue(0.4f), spline->GetTable()->ValueAt(0.4f));
    EXPECT_NE(spline->GetValue(0.4f), taken->ValueAt(0.4f));
}

TEST(CurveTest, ReadersOnOtherThreadsSeeWholeTables)
{
    auto spline = Spline({{0.0f, 0.0f}, {1.0f, 1.0f}});
    std::atomic<bool> done{false};
    std::thread editor([&] {
        for (int i = 0; i < 300; ++i) {
            spline->AddPoint({0.5f, 0.5f});
            spline->Refresh(i % 2 == 0);
            spline->RemovePoint(1);
            spline->BuildTable(static_cast<uint32_t>(2 + i % 20));
        }
        done.store(true);
    });
    float lowest = 1.0f;
    float highest = 0.0f;
    while (!done.load()) {
        for (float x = 0.0f; x <= 1.0f; x += 0.125f) {
            const float y = spline->GetValue(x);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        // A taken table is read without the curve, while edits go on.
        const std::shared_ptr<const SCurveTable> taken = spline->GetTable();
        for (float x = 0.0f; x <= 1.0f; x += 0.125f) {
            const float y = taken->ValueAt(x);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        spline->Evaluate(0.3f);
        spline->GetMaxX();
    }
    editor.join();
    // The straight line never leaves [0, 1], whichever table was in place.
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
}

} // namespace
} // namespace Kelvo
