// Sounds, sample files, sound scripts and the sound log on a real file system
// in a temporary folder, played on the audio device's manual clock: files
// missing, empty, cut at every length, not audio, a folder in the way, and
// named bare from a sub-folder of the data folder.
#include "core/base/Paths.h"
#include "core/base/Utf8.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/FileSystem.h"
#include "core/filesystem/MemoryStream.h"
#include "sound/SoundManager.h"
#include "sound/backend/Audio2Device.h"
#include "sound/backend/DSSoundBuffer.h"
#include "sound/interface/ISoundLow.h"
#include "sound/scripts/Sample.h"
#include "sound/scripts/SoundInstance.h"
#include "tests/core/filesystem/FileSystemTestHost.h"
#include "tests/sound/backend/AudioRig.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

namespace fs = std::filesystem;
using Kelvo::Test::CountingWave;

std::string Text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class SoundFilesOnDisk : public Kelvo::Test::AudioDeviceRig
{
protected:
    void SetUp() override
    {
        AudioDeviceRig::SetUp();
        m_PreviousCore = GetMeskInstance();
        m_PreviousServices = MeskServices();
        m_PreviousFactories = MeskFactories();
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = m_Game;
        MeskServices().m_Config = m_Host->m_Config;
        MeskFactories().m_LoadXMLNode = [](std::shared_ptr<IStreamReader> stream) -> std::shared_ptr<IXMLNode> {
            auto document = std::make_shared<CXMLNodeEx>();
            document->Load(stream, 0);
            return document;
        };
        SetMeskInstance(&m_Core);
        fs::create_directories(m_Game);
    }
    void TearDown() override
    {
        if (m_Sounds)
            m_Sounds->StopAll();
        m_Sounds.reset();
        SetMeskInstance(m_PreviousCore);
        MeskServices() = m_PreviousServices;
        MeskFactories() = m_PreviousFactories;
        AudioDeviceRig::TearDown();
    }

    // Writes a file below Game/ (over one that is there).
    void Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = fs::path(m_Game) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Maps what the test wrote and starts the audio device on those files.
    void Start()
    {
        m_FileSystem = std::make_shared<CFileSystem>(m_Host);
        ASSERT_TRUE(m_FileSystem->Initialize(false, false));
        MeskServices().m_FileSystem = m_FileSystem;
        ASSERT_TRUE(CAudio2Device::Create(m_FileSystem, &m_Core, 0));
        m_Device = CAudio2Device::GetInstance();
        auto* own = dynamic_cast<CAudio2Device*>(m_Device.get());
        ASSERT_TRUE(own);
        m_System = std::dynamic_pointer_cast<cDSAudioSystem>(own->GetAudioSystem());
        MeskServices().m_AudioDevice = m_Device;
    }

    // A sound manager whose log goes to a stream the test reads.
    void StartSounds()
    {
        m_Sounds = std::make_shared<CSoundManager>();
        MeskServices().m_SoundManager = m_Sounds;
        m_Log = std::make_shared<CMemoryStreamWriter>();
        m_Sounds->SetLogStream(m_Log);
    }
    std::vector<std::string> SoundLogLines() const
    {
        std::vector<std::string> lines;
        const std::string text = Text(m_Log->GetData());
        size_t start = 0;
        for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // One frame of 50 ms on the device.
    void Frame()
    {
        Step(2205);
        Tick();
        if (m_Sounds)
            m_Sounds->Update(0.05f);
    }
    // Frames until the condition no longer holds; -1 when it still holds
    // after two seconds.
    int FramesWhile(const std::function<bool()>& condition)
    {
        for (int frames = 0; frames < 40; ++frames) {
            if (!condition())
                return frames;
            Frame();
        }
        return -1;
    }

    Kelvo::Test::TempFolder m_Folder;
    const std::string m_Game = m_Folder / "Game";
    std::shared_ptr<Kelvo::Test::CTestFileSystemHost> m_Host = std::make_shared<Kelvo::Test::CTestFileSystemHost>();
    std::shared_ptr<CFileSystem> m_FileSystem;
    std::shared_ptr<IAudioDevice> m_Device;
    std::shared_ptr<CSoundManager> m_Sounds;
    std::shared_ptr<CMemoryStreamWriter> m_Log;
    IMesk* m_PreviousCore = nullptr;
    SMeskServices m_PreviousServices;
    SMeskFactories m_PreviousFactories;
};

// A sound file the device cannot take, as it lies on the disk.
struct SUnopenedCase
{
    const char* name;
    // Lays the file "s.wav" below the data folder; nothing: it is missing.
    std::function<void(const std::string& game)> lay;
};

void PrintTo(const SUnopenedCase& row, std::ostream* out)
{
    *out << row.name;
}

void LayBytes(const std::string& game, const std::string& bytes)
{
    std::ofstream(game + "/s.wav", std::ios::binary) << bytes;
}

const SUnopenedCase kUnopenedCases[] = {
    {"Missing", [](const std::string&) {}},
    {"FolderInTheWay", [](const std::string& game) { fs::create_directories(game + "/s.wav"); }},
    {"Empty", [](const std::string& game) { LayBytes(game, ""); }},
    {"NotAudio", [](const std::string& game) { LayBytes(game, std::string(3000, '\x33')); }},
    // The header and fewer than 2 bytes of sound.
    {"NoSound", [](const std::string& game) { LayBytes(game, Text(CountingWave(0))); }},
    {"OneByteOfSound", [](const std::string& game) { LayBytes(game, Text(CountingWave(1))); }},
};

class UnopenedSoundFiles : public SoundFilesOnDisk, public ::testing::WithParamInterface<SUnopenedCase>
{
protected:
    void SetUp() override
    {
        SoundFilesOnDisk::SetUp();
        Write("good.wav", Text(CountingWave(17640)));
        GetParam().lay(m_Game);
        Start();
    }
};

// The device's sound does not open, says so in the log, and a controller it
// held before is given up: it stays closed and plays nothing.
TEST_P(UnopenedSoundFiles, TheSoundStaysClosedAndTheFailureIsLogged)
{
    std::shared_ptr<ISoundLow> sound = m_Device->CreateSound();
    ASSERT_TRUE(sound->Open("good.wav"));
    Kelvo::Test::CLogCapture log;
    EXPECT_FALSE(sound->Open("s.wav"));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Can't load audio file 's.wav'"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(sound->IsOpen());
    EXPECT_FALSE(sound->Play(0.0f));
    Frame();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(m_System->GetPlayingCount(), 0u);
    sound.reset();
    Tick();
    EXPECT_EQ(m_System->GetBufferCount(), 0u) << "the good file's buffer is given back";
}

// A sample file that does not load tells the sound log, and when played it
// stops at once instead of holding its script.
TEST_P(UnopenedSoundFiles, ASampleFileLogsItAndItsPlayEnds)
{
    StartSounds();
    auto sample = std::make_shared<CSample>();
    auto file = std::make_shared<CSampleFile>();
    file->SetFileName("s.wav");
    sample->AddFile(file);
    sample->LoadSamples();
    const std::vector<std::string> lines = SoundLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:[-1,1]   Can't load sample file 's.wav'"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(file->GetSound() && file->GetSound()->IsOpen());
    sample->Play();
    const int frames = FramesWhile([&] {
        sample->Update(0.05f);
        return sample->IsPlaying();
    });
    EXPECT_GE(frames, 0) << "still playing after two seconds";
    EXPECT_EQ(m_System->GetPlayingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnopenedSoundFiles, ::testing::ValuesIn(kUnopenedCases),
                         [](const ::testing::TestParamInfo<SUnopenedCase>& info) { return info.param.name; });

// A sound file cut at every length either does not open, and says so, or
// plays what it has and ends by itself. The Vorbis file is cut at every
// length of its first page and at a stride through its large set-up header
// (every length there takes half a minute under the sanitizers).
TEST_F(SoundFilesOnDisk, ASoundCutAtAnyLengthFailsToOpenOrPlaysToItsEnd)
{
    const std::vector<std::pair<std::vector<uint8_t>, size_t>> wholes = {
        {CountingWave(400), 1}, {Kelvo::Test::VorbisFile(1, 22050, 200), 13}};
    Write("cut.wav", "");
    Start();
    for (const auto& [whole, stride] : wholes) {
        for (size_t length = 0; length < whole.size(); length += length < 100 ? 1 : stride) {
            SCOPED_TRACE(::testing::Message() << whole.size() << " bytes cut at " << length);
            Write("cut.wav", std::string(whole.begin(), whole.begin() + length));
            std::shared_ptr<ISoundLow> sound = m_Device->CreateSound();
            Kelvo::Test::CLogCapture log;
            if (!sound->Open("cut.wav")) {
                const std::vector<std::string> lines = log.Lines();
                ASSERT_NE(std::find(lines.begin(), lines.end(), "Can't load audio file 'cut.wav'"), lines.end());
                ASSERT_FALSE(sound->IsOpen());
                continue;
            }
            ASSERT_TRUE(sound->Play(0.0f));
            ASSERT_GE(FramesWhile([&] { return sound->IsPlaying(); }), 0) << "never ends";
            sound.reset();
            Tick();
            ASSERT_EQ(m_System->GetBufferCount(), 0u);
        }
    }
}

// Music streams from its file while it plays: a long wave file cut short
// anywhere (its header claims more than the file holds) plays on over the
// missing part and ends by itself, as the whole file does.
TEST_F(SoundFilesOnDisk, StreamedMusicCutShortPlaysOnAndEnds)
{
    const std::vector<uint8_t> whole = CountingWave(44100 * 4 * 2); // 2 s
    Write("long.wav", "");
    Start();
    for (const size_t kept : {whole.size(), size_t{44}, whole.size() / 4, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(::testing::Message() << kept << " bytes of " << whole.size());
        Write("long.wav", std::string(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)));
        std::shared_ptr<IMusicLow> music = m_Device->CreateMusic();
        ASSERT_TRUE(music->Open("long.wav"));
        EXPECT_FLOAT_EQ(music->GetLength(), 2.0f) << "the length the header claims";
        ASSERT_TRUE(music->Play(0.0f));
        int frames = 0;
        // The device plays out its buffer once past the end: up to two
        // halves of 128 KiB more, about a second and a half.
        while (music->IsPlaying() && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_GE(frames, 39) << "two seconds of sound and silence";
        EXPECT_LT(frames, 100) << "never ends";
        music.reset();
        Tick();
        EXPECT_EQ(m_System->GetBufferCount(), 0u);
    }
}

// What the device plays of a streamed file cut after its first second: the
// sound up to the cut, silence after it.
TEST_F(SoundFilesOnDisk, AStreamedFileCutShortIsSilentPastTheCut)
{
    const std::vector<uint8_t> whole = CountingWave(44100 * 4 * 2); // 2 s
    Write("long.wav", std::string(whole.begin(), whole.begin() + 44 + 44100 * 4));
    Start();
    std::shared_ptr<ISoundControler> controler = Open("long.wav", true);
    ASSERT_TRUE(controler);
    std::shared_ptr<cDSSoundBuffer> buffer = BufferOf(controler);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(controler->Play());
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_NEAR(static_cast<double>(FrameHeard(*buffer)), 22050.0, 2205.0) << "half a second in";
    for (int frame = 10; frame < 30; ++frame)
        Frame();
    EXPECT_TRUE(controler->IsPlaying());
    EXPECT_EQ(FrameHeard(*buffer), 0u) << "a second and a half in: past the cut";
}

// A sound named bare is found in a sub-folder of the data folder.
TEST_F(SoundFilesOnDisk, ASoundNamedBareOpensFromASubFolder)
{
    Write("sounds/doors/creak.wav", Text(CountingWave(17640)));
    Start();
    std::shared_ptr<ISoundLow> sound = m_Device->CreateSound();
    ASSERT_TRUE(sound->Open("creak.wav"));
    EXPECT_FLOAT_EQ(sound->GetLength(), 0.1f);
    ASSERT_TRUE(sound->Play(0.0f));
    Frame();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_GE(FramesWhile([&] { return sound->IsPlaying(); }), 0);
}

// A sound script on the disk that is missing, in the way or unreadable gives
// no sound: nothing is registered and no copy plays, and an unreadable one is
// told in the sound log. One cut after its root element plays what was read,
// the damage told in the engine's log.
TEST_F(SoundFilesOnDisk, AScriptThatCannotBeReadPlaysNothingAndIsNotRegistered)
{
    const std::string script = "<s Volume=\"0.5\"><CSample><f FileName=\"good.wav\"/></CSample></s>";
    Write("good.wav", Text(CountingWave(17640)));
    Write("cut.snd", "");
    fs::create_directories(m_Game + "/folder.snd");
    Start();
    StartSounds();
    for (const char* name : {"missing.snd", "folder.snd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(m_Sounds->PlaySound(name, true));
        EXPECT_FALSE(m_Sounds->IsScriptAvailable(name));
        EXPECT_EQ(m_Sounds->GetInstanceCount(), 0);
    }
    for (size_t length = 0; length <= script.size(); ++length) {
        SCOPED_TRACE(::testing::Message() << "cut at " << length);
        Write("cut.snd", script.substr(0, length));
        m_Log = std::make_shared<CMemoryStreamWriter>();
        m_Sounds->SetLogStream(m_Log);
        Kelvo::Test::CLogCapture log;
        std::shared_ptr<CSoundInstance> copy = m_Sounds->PlaySound("cut.snd", true);
        if (length == script.size()) {
            ASSERT_TRUE(copy) << "the whole script";
            break;
        }
        if (copy && length > script.rfind("</s>")) {
            // Cut inside the last end tag: every element was read whole.
            m_Sounds->StopAll();
            m_Sounds->ForgetScript("cut.snd");
            continue;
        }
        if (copy) {
            // The root was read: what was read before the cut plays, and the
            // damage is told.
            const std::vector<std::string> lines = log.Lines();
            ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("cut.snd ends before its elements are closed") != std::string::npos ||
                       line.find("syntax error in") != std::string::npos;
            })) << ::testing::PrintToString(lines);
            m_Sounds->StopAll();
            m_Sounds->ForgetScript("cut.snd");
            continue;
        }
        ASSERT_FALSE(m_Sounds->IsScriptAvailable("cut.snd"));
        ASSERT_EQ(m_Sounds->GetInstanceCount(), 0);
        const std::vector<std::string> lines = SoundLogLines();
        ASSERT_TRUE(std::find(lines.begin(), lines.end(), "E:Failed to create xml for file cut.snd") != lines.end() ||
                    std::find(lines.begin(), lines.end(), "E:Failed to load sound cut.snd") != lines.end())
            << ::testing::PrintToString(lines);
    }
}

// The console's log file, which lies beside the program: a folder in its way
// leaves the sound log without a stream; lines are then dropped and sounds
// play on.
TEST_F(SoundFilesOnDisk, ALogFileThatCannotBeOpenedLeavesTheLogEmpty)
{
    Write("good.wav", Text(CountingWave(17640)));
    Write("door.snd", "<s><CSample><f FileName=\"good.wav\"/></CSample></s>");
    Start();
    const fs::path inTheWay = fs::path(WideToUtf8(GetExecutableFolder())) / "SoundDebug.txt";
    std::error_code ignored;
    fs::remove(inTheWay, ignored);
    ASSERT_TRUE(fs::create_directory(inTheWay));
    struct SCleared
    {
        fs::path m_Path;
        ~SCleared() { fs::remove(m_Path); }
    } cleared{inTheWay};

    m_Sounds = std::make_shared<CSoundManager>();
    MeskServices().m_SoundManager = m_Sounds;
    m_Sounds->DebugCommand("teststream");
    EXPECT_FALSE(m_Sounds->GetLogStream());
    EXPECT_TRUE(m_Sounds->PlaySound("door.snd", true));
    EXPECT_TRUE(fs::is_directory(inTheWay));
}

} // namespace
} // namespace Kelvo
