// The process-wide curve service: packs of curves in order of creation.
#pragma once

#include "core/engine/interface/ICurveManager.h"
#include "core/base/Threads.h"

#include <vector>

namespace Kelvo {

class CCurveManager : public ICurveManager
{
public:
    // The living manager, or a new empty one when none lives.
    static std::shared_ptr<ICurveManager> GetInstance();

    CCurveManager() = default;
    CCurveManager(const CCurveManager&) = delete;
    CCurveManager& operator=(const CCurveManager&) = delete;

    std::shared_ptr<ICurve> CreateCurve(const std::string& packName, const std::string& curveName,
                                        int32_t type) override;
    void LoadAll() override;
    void SavePack(const std::string& packName) override;
    void SaveAll() override;
    std::shared_ptr<ICurve> GetCurve(uint32_t index) override;
    std::shared_ptr<ICurve> FindCurve(const std::string& name) override;
    uint32_t GetCurveCount() override;
    std::shared_ptr<ICurve> ReadCurve(std::shared_ptr<IStreamReader> reader, const std::string& packName) override;
    void RemoveCurve(const std::string& name) override;

    // Loads one pack file by name; a file that cannot be opened adds nothing.
    void LoadPack(const std::string& fileName);

private:
    struct SPack
    {
        std::string name;
        std::vector<std::shared_ptr<ICurve>> curves;
    };

    enum class ERecord
    {
        Read,
        Skipped,
        Corrupt,
    };

    ERecord ReadRecord(IStreamReader& reader, const std::string& packName, std::shared_ptr<ICurve>& curve);
    // Exact name; appended when missing.
    SPack& EnsurePack(const std::string& name);

    // Particle effects read curves on the loader thread while the main thread
    // may edit packs.
    CriticalSection m_Lock;
    std::vector<SPack> m_Packs;
};

} // namespace Kelvo
