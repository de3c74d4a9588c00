#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/EngineHooks.h"
#include "sound/SoundFactories.h"
#include "sound/SoundManager.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SoundInstance.h"
#include "tests/sound/scripts/ScriptRig.h"

#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Test::ScriptRig;

constexpr const char* kDoor = "<s Volume=\"0.5\"><CSample><f FileName=\"door.ogg\"/></CSample></s>";
constexpr const char* kWind = "<s Ambient=\"1\"><CSample><f FileName=\"wind.ogg\"/></CSample></s>";

class SoundManager : public ScriptRig
{
protected:
    void SetUp() override
    {
        ScriptRig::SetUp();
        m_PreviousFactories = MeskFactories();
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto document = std::make_shared<CXMLNodeEx>();
            document->Load(stream, 0);
            return document;
        };
        MeskServices().m_SoundManager = m_Sounds;
        m_Sounds->SetLogStream(m_Manager->m_Stream);
        AddScript("door.snd", kDoor);
        AddScript("wind.snd", kWind);
    }
    void TearDown() override
    {
        MeskFactories() = m_PreviousFactories;
        ScriptRig::TearDown();
    }
    void AddScript(const std::string& name, const std::string& text)
    {
        m_Files->File(name).assign(text.begin(), text.end());
    }
    static CSampleFile& FileOf(const std::shared_ptr<CSoundInstance>& root)
    {
        auto sample = std::dynamic_pointer_cast<CSample>(root->GetChild(0));
        static CSampleFile s_None;
        EXPECT_TRUE(sample && !sample->GetFiles().empty());
        return (sample && !sample->GetFiles().empty()) ? *sample->GetFiles()[0] : s_None;
    }
    std::shared_ptr<CSoundInstance> Play(const std::string& name) { return m_Sounds->PlaySound(name, true); }
    // Moves the device on and updates the manager.
    void Step(float seconds)
    {
        m_Device->Advance(seconds);
        m_Sounds->Update(seconds);
    }

    std::shared_ptr<CSoundManager> m_Sounds = std::make_shared<CSoundManager>();

private:
    SMeskFactories m_PreviousFactories;
};

TEST_F(SoundManager, PlayingCopiesTheRegisteredTemplateWithTheManagersVolumes)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    ASSERT_TRUE(door);
    std::shared_ptr<CSoundInstance> script = m_Sounds->FindScript("door.snd");
    ASSERT_TRUE(script);
    EXPECT_NE(door, script);
    EXPECT_EQ(door->GetName(), "door.snd");
    EXPECT_TRUE(door->IsPlaying());
    EXPECT_FALSE(script->IsPlaying());
    EXPECT_FLOAT_EQ(FileOf(door).GetVolumeScale(), 0.5f);
    EXPECT_FLOAT_EQ(FileOf(door).GetMixVolume(), 0.7f);
    Step(0.1f);
    EXPECT_TRUE(SoundOf(FileOf(door)).m_Playing);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 1);
    // Through the interface the game holds.
    std::shared_ptr<ISoundManager> service = m_Sounds;
    EXPECT_TRUE(service->PlaySound("door.snd"));
    EXPECT_FALSE(service->PlaySound(""));
    EXPECT_EQ(script->GetCopyCount(), 3);
}

TEST_F(SoundManager, TheTemplateAndNineCopiesAreTheMost)
{
    std::vector<std::shared_ptr<CSoundInstance>> held;
    for (int i = 0; i < 9; ++i) {
        held.push_back(Play("door.snd"));
        ASSERT_TRUE(held.back()) << i;
    }
    EXPECT_FALSE(Play("door.snd"));
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 9);
    m_Sounds->StopAll();
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
    EXPECT_FALSE(Play("door.snd")) << "copies the game still holds count";
    held.pop_back();
    EXPECT_TRUE(Play("door.snd"));
}

TEST_F(SoundManager, SerialsCountStartsAndWrapAfterSixteenBits)
{
    AddScript("empty.snd", "<s/>");
    EXPECT_EQ(Play("empty.snd")->GetSerial(), 0);
    EXPECT_EQ(Play("empty.snd")->GetSerial(), 1);
    for (int i = 2; i < 65536; ++i) {
        m_Sounds->StopAll();
        ASSERT_TRUE(m_Sounds->StartInstance(std::make_shared<CSoundInstance>(), false));
    }
    m_Sounds->StopAll();
    EXPECT_EQ(Play("empty.snd")->GetSerial(), 0);
    EXPECT_EQ(Play("empty.snd")->GetSerial(), 1);
}

TEST_F(SoundManager, TheAmbientVolumeFadesInUpdatesAndReachesOnlyAmbientScripts)
{
    std::shared_ptr<CSoundInstance> wind = Play("wind.snd");
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    ASSERT_TRUE(wind && door);
    m_Sounds->FadeAmbientVolume(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(m_Sounds->GetAmbientVolume(), 0.2f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 0.6f);
    EXPECT_FLOAT_EQ(FileOf(wind).GetMixVolume(), 0.7f * 0.6f);
    EXPECT_FLOAT_EQ(FileOf(door).GetMixVolume(), 0.7f) << "not an ambient script";
    Step(0.6f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 0.2f);
    EXPECT_FLOAT_EQ(m_Sounds->GetAmbientVolume(), 0.2f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 0.2f) << "the fade is over";

    m_Sounds->FadeAmbientVolume(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 0.5f) << "no time: at once";
    m_Sounds->FadeAmbientVolume(-1.0f, 2.0f);
    EXPECT_FLOAT_EQ(m_Sounds->GetAmbientVolume(), 0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(wind->GetAmbientVolume(), 0.25f);
}

TEST_F(SoundManager, VolumeSettersClampAndReachTheirCopies)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    std::shared_ptr<CSoundInstance> voice = m_Sounds->PlayVoiceOver("wind.snd", true);
    ASSERT_TRUE(door && voice);
    EXPECT_TRUE(voice->IsVoiceOver());
    m_Sounds->SetSoundVolume(2.0f);
    m_Sounds->SetVoiceOverVolume(0.25f);
    EXPECT_FLOAT_EQ(m_Sounds->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(FileOf(door).GetMixVolume(), 1.0f);
    EXPECT_FLOAT_EQ(FileOf(voice).GetMixVolume(), 0.25f);
    m_Sounds->SetVoiceOverVolume(-1.0f);
    EXPECT_FLOAT_EQ(FileOf(voice).GetMixVolume(), 0.0f);
    EXPECT_FLOAT_EQ(FileOf(door).GetMixVolume(), 1.0f);
}

TEST_F(SoundManager, TheApplicationPauseStopsUpdatesAndSparesManualPauses)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    std::shared_ptr<CSoundInstance> held = Play("door.snd");
    Step(0.1f);
    held->SetManualPause(true);
    m_Sounds->SetActive(false);
    m_Sounds->SetActive(false);
    EXPECT_TRUE(SoundOf(FileOf(door)).m_Paused);
    m_Sounds->FadeAmbientVolume(0.0f, 1.0f);
    SoundOf(FileOf(door)).m_Length = 0.15f;
    m_Sounds->Update(2.0f);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 2);
    EXPECT_FLOAT_EQ(m_Sounds->GetAmbientVolume(), 0.0f);
    EXPECT_FLOAT_EQ(held->GetAmbientVolume(), 1.0f) << "no fade advances while paused";
    m_Sounds->SetActive(true);
    EXPECT_TRUE(SoundOf(FileOf(held)).m_Paused) << "manually paused";
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 1) << "the ended copy goes";
    EXPECT_TRUE(held->IsPlaying());
    held->SetManualPause(false);
    EXPECT_FALSE(SoundOf(FileOf(held)).m_Paused);
}

TEST_F(SoundManager, StoppingByNameWithAndWithoutFade)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    std::shared_ptr<CSoundInstance> wind = Play("wind.snd");
    Step(0.1f);
    m_Sounds->StopInstancesByName("door.snd", true);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 2) << "fading out";
    Step(1.0f);
    Step(1.0f);
    Step(0.5f);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 1) << "the two-second soft end is over";
    m_Sounds->StopInstancesByName("wind.snd", false);
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
    EXPECT_FALSE(SoundOf(FileOf(wind)).m_Playing);
}

TEST_F(SoundManager, DisablingKeepsRegisteredScriptsAndReadsNoOtherFile)
{
    ASSERT_TRUE(Play("door.snd"));
    m_Sounds->Disable();
    EXPECT_TRUE(m_Sounds->IsDisabled());
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
    m_Files->m_Opened.clear();
    EXPECT_TRUE(Play("door.snd"));
    EXPECT_FALSE(Play("wind.snd"));
    EXPECT_TRUE(m_Files->m_Opened.empty());
}

TEST_F(SoundManager, ForgettingAScriptReadsItAgainOnTheNextPlay)
{
    EXPECT_FALSE(m_Sounds->ForgetScript("door.snd"));
    ASSERT_TRUE(Play("door.snd"));
    EXPECT_TRUE(m_Sounds->ForgetScript("door.snd"));
    EXPECT_FALSE(m_Sounds->FindScript("door.snd"));
    m_Sounds->UnloadAllSamples();
    m_Files->m_Opened.clear();
    ASSERT_TRUE(Play("door.snd"));
    EXPECT_EQ(m_Files->m_Opened, std::vector<std::string>{"door.snd"});
    EXPECT_TRUE(m_Sounds->FindScript("door.snd"));
}

TEST_F(SoundManager, ReloadingRebuildsTheRegisteredTree)
{
    std::shared_ptr<CSoundInstance> script = m_Sounds->FindOrLoadScript("door.snd", true);
    ASSERT_TRUE(script);
    AddScript("door.snd", "<s><CSample/><CSample/></s>");
    m_Sounds->ReloadAllScripts();
    EXPECT_EQ(m_Sounds->FindScript("door.snd"), script);
    EXPECT_EQ(script->GetChildCount(), 2);
    m_Files->m_Files.clear();
    EXPECT_FALSE(m_Sounds->ReloadScript("door.snd"));
    EXPECT_EQ(script->GetChildCount(), 2) << "left as it was";
}

// A root read again takes its fade marks from the script alone: a fade time
// the script no longer gives is not kept as the root's own, so a time handed
// down reaches it and every copy made from it afterwards.
TEST_F(SoundManager, AScriptReadAgainKeepsNoFadeTimeItNoLongerGives)
{
    AddScript("door.snd", "<s FadeOutTime=\"1.5\" FadeInTime=\"0.25\"><CSample/></s>");
    std::shared_ptr<CSoundInstance> script = m_Sounds->FindOrLoadScript("door.snd", true);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->GetTimes().IsGiven(ESoundTime::FadeOut));
    AddScript("door.snd", "<s FadeInTime=\"0.5\"><CSample/></s>");
    ASSERT_EQ(m_Sounds->ReloadScript("door.snd"), script);
    EXPECT_FALSE(script->GetTimes().IsGiven(ESoundTime::FadeOut));
    EXPECT_FLOAT_EQ(script->GetTimes().Get(ESoundTime::FadeOut), 0.0f);
    EXPECT_TRUE(script->GetTimes().IsGiven(ESoundTime::FadeIn));
    EXPECT_FLOAT_EQ(script->GetTimes().Get(ESoundTime::FadeIn), 0.5f);
    auto copy = std::dynamic_pointer_cast<CSoundInstance>(m_Sounds->PlayCopy(script));
    ASSERT_TRUE(copy);
    for (const auto& root : {script, copy}) {
        root->SetFadeOutTime(0.75f);
        EXPECT_FLOAT_EQ(root->GetTimes().Get(ESoundTime::FadeOut), 0.75f) << (root == script ? "root" : "copy");
    }
}

TEST_F(SoundManager, CopiesOfARootShareItsSoundData)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    ASSERT_TRUE(door);
    auto copy = std::dynamic_pointer_cast<CSoundInstance>(m_Sounds->PlayCopy(door));
    ASSERT_TRUE(copy);
    EXPECT_EQ(SoundOf(FileOf(copy)).m_DataOf, &SoundOf(FileOf(door)));
    EXPECT_FALSE(m_Sounds->PlayCopy(door->GetChild(0)));
    EXPECT_FALSE(m_Sounds->PlayCopy(nullptr));
}

TEST_F(SoundManager, ScriptTextPlaysUnregistered)
{
    auto given = std::dynamic_pointer_cast<CSoundInstance>(
        m_Sounds->PlayScriptText("<s><CSample><f FileName=\"door.ogg\"/></CSample></s>"));
    ASSERT_TRUE(given);
    EXPECT_EQ(given->GetName(), "CustomGivenSound");
    EXPECT_TRUE(given->IsPlaying());
    EXPECT_FALSE(m_Sounds->FindScript("CustomGivenSound"));
    EXPECT_FALSE(m_Sounds->PlayScriptText("no markup"));
}

TEST_F(SoundManager, BadScriptsAreLoggedAndNeitherPlayedNorRegistered)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "E:Failed to create xml for file bad.snd"},
        {"just words", "E:Failed to create xml for file bad.snd"},
        {"<s Volume=\"0.", "E:Failed to create xml for file bad.snd"},
    };
    for (const auto& [text, line] : cases) {
        m_Manager->m_Stream = std::make_shared<CMemoryStreamWriter>();
        m_Sounds->SetLogStream(m_Manager->m_Stream);
        AddScript("bad.snd", text);
        EXPECT_FALSE(Play("bad.snd")) << text;
        EXPECT_FALSE(m_Sounds->FindScript("bad.snd")) << text;
        EXPECT_FALSE(m_Sounds->IsScriptAvailable("bad.snd")) << text;
        EXPECT_EQ(LogLines().front(), line) << text;
    }
    m_Manager->m_Stream = std::make_shared<CMemoryStreamWriter>();
    m_Sounds->SetLogStream(m_Manager->m_Stream);
    EXPECT_FALSE(Play("missing.snd"));
    EXPECT_FALSE(m_Sounds->IsScriptAvailable("missing.snd"));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
}

TEST_F(SoundManager, ScriptFileNamesBecomeCafOnDevicesThatShipThem)
{
    AddScript("two.snd", "<s><CSample><a FileName=\"a.WAV\"/><b FileName=\"b.ogg\"/><c FileName=\".wav\"/>"
                         "</CSample></s>");
    const auto device = [](const char* name, int platform) {
        return CDeviceTypeInfo::Create(7, name, name, {{1024, 768, 1.0f}}, platform);
    };
    const struct
    {
        const char* what;
        std::shared_ptr<IDeviceTypeInfo> device;
        bool caf;
    } cases[] = {
        {"no device", nullptr, false},
        {"desktop", device("desktop", 0), false},
        {"platform 2", device("tablet", 2), true},
        {"kindle_fire", device("kindle_fire", 1), true},
        {"metro", device("metro", 0), true},
    };
    AddScript("broken.snd", "not a script");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Core.SetDeviceTypeInfo(c.device);
        // Names already in the list stay as they are; a name of nothing but
        // ".wav" has no stem to keep.
        std::vector<std::string> names = {"kept.wav"};
        EXPECT_TRUE(m_Sounds->CollectScriptFileNames("two.snd", names));
        EXPECT_EQ(names, (std::vector<std::string>{"kept.wav", c.caf ? "a.caf" : "a.WAV", "b.ogg", ".wav"}));
        EXPECT_FALSE(m_Sounds->FindScript("two.snd")) << "not registered";
        EXPECT_FALSE(m_Sounds->CollectScriptFileNames("missing.snd", names)) << "a missing script is a failure";
        EXPECT_FALSE(m_Sounds->CollectScriptFileNames("broken.snd", names)) << "so is one that does not read";
        EXPECT_EQ(names.size(), 4u);
    }
    m_Core.SetDeviceTypeInfo(nullptr);
}

TEST_F(SoundManager, TheLogWritesTheRootAndFileLinesWithSerialAndDepth)
{
    AddScript("deep.snd", "<s><CSoundContainer><CSample><f FileName=\"50%.ogg\"/></CSample></CSoundContainer></s>");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_Sounds->StartInstance(std::make_shared<CSoundInstance>(), false));
    m_Manager->m_Stream = std::make_shared<CMemoryStreamWriter>();
    m_Sounds->SetLogStream(m_Manager->m_Stream);
    ASSERT_TRUE(Play("deep.snd"));
    Step(0.1f);
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "W:[3,0]  CSoundInstance::Play() file = 'deep.snd'");
    bool fileLine = false;
    for (const std::string& line : lines)
        if (line.rfind("I:[3,3]       CSampleFile::Play sample='50%.ogg'", 0) == 0)
            fileLine = true;
    EXPECT_TRUE(fileLine) << "depth 3: seven spaces, the name unchanged";
}

TEST_F(SoundManager, TheConsoleLoadsUnloadsOpensTheLogAndDisables)
{
    std::shared_ptr<CSoundInstance> door = Play("door.snd");
    ASSERT_TRUE(door);
    m_Sounds->DebugCommand("unloaddata");
    EXPECT_FALSE(SoundOf(FileOf(door)).m_Open);
    m_Sounds->DebugCommand("LOADDATA");
    EXPECT_FALSE(SoundOf(FileOf(door)).m_Open);
    m_Sounds->DebugCommand("  loaddata x");
    EXPECT_TRUE(SoundOf(FileOf(door)).m_Open);

    m_Sounds->DebugCommand("teststream");
    ASSERT_TRUE(m_Sounds->GetLogStream());
    Play("door.snd");
    m_Sounds->DebugCommand("   ");
    EXPECT_FALSE(m_Sounds->IsDisabled());
    m_Sounds->DebugCommand("disable now");
    EXPECT_TRUE(m_Sounds->IsDisabled());
    EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
    m_Sounds.reset();
    MeskServices().m_SoundManager.reset();
    ASSERT_EQ(m_Files->m_Files.count(".//SoundDebug.txt"), 1u);
    const std::vector<uint8_t>& written = m_Files->m_Files[".//SoundDebug.txt"];
    const std::string text(written.begin(), written.end());
    EXPECT_EQ(text.rfind("W:[", 0), 0u) << text;
}

TEST(SoundManagerHooks, TheEngineMakesDisablesAndReleasesTheOneManager)
{
    const SEngineHooks saved = EngineHooks();
    InstallSoundFactories();
    std::shared_ptr<ISoundManager> made = EngineHooks().m_CreateSoundManager();
    ASSERT_TRUE(made);
    EXPECT_EQ(made, CSoundManager::GetInstance());
    EXPECT_EQ(EngineHooks().m_CreateSoundManager(), made) << "one instance";
    EngineHooks().m_DisableSoundManager();
    EXPECT_TRUE(CSoundManager::GetInstance()->IsDisabled());
    EngineHooks().m_ReleaseSoundManager();
    EXPECT_FALSE(CSoundManager::GetInstance());
    EngineHooks().m_DisableSoundManager();
    EngineHooks() = saved;
}

} // namespace
} // namespace Kelvo
