#include "sound/music/MusicPlaylist.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/DropDownList.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject_SongLink, 2)
KELVO_REGISTER_CLASS(CProject_MusicPlaylist, 2)

namespace {

std::shared_ptr<CDropDownList> SongLinkChoices()
{
    return ClassNameChoices("CProject_SongLink");
}

} // namespace

bool CProject_SongLink::DeclareClass(CClassDeclaration<CProject_SongLink>& c)
{
    c.Field<&CProject_SongLink::m_Song>("Song");
    c.Field<&CProject_SongLink::m_Weight>("Weight");
    return true;
}

bool CProject_MusicPlaylist::DeclareClass(CClassDeclaration<CProject_MusicPlaylist>& c)
{
    c.Field<&CProject_MusicPlaylist::m_PlaylistName>("Playlist Name").Describe("Name of the playlist.");
    // Not an action list: no group, and the editor offers song links for it.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("", "Songs"), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&SongLinkChoices));
    c.Field<&CProject_MusicPlaylist::m_FadeInTime>("Fade In Time");
    c.Field<&CProject_MusicPlaylist::m_FadeOutTime>("Fade Out Time");
    c.Field<&CProject_MusicPlaylist::m_DelayTime>("Delay Time");
    c.Field<&CProject_MusicPlaylist::m_Random>("Random");
    c.Field<&CProject_MusicPlaylist::m_Looped>("Looped");
    c.Field<&CProject_MusicPlaylist::m_SyncWithCutscene>("Sync with Cutscene");
    return true;
}

std::shared_ptr<CProject_Song> CProject_MusicPlaylist::GetCurrentSong() const
{
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(m_Entries.size()))
        return {};
    return m_Entries[m_CurrentIndex].m_Song.lock();
}

std::shared_ptr<CProject_Song> CProject_MusicPlaylist::PickNextSong()
{
    if (m_Entries.empty())
        return {};
    const int count = static_cast<int>(m_Entries.size());
    if (m_Random) {
        float total = 0.0f;
        for (const SPlaylistEntry& entry : m_Entries)
            if (!entry.m_Song.expired())
                total += entry.m_Weight;
        const float threshold = RandomUnit() * total;
        m_CurrentIndex = count - 1;
        float sum = 0.0f;
        for (int i = 0; i < count; ++i) {
            if (!m_Entries[i].m_Song.expired())
                sum += m_Entries[i].m_Weight;
            if (threshold <= sum) {
                m_CurrentIndex = i;
                break;
            }
        }
    } else {
        ++m_CurrentIndex;
        if (m_CurrentIndex >= count)
            m_CurrentIndex = m_Looped ? 0 : count;
    }
    return GetCurrentSong();
}

int CProject_MusicPlaylist::IndexOfSong(const std::shared_ptr<CProject_Song>& song) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].m_Song.lock() == song)
            return static_cast<int>(i);
    return -1;
}

void CProject_MusicPlaylist::OnLoad()
{
    CHierarchyObject::OnLoad();
    std::shared_ptr<CMusicManager> manager = CMusicManager::GetInstance();
    if (!manager)
        return;
    std::shared_ptr<CProject_MusicPlaylist> self = SelfAs<CProject_MusicPlaylist>();
    manager->AddListener(self);

    std::shared_ptr<CHierarchyObjectCollection> listed =
        FindObjectsByNamePrefix(self, GetTypeInfo()->FindField("Songs", ""));
    if (listed)
        for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects()) {
            auto link = std::dynamic_pointer_cast<CProject_SongLink>(object);
            if (!link)
                continue;
            // Links to songs that are gone or were never set are skipped.
            if (std::shared_ptr<CProject_Song> song = link->GetSong())
                m_Entries.push_back({song, link->GetWeight()});
        }
    // A random playlist begins at a random song.
    if (m_Random)
        PickNextSong();
}

} // namespace Kelvo
