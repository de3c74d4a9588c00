// A project file of scene nodes and songs over an in-memory data folder, a
// dictionary and sound scripts, for the tests
// of the resource report manager's walk and reports.
#pragma once

#include "core/engine/interface/ILocaleSystem.h"
#include "resources/info/ResourceInformationManager.h"
#include "tests/resources/info/TextureInformationTestSupport.h"
#include "tests/support/TableLocale.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

struct SSong
{
    std::string m_File;
    bool m_CEOnly = false;
};
// What a scene map holds: users naming a dictionary key and a file each,
// and hidden-object items as name and texture.
struct SScene
{
    std::vector<std::pair<std::string, std::string>> m_KeysAndFiles;
    std::vector<std::pair<std::string, std::string>> m_Items;
};

// A scene file, its root named "Map".
std::vector<uint8_t> SceneFile(const SScene& scene);
// A project file naming the scene files through scene nodes (each nested in
// the one before), with the songs, and the users of its own map as in a
// scene.
std::vector<uint8_t> ProjectFile(const std::vector<std::string>& sceneFiles, const std::vector<SSong>& songs,
                                 bool collectorsEdition, const SScene& own);

class ResourceReportTest : public TextureInformationTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteScene(const std::string& path, const SScene& scene);
    // "Game.meskproject".
    void WriteProject(const std::vector<std::string>& sceneFiles, const std::vector<SSong>& songs = {},
                      bool collectorsEdition = true, const SScene& own = {});
    // A file of the data folder with that text.
    void Data(const std::string& name, const std::string& text);
    // A sound script file that plays the samples.
    void Script(const std::string& name, const std::vector<std::string>& samples);
    // A written file below the report folder; "<none>" when there is none.
    std::string Report(const std::string& name) const;
    // Every file written below the report folder, by its path there.
    std::vector<std::string> Reports() const;

    static constexpr const char* kProject = "Game.meskproject";

    std::shared_ptr<CTableLocale> m_Locale = std::make_shared<CTableLocale>();
    std::shared_ptr<CResourceInformationManager> m_Reports = CResourceInformationManager::Create();

private:
    std::shared_ptr<ILocaleSystem> m_SavedLocale;
};

} // namespace Kelvo::Test
