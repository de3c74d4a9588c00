#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "game/project/AchievementsNode.h"
#include "game/project/interface/IProfileManager.h"

#include <utility>

namespace Kelvo::Fuzz {

namespace {

class CFuzzPlayer : public IProfile
{
public:
    std::string GetName() override { return "Ann"; }
    void SetDifficulty(int32_t) override {}
    int32_t IncrementProgress(int32_t) override { return 0; }
    bool IsLeftHandedMode() override { return false; }
};

// Ann is the active player; her files lie in "profile/".
class CFuzzPlayers : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Player; }
    bool IsCheatModeOn() override { return false; }

    std::shared_ptr<IProfile> m_Player = std::make_shared<CFuzzPlayer>();
};

// Changes nothing; its presence lets the node write the file.
class CFuzzAchievements : public IAchievementContainer
{
public:
    bool HandleEvent(const SGameEvent&) override { return false; }
    void PushAllProgress() override {}
    void ResetUncompletedForNewGame() override {}
    void CompleteAll() override {}
};

} // namespace

// The bytes as a player's achievements file: the node reads it when the
// player becomes the owner, writes the map back and reads what it wrote.
int FuzzAchievementsFile(const uint8_t* data, size_t size)
{
    StartEngine();
    CFuzzFiles files;
    std::shared_ptr<IProfileManager> previous =
        std::exchange(MeskServices().m_ProfileManager, std::make_shared<CFuzzPlayers>());
    files.Put("profile/" + CProject_Achievements::GetFileName("Ann"), data, size);
    std::shared_ptr<CHierarchy> projectMap = NewFuzzMap();
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    auto node = std::dynamic_pointer_cast<CProject_Achievements>(
        projectMap->CreateObjectEx("Achievements", "CProject_Achievements", projectMap->GetRoot()));
    if (node) {
        node->SetMap(map);
        node->SetContainer(std::make_shared<CFuzzAchievements>());
        node->SyncWithActiveProfile();
        node->SaveAchievements();
        node->LoadAchievements();
        node->Destroy();
    }
    map->Clear();
    projectMap->Clear();
    MeskServices().m_ProfileManager = previous;
    return 0;
}

} // namespace Kelvo::Fuzz
