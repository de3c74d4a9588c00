// A project map, a scene map, a file system in memory and a recording build
// context for the resource record tests. The project's map nodes and the 2D
// scene are stand-ins registered under the names of the classes they stand
// for, while the program has no such class.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"
#include "resources/info/LipsyncFiles.h"
#include "resources/info/ResourceBuildContext.h"
#include "sound/interface/ISoundManager.h"
#include "tests/support/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

// "CProject_GameContent".
class CGameContentStandIn : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGameContentStandIn, CHierarchyObject)

public:
    int32_t m_ContentType = 0;
};

// "CProject_Hierarchy", a project node naming a map, and the node classes
// deriving from it.
class CMapNodeStandIn : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CMapNodeStandIn, CHierarchyObject)

public:
    std::string m_Filename;
    bool m_NoResGroup = false;
};

class CLocationStandIn : public CMapNodeStandIn
{
    KELVO_DECLARE_CLASS(CLocationStandIn, CMapNodeStandIn)
};

class CHudStandIn : public CMapNodeStandIn
{
    KELVO_DECLARE_CLASS(CHudStandIn, CMapNodeStandIn)
};

class CInGameMenuStandIn : public CMapNodeStandIn
{
    KELVO_DECLARE_CLASS(CInGameMenuStandIn, CMapNodeStandIn)
};

class CCutSceneStandIn : public CMapNodeStandIn
{
    KELVO_DECLARE_CLASS(CCutSceneStandIn, CMapNodeStandIn)
};

class CZoomStandIn : public CMapNodeStandIn
{
    KELVO_DECLARE_CLASS(CZoomStandIn, CMapNodeStandIn)

public:
    bool m_UseOwnResGroup = false;
};

// An object of a map naming resources: through a texture field, a dictionary
// key field, a plain field, and its lip-sync widget.
class CResourceUser : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CResourceUser, CHierarchyObject)

public:
    std::string m_Texture;
    std::string m_Text;
    std::string m_Plain;
    reference_ptr<CHierarchyObject> m_Lipsync;
};

// Registers the stand-ins whose classes the program does not have.
void EnsureStandIns();

class CRecordingBuildContext : public IResourceBuildContext
{
public:
    using Line = std::pair<std::string, std::string>;
    struct SFile
    {
        std::string m_Folder;
        std::string m_Variant;
        std::string m_Path;
        bool operator==(const SFile&) const = default;
    };

    std::string GetOutputFolder() override { return m_OutputFolder; }
    void AddFile(std::string folder, const std::string& variant, const std::string& path) override
    {
        m_Files.push_back({std::move(folder), variant, path});
    }
    void ReportProblem(const std::string& category, const std::string& text, int32_t object) override
    {
        m_Problems.emplace_back(category, text);
        EXPECT_EQ(object, 0);
    }

    std::string m_OutputFolder = "out/";
    std::vector<Line> m_Problems;
    std::vector<SFile> m_Files;
};

// Maps every file it has to "data/" + its name.
class CLocatingFileSystem : public CMemoryFileSystem
{
public:
    std::string GetFileLocation(const std::string& name) override
    {
        return Has(name) ? std::string(kDataFolder) + "/" + name : std::string();
    }
};

// Sound scripts by name and the samples each plays.
class CScriptSoundManager : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string& scriptName, std::vector<std::string>& sampleFiles) override
    {
        auto found = m_Scripts.find(scriptName);
        if (found == m_Scripts.end())
            return false;
        sampleFiles.insert(sampleFiles.end(), found->second.begin(), found->second.end());
        return true;
    }

    std::map<std::string, std::vector<std::string>> m_Scripts;
};

// Converts what is not listed as failing, naming the compact file as the
// lip-sync code does; lists each call.
class CRecordingLipsyncFiles : public ILipsyncFiles
{
public:
    struct SCall
    {
        std::string m_Path;
        std::string m_OutputFolder;
        uint32_t m_Flags;
        bool operator==(const SCall&) const = default;
    };

    bool ConvertLipsyncText(const std::string& path, const std::string& outputFolder, std::string& outPath,
                            uint32_t flags) override
    {
        return Convert(path, outputFolder, outPath, flags, ".lipbtex");
    }
    bool ConvertLipsyncCharacter(const std::string& path, const std::string& outputFolder, std::string& outPath,
                                 uint32_t flags) override
    {
        return Convert(path, outputFolder, outPath, flags, ".lipbcha");
    }
    bool CollectLipsyncCharacterBitmaps(const std::string& path, std::vector<std::string>& names) override;

    std::set<std::string> m_Failing;
    std::map<std::string, std::vector<std::string>> m_Characters;
    std::vector<SCall> m_Calls;

private:
    bool Convert(const std::string& path, const std::string& outputFolder, std::string& outPath, uint32_t flags,
                 const char* extension);
};

class ResourceInfoTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A node of the project map under the parent (the project root when
    // empty), of the class registered under that name.
    std::shared_ptr<CHierarchyObject> Node(const std::string& className, const std::string& name,
                                           const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // A project node of that class naming the map file, below the parent
    // (the project root when empty).
    std::shared_ptr<CHierarchyObject> MapNode(const std::string& className, const std::string& name,
                                              const std::string& file,
                                              const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // A game content of that type below the project root.
    std::shared_ptr<CHierarchyObject> Content(const std::string& name, int32_t type);
    // A resource user in the scene map, below a scene of that type when one is given.
    std::shared_ptr<CResourceUser> User(const std::string& name, int32_t sceneType = -1);
    std::shared_ptr<IProperty> Property(CHierarchyObject& object, const std::string& name);

    CMesk m_Core;
    std::shared_ptr<CLocatingFileSystem> m_Files = std::make_shared<CLocatingFileSystem>();
    std::shared_ptr<CScriptSoundManager> m_Sounds = std::make_shared<CScriptSoundManager>();
    std::shared_ptr<CRecordingLipsyncFiles> m_Lipsync = std::make_shared<CRecordingLipsyncFiles>();
    std::shared_ptr<CRecordingBuildContext> m_Context = std::make_shared<CRecordingBuildContext>();
    std::shared_ptr<CHierarchy> m_ProjectMap;
    std::shared_ptr<CHierarchyObject> m_Project;
    std::shared_ptr<CHierarchy> m_SceneMap;
    std::shared_ptr<CHierarchyObject> m_SceneRoot;

private:
    std::shared_ptr<IFileSystem> m_SavedFileSystem;
    std::shared_ptr<ISoundManager> m_SavedSounds;
};

} // namespace Kelvo::Test
