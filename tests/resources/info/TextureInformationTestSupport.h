// A project of stand-in nodes whose maps are files of an in-memory data
// folder, a core that resolves image descriptions and effects from a table,
// and a listener that writes down every call, for the texture scan tests.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "resources/info/TextureInformationManager.h"
#include "tests/resources/info/ResourceInfoTestSupport.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kelvo::Test {

// An object of a map naming files through every kind of field the scan
// reads, and some it does not.
class CTextureUser : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTextureUser, CHierarchyObject)

public:
    std::string m_Image;
    std::string m_OtherFile;
    std::string m_Hitmap;
    std::vector<std::string> m_Frames;
    std::string m_Caption;
};

// Lists its files under "data/" by extension, lower-cased, with their sizes;
// a file's location is "data/" + its name unless the test sets another.
class CTextureFileSystem : public CLocatingFileSystem
{
public:
    void RebuildFileMap(std::shared_ptr<IStreamWriter>) override { ++m_Rebuilds; }
    void FindFilesByExtension(const std::vector<std::string>& extensions, std::vector<SFileSearchResult>& out,
                              bool clear) override;
    std::string GetFileLocation(const std::string& name) override;
    // Like the file map, by the name in any letter case.
    std::string GetSourceFolder(const std::string& name) override;

    std::map<std::string, std::string> m_Locations;
    int m_Rebuilds = 0;
};

// Resolves resources from a table instead of reading their files.
class CResolvingCore : public CMesk
{
public:
    bool ResolveResourcePath(const std::string& name, std::vector<std::string>& files) override;

    std::map<std::string, std::vector<std::string>> m_Resources;
    std::vector<std::string> m_Asked;
};

class CTextureRecordingListener : public IResourceInformationListener
{
public:
    void OnProgress(float value) override;
    void OnFinished() override { m_Calls.push_back("finished"); }
    void OnStarted() override { m_Calls.push_back("started"); }
    void OnMessage(const std::string& text) override { m_Messages.push_back(text); }

    std::vector<std::string> m_Calls;
    std::vector<float> m_Progress;
    std::vector<std::string> m_Messages;
};

class TextureInformationTest : public ResourceInfoTest
{
protected:
    using Build = std::function<void(CHierarchy& map, const std::shared_ptr<CHierarchyObject>& root)>;

    void SetUp() override;
    void TearDown() override;

    // Writes a map file into the data folder, built by the function below a root named "Map".
    void WriteMap(const std::string& path, const Build& build);
    // A map holding one scene (of that atlas downscale) with one user naming the image.
    // The scene's "Texture Downscale Policy": 1 keeps textures whole, 2 halves them.
    void WriteImageMap(const std::string& path, const std::string& image, int32_t downscalePolicy = 1);
    // A file of the data folder.
    void AddFile(const std::string& name, size_t size = 4);
    bool Gather();
    // Gathers a project whose one location names the images, the files given present.
    void Scan(const std::vector<std::string>& named, const std::vector<std::string>& present);
    std::vector<std::string> Keys(const TextureMap& textures) const;
    TextureDescriptorPtr All(const std::string& key) const;
    std::string ReadFile(const std::string& path);

    CResolvingCore m_TextureCore;
    std::shared_ptr<CTextureFileSystem> m_DataFiles = std::make_shared<CTextureFileSystem>();
    std::shared_ptr<CTextureInformationManager> m_Manager = std::make_shared<CTextureInformationManager>();
    CTextureRecordingListener m_Listener;

private:
    SMeskFactories m_SavedFactories;
};

} // namespace Kelvo::Test
