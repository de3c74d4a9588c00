// Curves: the base curve without control points and the Catmull-Rom spline.
//
// Readers on other threads (particles) read the value table while an editor
// or a loader changes the curve. Point edits and loads run under the curve's
// lock; the value table is built aside and published whole as a new
// immutable table, swapped in under a short lock of its own, so a reader
// never sees a half-built table or a table with a range that does not belong
// to it. GetValue holds that short lock while it reads; a reader of many
// values takes the table once (GetTable) and reads it without a lock.
#pragma once

#include "core/engine/interface/ICurve.h"
#include "core/base/Threads.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Kelvo {

class CCurve : public ICurve
{
public:
    CCurve(const std::string& name, const std::string& packName);
    ~CCurve() override;
    CCurve(const CCurve&) = delete;
    CCurve& operator=(const CCurve&) = delete;

    const std::string& GetName() override;
    std::string GetPackName() override;
    int32_t GetType() override;
    float GetMinX() override;
    float GetMaxX() override;
    float GetMinY() override;
    float GetMaxY() override;
    float Evaluate(float x) override;
    float GetValue(float x) override;
    void BuildTable(uint32_t size) override;
    void Load(std::shared_ptr<IStreamReader> reader) override;
    void Save(std::shared_ptr<IStreamWriter> writer) override;
    void AddPoint(const vec2& point) override;
    void SetPoint(uint32_t index, const vec2& point, bool resort) override;
    void RemovePoint(uint32_t index) override;
    const vec2& GetPoint(uint32_t index) override;
    uint32_t GetPointCount() override;
    void Refresh(bool adaptive) override;
    std::shared_ptr<const SCurveTable> GetTable() override;

    uint32_t GetTableSize();

    static constexpr float kTolerance = 0.05f;
    static constexpr uint32_t kMaxTableSize = 150;
    static constexpr uint32_t kMinTableSize = 10;
    // No curve needs more; larger sizes in a file mean a corrupt record.
    static constexpr uint32_t kTableSizeLimit = 0x10000;

protected:
    void SetRanges(float minX, float maxX, float minY, float maxY);
    // A table of zeros over the current x range.
    void ResetTable(uint32_t size);
    void PublishTable(SCurveTable table);

    std::string m_Name;
    std::string m_PackName;
    std::atomic<float> m_MinX{0.0f};
    std::atomic<float> m_MaxX{1.0f};
    std::atomic<float> m_MinY{0.0f};
    std::atomic<float> m_MaxY{1.0f};
    // Guards only the table pointer; never held while the curve's lock is
    // taken. The table it points to never changes.
    std::mutex m_TableLock;
    std::shared_ptr<const SCurveTable> m_Table;
    // Recursive: edits rebuild the table, which evaluates the points.
    CriticalSection m_Lock;
};

class CCatmulRomSpline : public CCurve
{
public:
    using CCurve::CCurve;

    int32_t GetType() override;
    float Evaluate(float x) override;
    void Load(std::shared_ptr<IStreamReader> reader) override;
    void Save(std::shared_ptr<IStreamWriter> writer) override;
    void AddPoint(const vec2& point) override;
    void SetPoint(uint32_t index, const vec2& point, bool resort) override;
    void RemovePoint(uint32_t index) override;
    const vec2& GetPoint(uint32_t index) override;
    uint32_t GetPointCount() override;
    void Refresh(bool adaptive) override;

    // The rest of a record after its type and size value; false when the
    // record is cut short or holds impossible sizes.
    bool LoadRecord(IStreamReader& reader);

private:
    void SortPoints();
    void UpdateBounds();
    // Some point, or the middle between two neighbours, lies farther from the
    // spline than the tolerance.
    bool NeedsFinerTable();

    std::vector<vec2> m_Points;
};

} // namespace Kelvo
