// A minigame made of up to five other minigames played side by side: starting
// it starts them all, and it finishes once every one of them has finished.
#pragma once

#include "core/reflection/Reference.h"
#include "minigames/framework/BaseMinigame.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Kelvo {

class CMultiMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CMultiMinigame, CBaseMinigame)

public:
    static constexpr size_t kSubMinigameCount = 5;

    CMultiMinigame();
    ~CMultiMinigame() override;

    // The sub-minigame that raised the event and its index (0 to 4).
    bool FindSubMinigame(const SEventCallInfo& call, std::shared_ptr<CBaseMinigame>& minigame, size_t& index) const;
    // Every sub-minigame that resolves has finished; true for none.
    bool AreAllFinished() const;
    // A sub-minigame raised "Minigame finished".
    void MinigameFinished(const SEventCallInfo& call);

    void InitMinigame() override;
    void OnMinigameStart() override;
    void PerformSkip() override;

    // For the declaration.
    template <size_t I>
    static reference_ptr<CBaseMinigame>* SubMinigameOf(CRttiClass* object)
    {
        return &static_cast<CMultiMinigame*>(object)->m_Minigames[I];
    }

protected:
    std::vector<std::shared_ptr<CBaseMinigame>> GetListedParts() const override { return ResolvedParts(m_Minigames); }

private:
    // The sub-minigame at the place as it is played: empty when it does not
    // resolve or would run this minigame inside itself.
    std::shared_ptr<CBaseMinigame> SubMinigameAt(size_t index) const;

    std::array<reference_ptr<CBaseMinigame>, kSubMinigameCount> m_Minigames;
};

} // namespace Kelvo
