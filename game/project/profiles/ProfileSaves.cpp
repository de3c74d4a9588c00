// The save files of a profile's slot: one package per save kind and a backup
// copy of each, in the profile folder.
#include "game/project/profiles/Profile.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"

namespace Kelvo {
namespace {

constexpr int32_t kSaveKinds[] = {0, 1, 2};

const char* SavePrefix(int32_t saveKind)
{
    switch (saveKind) {
    case 1: return "SaveCE_";
    case 2: return "SaveExtras_";
    default: return "Save_";
    }
}

std::shared_ptr<IFileSystem> SaveFileSystem()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

// The package at the path: whether it exists and whether it is intact.
struct SSaveCheck
{
    bool m_Exists = false;
    bool m_Intact = false;
};

SSaveCheck CheckSave(IFileSystem& files, const std::string& path)
{
    SSaveCheck check;
    check.m_Intact = files.CheckPackage(path, check.m_Exists);
    return check;
}

} // namespace

std::string CProfile::SaveName(int32_t saveKind, bool backup) const
{
    const std::string name = m_SaveDataIndex < 0 ? std::string()
                                                 : FormatString("%s%02d", SavePrefix(saveKind), m_SaveDataIndex);
    return backup ? name + "_bak" : name;
}

std::string CProfile::GetSaveName(int32_t saveKind)
{
    return SaveName(saveKind, false);
}

std::string CProfile::GetBackupSaveName(int32_t saveKind)
{
    return SaveName(saveKind, true);
}

bool CProfile::HasDamagedSave(const std::string& folder) const
{
    std::shared_ptr<IFileSystem> files = SaveFileSystem();
    // Without a slot there are no saves to be damaged.
    if (!files || m_SaveDataIndex < 0)
        return false;
    for (const int32_t kind : kSaveKinds) {
        const SSaveCheck save = CheckSave(*files, folder + SaveName(kind, false));
        if (save.m_Intact)
            continue;
        // The load falls back to the backup.
        const SSaveCheck backup = CheckSave(*files, folder + SaveName(kind, true));
        if ((save.m_Exists || backup.m_Exists) && !backup.m_Intact)
            return true;
    }
    return false;
}

bool CProfile::HasSaveFiles(const std::string& folder) const
{
    std::shared_ptr<IFileSystem> files = SaveFileSystem();
    if (!files || m_SaveDataIndex < 0)
        return false;
    for (const bool backup : {false, true})
        for (const int32_t kind : kSaveKinds)
            if (CheckSave(*files, folder + SaveName(kind, backup)).m_Exists)
                return true;
    return false;
}

CProfile::SSlotFiles CProfile::FindSaveFiles(const std::string& folder) const
{
    SSlotFiles found;
    std::shared_ptr<IFileSystem> files = SaveFileSystem();
    if (!files || m_SaveDataIndex < 0)
        return found;
    for (const int32_t kind : kSaveKinds) {
        for (const bool backup : {false, true}) {
            const std::string name = SaveName(kind, backup);
            const SSaveCheck save = CheckSave(*files, folder + name);
            if (save.m_Exists)
                (save.m_Intact ? found.m_Readable : found.m_Damaged).push_back(name);
        }
    }
    return found;
}

} // namespace Kelvo
