#include "tests/sound/music/MusicRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::MusicRig;

class Playlists : public MusicRig
{
protected:
    void SetUp() override
    {
        MusicRig::SetUp();
        m_A = MakeSong("A", 30.0f);
        m_B = MakeSong("B", 30.0f);
        m_C = MakeSong("C", 30.0f);
    }
    std::shared_ptr<CProject_SongLink> Link(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                            const std::shared_ptr<CProject_Song>& song)
    {
        auto link = std::dynamic_pointer_cast<CProject_SongLink>(
            m_Map->CreateObject(name, CProject_SongLink::GetStaticTypeInfo(), parent));
        if (song)
            link->SetSong(song);
        return link;
    }
    std::shared_ptr<CProject_Song> m_A, m_B, m_C;
};

TEST_F(Playlists, LinksUnderSongsResolveInChildOrderAndTheRestIsSkipped)
{
    auto playlist = MakePlaylist("List", {}, 0, 0, 0);
    std::shared_ptr<CHierarchyObject> list = playlist->FindChild("Songs");
    ASSERT_TRUE(list);
    Link("First", list, m_A)->SetWeight(2.0f);
    Link("Unset", list, nullptr);
    m_Map->CreateObject("Plain", CHierarchyObject::GetStaticTypeInfo(), list);
    Link("Songs_Extra", playlist, m_B);
    Link("Elsewhere", playlist, m_C);
    Load();

    const std::vector<SPlaylistEntry>& entries = playlist->GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].m_Song.lock(), m_A);
    EXPECT_EQ(entries[0].m_Weight, 2.0f);
    EXPECT_EQ(entries[1].m_Song.lock(), m_B);
    EXPECT_EQ(playlist->GetCurrentSong(), m_A);
    EXPECT_EQ(playlist->IndexOfSong(m_B), 1);
    EXPECT_EQ(playlist->IndexOfSong(m_C), -1);
    EXPECT_EQ(playlist->IndexOfSong(nullptr), -1);
}

TEST_F(Playlists, WithoutAMusicManagerAPlaylistHasNoEntries)
{
    auto playlist = MakePlaylist("List", {m_A, m_B}, 0, 0, 0);
    CMusicManager::Shutdown();
    m_Manager.reset();
    Load();
    EXPECT_TRUE(playlist->GetEntries().empty());
    EXPECT_EQ(playlist->PickNextSong(), nullptr);
    EXPECT_EQ(playlist->GetCurrentIndex(), 0);
}

TEST_F(Playlists, SequentialOrderEndsOrWrapsAsLooped)
{
    struct SCase
    {
        bool looped;
        std::vector<int> indices;
    };
    for (const SCase& c : {SCase{false, {3, 3, 3}}, SCase{true, {0, 1, 2}}}) {
        auto playlist = MakePlaylist(c.looped ? "Looped" : "Once", {m_A, m_B, m_C}, 0, 0, 0);
        playlist->SetOrder(false, c.looped);
        Load();
        playlist->SetCurrentIndex(2);
        for (int expected : c.indices) {
            std::shared_ptr<CProject_Song> song = playlist->PickNextSong();
            EXPECT_EQ(playlist->GetCurrentIndex(), expected) << c.looped;
            const std::vector<std::shared_ptr<CProject_Song>> songs{m_A, m_B, m_C, nullptr};
            EXPECT_EQ(song, songs[expected]);
        }
    }
}

TEST_F(Playlists, RandomOrderFollowsTheWeightsAndSkipsGoneSongs)
{
    auto playlist = MakePlaylist("List", {m_A, m_B}, 0, 0, 0, {1.0f, 3.0f});
    playlist->SetOrder(true, false);
    Load();
    int second = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        if (playlist->PickNextSong() == m_B)
            ++second;
    // About three times as often. The draw is the generator's 0..32767 taken
    // modulo 10000, which favours fractions below 0.2768: the first song
    // wins for 2501 of 10000 fractions, each drawn four times of 32768.
    const double expected = kDraws * (1.0 - 2501.0 * 4.0 / 32768.0);
    EXPECT_NEAR(second, expected, kDraws / 50);
    EXPECT_GT(second, kDraws * 2 / 3);

    m_Map->RemoveObject(m_A);
    m_Songs.erase(m_Songs.begin());
    m_A.reset();
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<CProject_Song> song = playlist->PickNextSong();
        EXPECT_TRUE(song == nullptr || song == m_B);
        EXPECT_NE(playlist->GetCurrentIndex(), 2) << "never ends";
    }
}

} // namespace
} // namespace Kelvo
