// One profile on its own: its per-edition values, its recent objectives and
// its document form with the checksum.
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/profiles/Profile.h"
#include "game/project/profiles/ProfileDocuments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Kelvo {

// The three fields of a diary objective that the profile reads.
class CLiveTileObjectiveProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CLiveTileObjectiveProbe, CHierarchyObject)

public:
    std::string m_Description;
    bool m_UseInLiveTile = true;
    std::string m_Graphic;
};

KELVO_REGISTER_CLASS(CLiveTileObjectiveProbe, 0)

bool CLiveTileObjectiveProbe::DeclareClass(CClassDeclaration<CLiveTileObjectiveProbe>& c)
{
    using C = CLiveTileObjectiveProbe;
    c.Field<&C::m_Description>("Description");
    c.Field<&C::m_UseInLiveTile>("Use in live tile");
    c.Field<&C::m_Graphic>("Associated live tile graphic");
    return true;
}

namespace {

std::string DocumentText(const CProfile& profile)
{
    std::shared_ptr<IXMLNode> document = NewProfileDocument();
    profile.WriteDocument(*document);
    std::vector<uint8_t> bytes;
    document->Save(std::make_shared<CMemoryStreamWriter>(&bytes));
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<CProfile> ReadText(const std::string& text)
{
    std::shared_ptr<CProfile> profile = CProfile::Create();
    std::shared_ptr<IXMLNode> document =
        ParseProfileDocument(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    profile->ReadDocument(*document);
    return profile;
}

TEST(ProfileRecord, EditionValuesExistForTheStandardAndCollectorsEditionOnly)
{
    std::shared_ptr<CProfile> profile = CProfile::Create();
    for (const int32_t edition : {0, 1}) {
        EXPECT_EQ(profile->IncrementProgress(edition), 1) << edition;
        EXPECT_EQ(profile->IncrementProgress(edition), 2) << edition;
        profile->SetPlayedTime(edition, 1000 + edition);
        profile->SetGameStarted(edition);
    }
    for (const int32_t edition : {-1, 2, 3}) {
        EXPECT_EQ(profile->IncrementProgress(edition), 0) << edition;
        profile->SetPlayedTime(edition, 5);
        profile->SetGameStarted(edition);
        EXPECT_EQ(profile->GetProgress(edition), 0) << edition;
        EXPECT_EQ(profile->GetPlayedTime(edition), 0) << edition;
        EXPECT_FALSE(profile->IsGameStarted(edition)) << edition;
    }
    EXPECT_EQ(profile->GetProgress(1), 2);
    EXPECT_EQ(profile->GetPlayedTime(0), 1000);
    EXPECT_EQ(profile->GetPlayedTime(1), 1001);
    EXPECT_TRUE(profile->IsGameStarted(1));
    profile->ClearGameStarted(1);
    EXPECT_FALSE(profile->IsGameStarted(1));
    EXPECT_TRUE(profile->IsGameStarted(0));
}

TEST(ProfileRecord, ANewProfileHasTheDefaults)
{
    std::shared_ptr<CProfile> profile = CProfile::Create();
    const std::string start = "<root>\n"
                              "\t<Player_name/>\n"
                              "\t<Sound_volume>0.7</Sound_volume>\n"
                              "\t<Music_volume>0.7</Music_volume>\n"
                              "\t<Voiceovers_volume>0.7</Voiceovers_volume>\n"
                              "\t<Custom_cursor>1</Custom_cursor>\n"
                              "\t<Difficulty>0</Difficulty>\n"
                              "\t<Save_data_index>-1</Save_data_index>\n"
                              "\t<Corrupted>0</Corrupted>\n";
    EXPECT_EQ(DocumentText(*profile).substr(0, start.size()), start);
    EXPECT_EQ(profile->GetSaveDataIndex(), -1);
    EXPECT_EQ(profile->GetSaveName(0), "");
    EXPECT_EQ(profile->GetBackupSaveName(0), "_bak");
    EXPECT_FALSE(profile->IsCorrupted());
    EXPECT_TRUE(profile->IsTutorialEnabled());
    EXPECT_TRUE(profile->IsVoiceoversEnabled());
    EXPECT_FALSE(profile->IsCEContentEnabled());
}

TEST(ProfileRecord, WrittenValuesReadBackWithAMatchingChecksum)
{
    std::shared_ptr<CProfile> written = CProfile::Create();
    written->SetName("Anna <&> \"Ä\"");
    written->SetSaveDataIndex(12);
    written->SetSoundVolume(0.25f);
    written->SetMusicVolume(0.0f);
    written->SetVoiceoversVolume(1.0f);
    written->SetCustomCursor(false);
    written->SetDifficulty(3);
    written->IncrementProgress(1);
    written->SetGameStarted(0);
    written->SetPlayedTime(1, 123456);
    written->SetTutorialEnabled(false);
    written->SetLeftHandedMode(true);
    written->EnableExtras();
    written->EnableCEContent();
    written->SetVoiceoversEnabled(false);

    std::shared_ptr<CProfile> read = ReadText(DocumentText(*written));
    EXPECT_FALSE(read->IsCorrupted());
    EXPECT_EQ(read->ComputeHash(), written->ComputeHash());
    EXPECT_EQ(DocumentText(*read), DocumentText(*written));
    EXPECT_EQ(read->GetName(), "Anna <&> \"Ä\"");
    EXPECT_FLOAT_EQ(read->GetSoundVolume(), 0.25f);
    EXPECT_EQ(read->GetPlayedTime(1), 123456);
    EXPECT_TRUE(read->IsLeftHandedMode());
    EXPECT_FALSE(read->GetCustomCursor());
}

TEST(ProfileRecord, TheChecksumCoversTheGuardedValuesOnly)
{
    std::shared_ptr<CProfile> profile = CProfile::Create();
    profile->SetName("Anna");
    const uint32_t base = profile->ComputeHash();
    profile->SetSoundVolume(0.1f);
    profile->SetDifficulty(2);
    profile->SetTutorialEnabled(false);
    EXPECT_EQ(profile->ComputeHash(), base);
    profile->SetPlayedTime(0, 1);
    EXPECT_NE(profile->ComputeHash(), base);
    profile->SetPlayedTime(0, 0);
    profile->SetName("anna");
    EXPECT_NE(profile->ComputeHash(), base);
}

TEST(ProfileRecord, DocumentsThatDoNotReadGiveACorruptedProfileWithTheDefaults)
{
    for (const std::string& text : {std::string(), std::string("not xml"), std::string("<root><Sound_volume>0.2</Sou"),
                                   std::string("<root><Corrupted>0</Corrupted><Hash>x</Hash></root>")}) {
        std::shared_ptr<CProfile> profile = ReadText(text);
        EXPECT_TRUE(profile->IsCorrupted()) << text;
        EXPECT_EQ(profile->GetName(), "CORRUPTED_DATA") << text;
        EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 0.7f) << text;
        EXPECT_EQ(profile->GetSaveDataIndex(), -1) << text;
    }
}

TEST(ProfileRecord, HandWrittenVolumesStayWithinZeroToOne)
{
    const struct
    {
        const char* text;
        float volume;
    } cases[] = {{"0.3", 0.3f}, {"7", 1.0f}, {"-2", 0.0f}, {"nan", 0.7f}, {"inf", 0.7f}, {"x", 0.0f}, {"1e999", 0.7f}};
    for (const auto& c : cases) {
        std::shared_ptr<CProfile> profile =
            ReadText(std::string("<root><Sound_volume>") + c.text + "</Sound_volume></root>");
        EXPECT_FLOAT_EQ(profile->GetSoundVolume(), c.volume) << c.text;
    }
}

TEST(ProfileRecord, LastObjectivesSplitAtBarsAndLoseSurroundingBlanks)
{
    const struct
    {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"a|b|", {"a", "b"}},
        {" | |", {}},
        {" a:x |\tb\r\n|", {"a:x", "b"}},
        {"one", {"one"}},
        {"|||", {}},
        {"in ner|", {"in ner"}},
    };
    for (const auto& c : cases) {
        std::shared_ptr<CProfile> profile =
            ReadText(std::string("<root><LastObjectives>") + c.text + "</LastObjectives></root>");
        EXPECT_EQ(profile->GetLastObjectives(), c.entries) << c.text;
    }
    EXPECT_EQ(JoinLastObjectives({"a", "b"}), "a|b|");
}

TEST(ProfileRecord, LiveTileObjectivesAreAddedAndTheOldestMatchRemoved)
{
    ASSERT_TRUE(CollectTypes());
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto make = [&](const char* description, const char* graphic, bool live) {
        auto objective = std::dynamic_pointer_cast<CLiveTileObjectiveProbe>(
            map->CreateObject(description, CLiveTileObjectiveProbe::GetStaticTypeInfo(), nullptr));
        objective->m_Description = description;
        objective->m_Graphic = graphic;
        objective->m_UseInLiveTile = live;
        return objective;
    };
    std::shared_ptr<CProfile> profile = CProfile::Create();
    auto key = make("Find the key", "key.png", true);
    auto door = make("Open the door", "door.png", true);
    auto hidden = make("Secret", "s.png", false);
    profile->AddLastObjective(key);
    profile->AddLastObjective(door);
    profile->AddLastObjective(key);
    profile->AddLastObjective(hidden);
    profile->AddLastObjective(nullptr);
    EXPECT_EQ(profile->GetLastObjectives(),
              (std::vector<std::string>{"Find the key:key.png", "Open the door:door.png", "Find the key:key.png"}));

    profile->RemoveLastObjective(key);
    EXPECT_EQ(profile->GetLastObjectives(),
              (std::vector<std::string>{"Open the door:door.png", "Find the key:key.png"}));
    // Not a live-tile objective: nothing goes, though its text matches.
    hidden->m_Description = "door";
    profile->RemoveLastObjective(hidden);
    EXPECT_EQ(profile->GetLastObjectives().size(), 2u);
    door->m_Description = "door";
    profile->RemoveLastObjective(door);
    EXPECT_EQ(profile->GetLastObjectives(), (std::vector<std::string>{"Find the key:key.png"}));
    map->Clear();
}

TEST(ProfileRecord, ProfileFilesAreNumberedInAtLeastTwoDigits)
{
    EXPECT_EQ(ProfileFileName(1), "Profile_01.prf");
    EXPECT_EQ(ProfileFileName(7), "Profile_07.prf");
    EXPECT_EQ(ProfileFileName(12), "Profile_12.prf");
    EXPECT_EQ(ProfileFileName(100), "Profile_100.prf");
}

} // namespace
} // namespace Kelvo
