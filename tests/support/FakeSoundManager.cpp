#include "tests/support/FakeSoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {

void CFakeSoundCopy::Stop()
{
    m_Stopped = true;
    m_Playing = false;
}

void CFakeSoundCopy::ForceEnd()
{
    m_Fading = true;
}

std::shared_ptr<ISoundInstance> CFakeSoundManager::PlaySound(const std::string& name)
{
    m_Calls.push_back("play(" + name + ")");
    if (name.empty() || std::find(m_Unknown.begin(), m_Unknown.end(), name) != m_Unknown.end())
        return {};
    m_Copies.push_back(std::make_shared<CFakeSoundCopy>(name));
    return m_Copies.back();
}

std::shared_ptr<ISoundInstance> CFakeSoundManager::PlayCopy(const std::shared_ptr<ISoundInstance>& instance)
{
    auto* copy = dynamic_cast<CFakeSoundCopy*>(instance.get());
    if (!copy)
        return {};
    m_Calls.push_back("copy(" + copy->m_Name + ")");
    m_Copies.push_back(std::make_shared<CFakeSoundCopy>(copy->m_Name));
    return m_Copies.back();
}

void CFakeSoundManager::StopInstancesByName(const std::string& name, bool fadeOut)
{
    m_Calls.push_back("stop(" + name + (fadeOut ? ",fade)" : ")"));
    for (auto it = m_Copies.begin(); it != m_Copies.end();) {
        if ((*it)->m_Name != name) {
            ++it;
        } else if (fadeOut) {
            (*it++)->ForceEnd();
        } else {
            (*it)->Stop();
            it = m_Copies.erase(it);
        }
    }
}

void CFakeSoundManager::FadeAmbientVolume(float volume, float seconds)
{
    m_Calls.push_back("ambient(" + std::to_string(volume) + "," + std::to_string(seconds) + ")");
}

void CFakeSoundManager::FinishFades()
{
    std::erase_if(m_Copies, [](const auto& copy) { return copy->m_Fading || copy->m_Stopped; });
}

std::shared_ptr<CFakeSoundCopy> CFakeSoundManager::Copy(size_t index) const
{
    EXPECT_LT(index, m_Copies.size());
    return index < m_Copies.size() ? m_Copies[index] : nullptr;
}

std::string CFakeSoundManager::Held() const
{
    std::string text;
    for (const auto& copy : m_Copies)
        text += (text.empty() ? "" : " ") + copy->m_Name;
    return text;
}

} // namespace Kelvo::Test
