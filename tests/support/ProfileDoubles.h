// A player profile with a difficulty and a profile manager that hands out
// one active profile, with cheat mode as the test sets it.
#pragma once

#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"

#include <cstdint>
#include <memory>

namespace Kelvo::test {

class CDifficultyProfile : public IProfile, public IDifficultyProfile
{
public:
    bool IsLeftHandedMode() override { return false; }
    int32_t IncrementProgress(int32_t) override { return 0; }
    void SetDifficulty(int32_t difficulty) override { m_Difficulty = difficulty; }
    int32_t GetDifficulty() override { return m_Difficulty; }

    int32_t m_Difficulty = 0;
};

class CFakeProfiles : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return m_CheatMode; }

    std::shared_ptr<IProfile> m_Active;
    bool m_CheatMode = false;
};

} // namespace Kelvo::test
