#include "tests/sound/music/MusicRig.h"

#include "core/base/Random.h"
#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CHoldingRoot, CLASS_FLAG_ROOT)

bool CHoldingRoot::DeclareClass(CClassDeclaration<CHoldingRoot>&)
{
    return true;
}

bool CClockedMusic::Open(const std::string& fileName)
{
    auto found = m_Files.find(fileName);
    if (found == m_Files.end())
        return false;
    m_Name = fileName;
    m_Length = found->second;
    return true;
}

bool CClockedMusic::Play(float startSeconds)
{
    m_Position = startSeconds;
    m_Playing = true;
    m_Paused = false;
    m_Starts.push_back(startSeconds);
    return true;
}

bool CClockedMusic::Resume()
{
    if (!m_Paused)
        return Play(0.0f);
    m_Paused = false;
    m_Playing = true;
    return true;
}

void CClockedMusic::Stop()
{
    m_Playing = false;
    m_Paused = false;
    m_Position = 0.0f;
}

void CClockedMusic::Pause()
{
    if (!m_Playing)
        return;
    m_Playing = false;
    m_Paused = true;
}

void CClockedMusic::Advance(float seconds)
{
    if (!m_Playing)
        return;
    m_Position += seconds;
    if (m_Position < m_Length)
        return;
    if (m_Looped)
        m_Position -= m_Length;
    else
        Stop();
}

std::shared_ptr<IMusicLow> CClockedDevice::CreateMusic()
{
    auto music = std::make_shared<CClockedMusic>(m_Files);
    m_Made.push_back(music);
    return music;
}

void CClockedDevice::Advance(float seconds)
{
    for (const auto& made : m_Made)
        if (auto music = made.lock())
            music->Advance(seconds);
}

void MusicRig::SetUp()
{
    // Records exist from their first use; the class system then declares their fields.
    for (auto accessor : {&CProject_Song::GetStaticTypeInfo, &CProject_SongLink::GetStaticTypeInfo,
                          &CProject_MusicPlaylist::GetStaticTypeInfo, &CHoldingRoot::GetStaticTypeInfo})
        accessor();
    ASSERT_TRUE(CollectTypes());
    SetMeskInstance(&m_Core);
    MeskServices().m_AudioDevice = m_Device;
    SeedRandom(1);
    CMusicManager::Create();
    m_Manager = CMusicManager::GetInstance();
    m_Project = std::dynamic_pointer_cast<CHoldingRoot>(
        m_Map->CreateObject("Project", CHoldingRoot::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(m_Project);
}

void MusicRig::TearDown()
{
    m_Songs.clear();
    m_Unloaded.clear();
    m_Map->Clear();
    m_Manager.reset();
    CMusicManager::Shutdown();
    MeskServices().m_AudioDevice.reset();
    m_Core.SetDeviceTypeInfo(nullptr);
    SetMeskInstance(nullptr);
}

std::shared_ptr<CProject_Song> MusicRig::MakeSong(const std::string& name, float length)
{
    auto song = std::dynamic_pointer_cast<CProject_Song>(
        m_Map->CreateObject(name, CProject_Song::GetStaticTypeInfo(), m_Project));
    if (length > 0.0f) {
        song->SetFileField(name + ".ogg");
        m_Device->m_Files[name + ".ogg"] = length;
    }
    m_Songs.push_back(song);
    m_Unloaded.push_back(song);
    return song;
}

std::shared_ptr<CProject_MusicPlaylist> MusicRig::MakePlaylist(
    const std::string& name, const std::vector<std::shared_ptr<CProject_Song>>& songs, float fadeIn, float fadeOut,
    float delay, const std::vector<float>& weights)
{
    auto playlist = std::dynamic_pointer_cast<CProject_MusicPlaylist>(
        m_Map->CreateObject(name, CProject_MusicPlaylist::GetStaticTypeInfo(), m_Project));
    playlist->SetTiming(fadeIn, fadeOut, delay);
    m_Unloaded.push_back(playlist);
    std::shared_ptr<CHierarchyObject> list = m_Map->CreateObject("Songs", CHierarchyObject::GetStaticTypeInfo(),
                                                                 playlist);
    for (size_t i = 0; i < songs.size(); ++i) {
        auto link = std::dynamic_pointer_cast<CProject_SongLink>(m_Map->CreateObject(
            "Link" + std::to_string(i), CProject_SongLink::GetStaticTypeInfo(), list));
        link->SetSong(songs[i]);
        if (i < weights.size())
            link->SetWeight(weights[i]);
    }
    return playlist;
}

void MusicRig::Load()
{
    for (const auto& object : m_Unloaded)
        object->OnLoad();
    m_Unloaded.clear();
}

void MusicRig::SetPlatform(int platform)
{
    m_Core.SetDeviceTypeInfo(CDeviceTypeInfo::Create(1, "device", "Device", {{1024, 768, 1.0f}}, platform));
}

void MusicRig::Run(float seconds)
{
    for (float left = seconds; left > kStep / 2; left -= kStep) {
        m_Device->Advance(kStep);
        m_Project->Update(kStep);
        UpdateMusicManager(kStep);
    }
}

CClockedMusic* MusicRig::MusicOf(const std::shared_ptr<CProject_Song>& song)
{
    return dynamic_cast<CClockedMusic*>(song->GetMusic().get());
}

bool MusicRig::Sounding(const std::shared_ptr<CProject_Song>& song)
{
    CClockedMusic* music = MusicOf(song);
    return music && music->IsPlaying() && music->GetVolume() > 0.0f;
}

} // namespace Kelvo::Test
