#include "core/engine/CurveManager.h"

#include "core/engine/Curve.h"
#include "core/engine/DataFileSaving.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/base/WeakSingleton.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

#include <strings.h>

namespace Kelvo {

namespace {

constexpr int32_t kSplineType = 1;
// A run of file-name characters ending in ".curves": of a path only the
// part after its last slash or colon counts.
const char* const kPackNamePattern = R"([^\\/:*?"<>|]+\.curves)";
const char* const kEnginePack = "engine.curves";

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

} // namespace

std::shared_ptr<ICurveManager> CCurveManager::GetInstance()
{
    return GetWeakSingleton<ICurveManager, CCurveManager>();
}

CCurveManager::SPack& CCurveManager::EnsurePack(const std::string& name)
{
    for (SPack& pack : m_Packs)
        if (pack.name == name)
            return pack;
    m_Packs.push_back({name, {}});
    return m_Packs.back();
}

std::shared_ptr<ICurve> CCurveManager::CreateCurve(const std::string& packName, const std::string& curveName,
                                                   int32_t type)
{
    if (type != kSplineType)
        return {};
    auto curve = std::make_shared<CCatmulRomSpline>(curveName, packName);
    ScopedLock lock(m_Lock);
    EnsurePack(packName).curves.push_back(curve);
    return curve;
}

void CCurveManager::LoadAll()
{
    LoadPack(kEnginePack);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IConfig> config = core ? core->GetConfig() : nullptr;
    std::string packs;
    if (!config || !config->GetString("CurvePacks", packs) || packs.empty())
        return;
    for (const std::string& name : core->RegexFindAll(kPackNamePattern, packs))
        LoadPack(name);
}

void CCurveManager::LoadPack(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> reader = files ? files->OpenFileEx(fileName, true) : nullptr;
    if (!reader)
        return;
    uint32_t count = 0;
    if (reader->ReadUInt(count) != 4)
        return;
    const std::string packName = AsciiLower(fileName);
    ScopedLock lock(m_Lock);
    for (uint32_t i = 0; i < count; ++i) {
        EnsurePack(packName);
        std::shared_ptr<ICurve> curve;
        const ERecord result = ReadRecord(*reader, fileName, curve);
        if (result == ERecord::Corrupt) {
            Log("Curves: %s is damaged after %u of %u records", fileName.c_str(), i, count);
            return;
        }
        if (curve)
            EnsurePack(packName).curves.push_back(std::move(curve));
    }
}

CCurveManager::ERecord CCurveManager::ReadRecord(IStreamReader& reader, const std::string& packName,
                                                 std::shared_ptr<ICurve>& curve)
{
    uint32_t type = 0;
    uint32_t size = 0;
    if (reader.ReadUInt(type) != 4 || reader.ReadUInt(size) != 4)
        return ERecord::Corrupt;
    if (type == kSplineType) {
        auto spline = std::make_shared<CCatmulRomSpline>(std::string(), packName);
        if (!spline->LoadRecord(reader))
            return ERecord::Corrupt;
        curve = std::move(spline);
        return ERecord::Read;
    }
    const uint32_t position = reader.GetPosition();
    const uint32_t left = reader.GetSize() > position ? reader.GetSize() - position : 0;
    if (size > left)
        return ERecord::Corrupt;
    reader.Skip(static_cast<int>(size));
    return ERecord::Skipped;
}

std::shared_ptr<ICurve> CCurveManager::ReadCurve(std::shared_ptr<IStreamReader> reader, const std::string& packName)
{
    std::shared_ptr<ICurve> curve;
    if (reader)
        ReadRecord(*reader, packName, curve);
    return curve;
}

void CCurveManager::SavePack(const std::string& packName)
{
    ScopedLock lock(m_Lock);
    const SPack& pack = EnsurePack(packName);
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    if (!files)
        return;
    // Built whole first. A pack without curves leaves an empty file.
    auto bytes = std::make_shared<CMemoryStreamWriter>();
    if (!pack.curves.empty()) {
        bytes->WriteUInt(static_cast<uint32_t>(pack.curves.size()));
        for (const std::shared_ptr<ICurve>& curve : pack.curves)
            curve->Save(bytes);
    }

    // Packs are saved into the game's data, a new one into the first data
    // folder (paths from the engine never step out of the data folders, so
    // no "../Data/"); the file a pack was read from is kept on a full disk.
    std::vector<std::string> folders;
    files->GetDataFolders(folders);
    SaveDataFile(*files, packName, folders.empty() ? std::string() : folders.front(), bytes->GetData());
}

void CCurveManager::SaveAll()
{
    ScopedLock lock(m_Lock);
    for (size_t i = 0; i < m_Packs.size(); ++i)
        SavePack(std::string(m_Packs[i].name));
}

std::shared_ptr<ICurve> CCurveManager::GetCurve(uint32_t index)
{
    ScopedLock lock(m_Lock);
    for (const SPack& pack : m_Packs) {
        if (index < pack.curves.size())
            return pack.curves[index];
        index -= static_cast<uint32_t>(pack.curves.size());
    }
    return {};
}

std::shared_ptr<ICurve> CCurveManager::FindCurve(const std::string& name)
{
    ScopedLock lock(m_Lock);
    for (const SPack& pack : m_Packs)
        for (const std::shared_ptr<ICurve>& curve : pack.curves)
            if (SameNameIgnoringCase(curve->GetName(), name))
                return curve;
    return {};
}

uint32_t CCurveManager::GetCurveCount()
{
    ScopedLock lock(m_Lock);
    size_t count = 0;
    for (const SPack& pack : m_Packs)
        count += pack.curves.size();
    return static_cast<uint32_t>(count);
}

void CCurveManager::RemoveCurve(const std::string& name)
{
    ScopedLock lock(m_Lock);
    for (SPack& pack : m_Packs)
        for (auto it = pack.curves.begin(); it != pack.curves.end(); ++it)
            if (SameNameIgnoringCase((*it)->GetName(), name)) {
                pack.curves.erase(it);
                return;
            }
}

} // namespace Kelvo
