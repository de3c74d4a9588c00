#include "tests/sound/scripts/ScriptRig.h"

#include "core/base/Random.h"

namespace Kelvo::Test {

bool CRecordingSound::Open(const std::string& fileName)
{
    m_FileName = fileName;
    m_Open = !(m_Missing && m_Missing->count(fileName));
    return m_Open;
}

void CRecordingSound::Close()
{
    m_Open = false;
    m_Playing = false;
    m_Paused = false;
}

bool CRecordingSound::Play(float startSeconds)
{
    if (!m_Open)
        return false;
    m_Position = startSeconds;
    m_Playing = true;
    m_Paused = false;
    ++m_Starts;
    return true;
}

bool CRecordingSound::Resume()
{
    if (!m_Open)
        return false;
    if (!m_Paused)
        return Play(0.0f);
    m_Paused = false;
    m_Playing = true;
    return true;
}

void CRecordingSound::Stop()
{
    m_Playing = false;
    m_Paused = false;
    m_Position = 0.0f;
    ++m_Stops;
}

void CRecordingSound::Pause()
{
    if (!m_Playing)
        return;
    m_Playing = false;
    m_Paused = true;
}

std::shared_ptr<ISoundLow> CRecordingSound::Clone()
{
    if (!m_Open)
        return {};
    auto copy = std::make_shared<CRecordingSound>();
    copy->m_FileName = m_FileName;
    copy->m_Open = true;
    copy->m_Length = m_Length;
    copy->m_DataOf = m_DataOf ? m_DataOf : this;
    return copy;
}

void CRecordingSound::Advance(float seconds)
{
    if (!m_Playing)
        return;
    m_Position += seconds;
    if (m_Position < m_Length)
        return;
    if (m_Looped) {
        m_Position -= m_Length;
        return;
    }
    m_Playing = false;
    m_Position = 0.0f;
}

std::shared_ptr<ISoundLow> CRecordingDevice::CreateSound()
{
    auto sound = std::make_shared<CRecordingSound>();
    sound->m_Missing = &m_Missing;
    m_Sounds.push_back(sound);
    return sound;
}

void CRecordingDevice::Advance(float seconds)
{
    for (const auto& sound : m_Sounds)
        sound->Advance(seconds);
}

void ScriptRig::SetUp()
{
    m_PreviousCore = GetMeskInstance();
    m_PreviousServices = MeskServices();
    MeskServices().m_AudioDevice = m_Device;
    MeskServices().m_FileSystem = m_Files;
    MeskServices().m_SoundManager = m_Manager;
    SetMeskInstance(&m_Core);
    SeedRandom(1);
}

void ScriptRig::TearDown()
{
    SetMeskInstance(m_PreviousCore);
    MeskServices() = m_PreviousServices;
}

CRecordingSound& ScriptRig::SoundOf(const CSampleFile& file)
{
    auto* sound = dynamic_cast<CRecordingSound*>(file.GetSound().get());
    EXPECT_NE(sound, nullptr);
    static CRecordingSound s_None;
    return sound ? *sound : s_None;
}

std::shared_ptr<CSampleFile> ScriptRig::MakeFile(const std::string& name, float length)
{
    auto file = std::make_shared<CSampleFile>();
    file->SetFileName(name);
    if (auto* sound = dynamic_cast<CRecordingSound*>(file->GetSound().get()))
        sound->m_Length = length;
    file->Load();
    return file;
}

std::shared_ptr<CSample> ScriptRig::MakeSample(const std::vector<std::string>& names, float length)
{
    auto sample = std::make_shared<CSample>();
    for (const std::string& name : names)
        sample->AddFile(MakeFile(name, length));
    return sample;
}

std::vector<std::string> ScriptRig::LogLines() const
{
    const std::vector<uint8_t>& bytes = m_Manager->m_Stream->GetData();
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

} // namespace Kelvo::Test
