// A game with one content over a real file system in a folder of its own:
// the nodes and map files of the demo game's content, a profile manager with
// one player, and the player's save in the profile folder. The save restore
// target and the seed writer share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {
class CFileSystem;
class CHierarchy;
class CProfileManager;
class CProject;
class CProject_GameContent;
} // namespace Kelvo

namespace Kelvo::Fuzz {

class CFuzzSavedGame
{
public:
    // The map files are copied from the folder when it is given, else each
    // is an empty map written by the engine.
    explicit CFuzzSavedGame(const std::filesystem::path& mapsFrom = {});
    ~CFuzzSavedGame();
    CFuzzSavedGame(const CFuzzSavedGame&) = delete;
    CFuzzSavedGame& operator=(const CFuzzSavedGame&) = delete;

    // The content's maps read from the project files, changed by nothing,
    // and saved as leaving the content saves them: the save package's bytes.
    std::vector<uint8_t> MakeSave();
    // The bytes become the player's save (its backup is gone); the content is
    // entered from it and left again.
    void Restore(const uint8_t* data, size_t size);

private:
    struct SParts;

    // Where the player's save lies on disk.
    std::filesystem::path ProfileFolder() const;

    std::filesystem::path m_Folder;
    std::unique_ptr<SParts> m_Parts;
};

} // namespace Kelvo::Fuzz
