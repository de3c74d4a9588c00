// The profile tests' engine: a core over a real file system, the user's data
// folder in a temporary XDG_DATA_HOME, the profile manager made as engine
// creation makes it, and doubles of the project, the observers and the
// services a selected profile sets.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/IPackageFactory.h"
#include "core/filesystem/MemoryStream.h"
#include "game/project/interface/IProfileListener.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"
#include "game/project/profiles/ProfileManager.h"
#include "scenario/CutsceneServices.h"
#include "sound/interface/ISoundManager.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/support/CursorStub.h"
#include "tests/support/CutsceneDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

// The project as the profile manager sees it.
class CProfileListenerDouble : public IProfileListener
{
public:
    bool IsFullScreen() const override { return m_FullScreen; }
    bool IsAspectCorrection() const override { return m_AspectCorrection; }
    int32_t GetDefaultCredentials() const override { return m_Credentials; }

    bool m_FullScreen = false;
    bool m_AspectCorrection = true;
    int32_t m_Credentials = 0;
};

// Journals every notice as "event:profile name[:number]".
class CJournalMonitor : public IProfileMonitor
{
public:
    void OnGameStarted(const std::shared_ptr<IProfile>& profile, int32_t edition) override
    {
        Note("started", profile, edition);
    }
    void OnGameStartedCleared(const std::shared_ptr<IProfile>& profile, int32_t edition) override
    {
        Note("cleared", profile, edition);
    }
    void OnProfilesSaved() override { m_Journal.push_back("saved"); }
    void OnProfileDeleted(const std::shared_ptr<IProfile>& profile) override { Note("deleted", profile); }
    void OnSaveDeleted(const std::shared_ptr<IProfile>& profile, int32_t saveKind) override
    {
        Note("save-deleted", profile, saveKind);
    }
    void OnActiveProfileChanged(const std::shared_ptr<IProfile>& profile) override { Note("active", profile); }
    void OnDifficultyChanged(const std::shared_ptr<IProfile>& profile, int32_t difficulty) override
    {
        Note("difficulty", profile, difficulty);
    }

    std::vector<std::string> Take() { return std::exchange(m_Journal, {}); }

    std::vector<std::string> m_Journal;

private:
    void Note(const char* event, const std::shared_ptr<IProfile>& profile, std::optional<int32_t> number = {})
    {
        std::string line = std::string(event) + ":" + (profile ? profile->GetName() : "-");
        if (number)
            line += ":" + std::to_string(*number);
        m_Journal.push_back(line);
    }
};

// The volumes the manager hands on; -1 until set.
class CVolumeSoundDouble : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return false; }
    void SetSoundVolume(float volume) override { m_Sound = volume; }
    void SetAmbientVolume(float volume) override { m_Ambient = volume; }

    float m_Sound = -1.0f;
    float m_Ambient = -1.0f;
};

class CCustomCursorDouble : public test::CCursorStub
{
public:
    void SetCustomPresetActive(bool active) override { m_Custom = active ? 1 : 0; }

    // -1 until set.
    int m_Custom = -1;
};

enum class ESave
{
    Missing,
    Intact,
    Damaged,
};

class ProfilesTest : public CoreWithFiles
{
protected:
    ProfilesTest()
    {
        // The file system opens nothing while its file map is empty.
        Data("marker.txt", "data");
    }
    void SetUp() override
    {
        Start();
        MeskServices().m_SoundManager = m_Sound;
        MeskServices().m_Cursor = m_Cursor;
        SetCommentVoices(m_Voices);
        test::CutsceneJournal().clear();
        NewManager(true);
    }
    void TearDown() override
    {
        SetCommentVoices({});
        ReleaseProfileManager();
    }

    // A manager as engine creation makes it; registered, it has the project
    // as its listener and the project's folder names.
    std::shared_ptr<CProfileManager> NewManager(bool registered)
    {
        m_Manager = CreateProfileManager();
        MeskServices().m_ProfileManager = m_Manager;
        m_Manager->SetUserFolder("Game/SE");
        m_Manager->SetGameFolder("Maker");
        if (registered)
            m_Manager->SetListener(m_Listener);
        // Observers reach the list as the game's do: by casting the manager
        // the engine core hands out.
        auto observers = std::dynamic_pointer_cast<IProfileObserverList>(MeskServices().m_ProfileManager);
        EXPECT_NE(observers, nullptr);
        if (observers)
            observers->AddObserver(m_Monitor);
        return m_Manager;
    }
    // The next run: a new manager reading what this one wrote.
    std::shared_ptr<CProfileManager> Restart()
    {
        NewManager(true);
        m_Manager->LoadProfiles();
        m_Monitor->Take();
        return m_Manager;
    }

    // The profile folder on disk, and files in it.
    std::string ProfileFolder() const { return m_Data.Path() + "/Maker/Game/SE/profile"; }
    std::string ProfileFile(const std::string& name) const { return ProfileFolder() + "/" + name; }
    bool ProfileFileExists(const std::string& name) const { return std::filesystem::exists(ProfileFile(name)); }
    std::string ReadProfileFile(const std::string& name) const { return TempFolder::Read(ProfileFile(name)); }
    void WriteProfileFile(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(ProfileFolder());
        std::ofstream(ProfileFile(name), std::ios::binary | std::ios::trunc) << text;
    }
    // A healthy profile file written by the game.
    void WriteProfile(int32_t number, const std::string& name, int32_t saveIndex = -1) const
    {
        std::shared_ptr<CProfile> profile = CProfile::Create();
        profile->SetName(name);
        profile->SetSaveDataIndex(saveIndex);
        ASSERT_TRUE(profile->Save(ProfileFileName(number), m_Manager->GetProfileFolder()));
    }
    void WriteList(int32_t count, int32_t active) const
    {
        SProfileList list;
        list.m_ProfilesCount = count;
        list.m_ActiveProfileIndex = active;
        std::shared_ptr<IXMLNode> document = NewProfileDocument();
        list.Write(*document);
        ASSERT_TRUE(WriteProfileDocumentFile(*document, kProfileListFileName, m_Manager->GetProfileFolder()));
    }
    // A save package as the save job writes it, or one cut short.
    void PutSave(const std::string& name, ESave state)
    {
        if (state == ESave::Missing)
            return;
        std::filesystem::create_directories(ProfileFolder());
        std::shared_ptr<IPackageFactory> package = m_FileSystem->CreatePackageFactory(name, m_Manager->GetProfileFolder());
        ASSERT_TRUE(package);
        const std::string entry = "saved map bytes of " + name;
        ASSERT_TRUE(package->AddFile(std::make_shared<CMemoryStreamReader>(entry.data(), static_cast<uint32_t>(entry.size()),
                                                                           (name + "_room.meskbin").c_str())));
        ASSERT_TRUE(package->Finish());
        if (state == ESave::Damaged)
            std::filesystem::resize_file(ProfileFile(name + ".mes"), std::filesystem::file_size(ProfileFile(name + ".mes")) - 1);
    }
    // The names in list order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < m_Manager->GetProfileCount(); ++i)
            names.push_back(m_Manager->GetProfile(i)->GetName());
        return names;
    }
    std::string ActiveName() const
    {
        std::shared_ptr<IProfile> active = m_Manager->GetActiveProfile();
        return active ? active->GetName() : std::string("-");
    }

    TempFolder m_Data;
    ScopedEnv m_DataHome{"XDG_DATA_HOME", m_Data.Path()};
    std::shared_ptr<CVolumeSoundDouble> m_Sound = std::make_shared<CVolumeSoundDouble>();
    std::shared_ptr<CCustomCursorDouble> m_Cursor = std::make_shared<CCustomCursorDouble>();
    std::shared_ptr<test::CCommentVoicesDouble> m_Voices = std::make_shared<test::CCommentVoicesDouble>();
    std::shared_ptr<CProfileListenerDouble> m_Listener = std::make_shared<CProfileListenerDouble>();
    std::shared_ptr<CJournalMonitor> m_Monitor = std::make_shared<CJournalMonitor>();
    std::shared_ptr<CProfileManager> m_Manager;
};

} // namespace Kelvo::Test
