// The texture scan's listeners and its progress: five weighted phases summed
// into a percent, sent only when it moved by a point or more, except near the
// ends, where every value goes out.
#pragma once

#include "resources/info/ResourceInformationListener.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

enum ETexturePhase : int32_t
{
    TEXTURE_PHASE_FILE_SYSTEM = 0,
    TEXTURE_PHASE_HIERARCHIES = 1,
    // Nothing advances it.
    TEXTURE_PHASE_UNUSED = 2,
    TEXTURE_PHASE_CLASSIFICATION = 3,
    TEXTURE_PHASE_RESOURCE_TREE = 4,
    TEXTURE_PHASE_COUNT = 5,
};

class CTextureInformationProgress
{
public:
    // The count before the call; a listener already registered is not added again.
    uint32_t AddListener(IResourceInformationListener* listener);
    // Removes the first entry equal to it.
    void RemoveListener(IResourceInformationListener* listener);
    void ClearListeners();

    // Starts an update: OnStarted, every value to 0, then OnProgress(0).
    void Begin();
    // Ends an update: OnFinished, then the percent under the report rule.
    void Finish();
    // Sets a phase's value from 0 to 1 and reports the percent under the rule.
    void SetPhase(int32_t phase, float value);
    void Message(const std::string& text);
    // Every phase value and the last reported percent back to 0.
    void Reset();

    // The weights add up to 1.1, so a complete update reports 105.
    float GetPercent() const;
    float GetLastReported() const { return m_LastReported; }
    // Near the ends (at or below 1, at or above 99) every value goes out; in
    // between only a rise of a point or more.
    static bool IsReported(float percent, float lastReported);

private:
    void Report();
    template <typename Call>
    void ForEachListener(Call call) const;

    std::vector<IResourceInformationListener*> m_Listeners;
    std::array<float, TEXTURE_PHASE_COUNT> m_Phases{};
    float m_LastReported = 0.0f;
};

} // namespace Kelvo
