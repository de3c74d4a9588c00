#include "resources/info/TextureInformationProgress.h"

#include <algorithm>

namespace Kelvo {

namespace {

constexpr std::array<float, TEXTURE_PHASE_COUNT> kTexturePhaseWeights = {0.1f, 0.8f, 0.05f, 0.05f, 0.1f};

} // namespace

uint32_t CTextureInformationProgress::AddListener(IResourceInformationListener* listener)
{
    const auto count = static_cast<uint32_t>(m_Listeners.size());
    if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
        m_Listeners.push_back(listener);
    return count;
}

void CTextureInformationProgress::RemoveListener(IResourceInformationListener* listener)
{
    auto found = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (found != m_Listeners.end())
        m_Listeners.erase(found);
}

void CTextureInformationProgress::ClearListeners()
{
    m_Listeners.clear();
}

template <typename Call>
void CTextureInformationProgress::ForEachListener(Call call) const
{
    // A copy: a listener may unregister itself while it is called.
    const std::vector<IResourceInformationListener*> listeners = m_Listeners;
    for (IResourceInformationListener* listener : listeners)
        if (listener)
            call(*listener);
}

void CTextureInformationProgress::Begin()
{
    ForEachListener([](IResourceInformationListener& listener) { listener.OnStarted(); });
    Reset();
    ForEachListener([](IResourceInformationListener& listener) { listener.OnProgress(0.0f); });
}

void CTextureInformationProgress::Finish()
{
    ForEachListener([](IResourceInformationListener& listener) { listener.OnFinished(); });
    Report();
}

void CTextureInformationProgress::SetPhase(int32_t phase, float value)
{
    if (phase < 0 || phase >= TEXTURE_PHASE_COUNT)
        return;
    m_Phases[static_cast<size_t>(phase)] = value;
    Report();
}

void CTextureInformationProgress::Message(const std::string& text)
{
    ForEachListener([&](IResourceInformationListener& listener) { listener.OnMessage(text); });
}

void CTextureInformationProgress::Reset()
{
    m_Phases.fill(0.0f);
    m_LastReported = 0.0f;
}

float CTextureInformationProgress::GetPercent() const
{
    float sum = 0.0f;
    for (size_t i = 0; i < m_Phases.size(); ++i)
        sum = sum + kTexturePhaseWeights[i] * m_Phases[i];
    return 100.0f * sum;
}

bool CTextureInformationProgress::IsReported(float percent, float lastReported)
{
    return !(percent > 1.0f && percent < 99.0f && percent - lastReported < 1.0f);
}

void CTextureInformationProgress::Report()
{
    const float percent = GetPercent();
    if (!IsReported(percent, m_LastReported))
        return;
    ForEachListener([&](IResourceInformationListener& listener) { listener.OnProgress(percent); });
    m_LastReported = percent;
}

} // namespace Kelvo
