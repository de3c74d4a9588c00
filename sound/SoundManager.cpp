#include "sound/SoundManager.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IDeviceTypeInfo.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "sound/scripts/SoundInstance.h"
#include "sound/scripts/SoundLog.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Kelvo {

namespace {

std::shared_ptr<CSoundManager> s_Instance;

std::shared_ptr<IFileSystem> Files()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetFileSystem() : nullptr;
}

// The document's root element; empty when the text holds none (the reader
// is lenient and reports no errors of its own).
std::shared_ptr<IXMLNode> ReadXML(const std::shared_ptr<IStreamReader>& stream)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IXMLNode> element = (core && stream) ? core->LoadXMLNode(stream) : nullptr;
    if (!element || !element->GetName() || !*element->GetName())
        return {};
    return element;
}

// Devices whose audio is shipped as ".caf" files in place of ".wav".
bool UsesCafFiles()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IDeviceTypeInfo> device = core ? core->GetDeviceTypeInfo() : nullptr;
    if (!device)
        return false;
    const std::string name = device->GetName() ? device->GetName() : "";
    return device->GetPlatform() == 2 || name == "kindle_fire" || name == "metro";
}

bool EndsInWav(const std::string& name)
{
    if (name.size() <= 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".wav";
}

} // namespace

void CSoundManager::Create()
{
    if (!s_Instance)
        s_Instance = std::make_shared<CSoundManager>();
}

std::shared_ptr<CSoundManager> CSoundManager::GetInstance()
{
    return s_Instance;
}

void CSoundManager::Destroy()
{
    s_Instance.reset();
}

std::shared_ptr<CSoundInstance> CSoundManager::FindScript(const std::string& name) const
{
    auto found = m_Scripts.find(name);
    return found != m_Scripts.end() ? found->second : nullptr;
}

std::shared_ptr<CSoundInstance> CSoundManager::LoadScriptFile(const std::shared_ptr<IStreamReader>& stream, bool flag,
                                                              const std::string& name)
{
    if (!stream)
        return {};
    const std::shared_ptr<IXMLNode> element = ReadXML(stream);
    if (!element) {
        SoundLog("E:Failed to create xml for file %s", name.c_str());
        return {};
    }
    auto root = std::make_shared<CSoundInstance>();
    if (!root->Load(element, flag)) {
        SoundLog("E:Failed to load sound %s", name.c_str());
        return {};
    }
    root->SetName(name);
    return root;
}

std::shared_ptr<CSoundInstance> CSoundManager::LoadScriptByName(const std::string& name, bool flag)
{
    std::shared_ptr<IFileSystem> files = Files();
    if (name.empty() || !files || !files->FileExists(name))
        return {};
    std::shared_ptr<IStreamReader> stream = files->OpenFileEx(name, false);
    if (!stream)
        return {};
    return LoadScriptFile(stream, flag, name);
}

std::shared_ptr<CSoundInstance> CSoundManager::FindOrLoadScript(const std::string& name, bool flag)
{
    if (name.empty())
        return {};
    if (std::shared_ptr<CSoundInstance> script = FindScript(name))
        return script;
    std::shared_ptr<CSoundInstance> script = LoadScriptByName(name, flag);
    if (script)
        m_Scripts[name] = script;
    return script;
}

std::shared_ptr<CSoundInstance> CSoundManager::ReloadScript(const std::string& name)
{
    std::shared_ptr<CSoundInstance> script = FindScript(name);
    if (!script)
        return FindOrLoadScript(name, true);
    std::shared_ptr<IFileSystem> files = Files();
    const std::shared_ptr<IXMLNode> element = ReadXML(files ? files->OpenFileEx(name, false) : nullptr);
    if (!element)
        return {};
    script->UnloadSamples();
    if (!script->Load(element, true))
        return {};
    script->LoadSamples();
    return script;
}

void CSoundManager::ReloadAllScripts()
{
    std::vector<std::string> names;
    for (const auto& entry : m_Scripts)
        names.push_back(entry.first);
    for (const std::string& name : names)
        ReloadScript(name);
}

bool CSoundManager::ForgetScript(const std::string& name)
{
    auto found = m_Scripts.find(name);
    if (found == m_Scripts.end() || !found->second)
        return false;
    found->second.reset();
    return true;
}

bool CSoundManager::IsScriptAvailable(const std::string& name)
{
    return LoadScriptByName(name, true) != nullptr;
}

bool CSoundManager::CollectScriptFileNames(const std::string& name, std::vector<std::string>& files)
{
    std::shared_ptr<CSoundInstance> script = FindScript(name);
    if (!script)
        script = LoadScriptByName(name, true);
    // A script that cannot be read lists nothing: that is a failure, not an empty list.
    if (!script)
        return false;
    const size_t first = files.size();
    script->CollectFileNames(files);
    if (UsesCafFiles()) {
        for (size_t index = first; index < files.size(); ++index)
            if (EndsInWav(files[index]))
                files[index].replace(files[index].size() - 4, 4, ".caf");
    }
    return true;
}

std::shared_ptr<CSoundInstance> CSoundManager::StartInstance(const std::shared_ptr<CSoundInstance>& root, bool load)
{
    if (!root || root->GetCopyCount() > kMaxCopies)
        return {};
    const int serial = static_cast<int>(m_SerialCounter & 0xFFFFu);
    ++m_SerialCounter;
    root->SetSerial(serial);
    if (load)
        root->LoadSamples();
    root->SetMixVolume(root->IsVoiceOver() ? m_VoiceOverVolume : m_SoundVolume);
    root->SetAmbientVolume(m_AmbientVolume);
    root->Play();
    m_Running.push_back(root);
    return root;
}

std::shared_ptr<CSoundInstance> CSoundManager::PlayNamed(const std::string& name, bool flag, bool voiceOver)
{
    if (name.empty())
        return {};
    std::shared_ptr<CSoundInstance> script = FindScript(name);
    if (!script && !m_Disabled)
        script = FindOrLoadScript(name, flag);
    if (!script)
        return {};
    auto copy = std::dynamic_pointer_cast<CSoundInstance>(script->Clone(false));
    if (!copy)
        return {};
    if (voiceOver)
        copy->SetVoiceOver(true);
    return StartInstance(copy, true);
}

std::shared_ptr<ISoundInstance> CSoundManager::PlaySound(const std::string& name)
{
    return PlaySound(name, true);
}

std::shared_ptr<CSoundInstance> CSoundManager::PlaySound(const std::string& name, bool flag)
{
    return PlayNamed(name, flag, false);
}

std::shared_ptr<CSoundInstance> CSoundManager::PlayVoiceOver(const std::string& name, bool flag)
{
    return PlayNamed(name, flag, true);
}

std::shared_ptr<ISoundInstance> CSoundManager::PlayCopy(const std::shared_ptr<ISoundInstance>& instance)
{
    auto* root = dynamic_cast<CSoundInstance*>(instance.get());
    if (!root)
        return {};
    return StartInstance(std::dynamic_pointer_cast<CSoundInstance>(root->Clone(true)), false);
}

std::shared_ptr<ISoundInstance> CSoundManager::PlayScriptText(const std::string& text)
{
    auto stream = std::make_shared<CMemoryStreamReader>(text.data(), static_cast<uint32_t>(text.size()), "Sound");
    return StartInstance(LoadScriptFile(stream, true, "CustomGivenSound"), true);
}

void CSoundManager::StopInstancesByName(const std::string& name, bool fadeOut)
{
    for (auto it = m_Running.begin(); it != m_Running.end();) {
        if ((*it)->GetName() != name) {
            ++it;
        } else if (fadeOut) {
            (*it)->ForceEnd();
            ++it;
        } else {
            (*it)->Stop();
            it = m_Running.erase(it);
        }
    }
}

void CSoundManager::StopAll()
{
    for (const auto& copy : m_Running)
        copy->Stop();
    m_Running.clear();
}

void CSoundManager::ForceEndAll()
{
    for (const auto& copy : m_Running)
        copy->ForceEnd();
}

void CSoundManager::Disable()
{
    StopAll();
    m_Disabled = true;
}

void CSoundManager::SetSoundVolume(float volume)
{
    m_SoundVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& copy : m_Running)
        if (!copy->IsVoiceOver())
            copy->SetMixVolume(m_SoundVolume);
}

void CSoundManager::SetVoiceOverVolume(float volume)
{
    m_VoiceOverVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& copy : m_Running)
        if (copy->IsVoiceOver())
            copy->SetMixVolume(m_VoiceOverVolume);
}

void CSoundManager::SetAmbientVolume(float volume)
{
    m_AmbientVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& copy : m_Running)
        copy->SetAmbientVolume(m_AmbientVolume);
}

void CSoundManager::FadeAmbientVolume(float target, float seconds)
{
    target = std::clamp(target, 0.0f, 1.0f);
    m_AmbientFadeTarget = target;
    if (seconds != 0.0f && m_AmbientVolume != target) {
        m_AmbientFadeSpeed = (target - m_AmbientVolume) / seconds;
        return;
    }
    m_AmbientFadeSpeed = 0.0f;
    SetAmbientVolume(target);
}

float CSoundManager::GetAmbientVolume() const
{
    return m_AmbientFadeSpeed != 0.0f ? m_AmbientFadeTarget : m_AmbientVolume;
}

void CSoundManager::Update(float seconds)
{
    if (m_Paused)
        return;
    if (m_AmbientFadeSpeed != 0.0f) {
        const float step = seconds * m_AmbientFadeSpeed;
        if (std::fabs(step) > std::fabs(m_AmbientFadeTarget - m_AmbientVolume)) {
            m_AmbientVolume = m_AmbientFadeTarget;
            m_AmbientFadeSpeed = 0.0f;
        } else {
            m_AmbientVolume += step;
        }
        SetAmbientVolume(m_AmbientVolume);
    }
    for (auto it = m_Running.begin(); it != m_Running.end();) {
        // Held here, so a copy that ends cannot vanish while it updates.
        const std::shared_ptr<CSoundInstance> copy = *it;
        copy->Update(seconds);
        it = copy->IsPlaying() ? std::next(it) : m_Running.erase(it);
    }
}

void CSoundManager::SetActive(bool active)
{
    if (m_Paused == !active)
        return;
    m_Paused = !active;
    for (const auto& copy : m_Running)
        copy->SetPaused(m_Paused);
}

void CSoundManager::SetManualPauseAll(bool paused)
{
    for (const auto& copy : m_Running)
        copy->SetManualPause(paused);
}

void CSoundManager::LoadAllSamples()
{
    for (const auto& copy : m_Running)
        copy->LoadSamples();
}

void CSoundManager::UnloadAllSamples()
{
    for (const auto& copy : m_Running)
        copy->UnloadSamples();
    for (const auto& entry : m_Scripts)
        if (entry.second)
            entry.second->UnloadSamples();
}

void CSoundManager::UnloadScriptSamples(const std::shared_ptr<CSoundInstance>& script)
{
    if (script)
        script->UnloadSamples();
}

void CSoundManager::SetLogStream(const std::shared_ptr<IStreamWriter>& stream)
{
    m_LogStream = stream;
}

void CSoundManager::DebugCommand(const std::string& text)
{
    IMesk* core = GetMeskInstance();
    if (!core)
        return;
    const std::vector<std::string> words = core->RegexFindAll("[.A-Za-z0-9_-]+\\b", text);
    if (words.empty())
        return;
    const std::string& word = words.front();
    if (word == "unloaddata") {
        UnloadAllSamples();
    } else if (word == "loaddata") {
        LoadAllSamples();
    } else if (word == "teststream") {
        std::shared_ptr<IFileSystem> files = core->GetFileSystem();
        m_ConsoleStream = files ? files->OpenForWrite("SoundDebug.txt", "./", OPEN_WRITE_OUTSIDE_DATA) : nullptr;
        SetLogStream(m_ConsoleStream);
    } else if (word == "disable") {
        Disable();
    }
}

} // namespace Kelvo
