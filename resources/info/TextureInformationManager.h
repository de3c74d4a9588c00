// Which texture and movie files a project uses: the files the data folders
// hold against the files the project's maps name, sorted into used, unused
// and missing, with the list of used textures and a report for a person to
// read. A build-time service: the engine core makes the one instance at
// creation and the running game never asks it.
#pragma once

#include "resources/info/TextureDescriptor.h"
#include "resources/info/TextureInformationProgress.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;
class IStreamWriter;

using TextureDescriptorPtr = std::shared_ptr<TextureDescriptor>;
// Keys are lower-case paths, walked in byte order.
using TextureMap = std::map<std::string, TextureDescriptorPtr>;

class ITextureInformationManager
{
public:
    virtual ~ITextureInformationManager() = default;
    // Adds the names of "usedtextures.dump" when the file system has it, else
    // takes the "used" group of the resources map file.
    virtual void LoadUsedTextures(const std::string& resourcesFile) = 0;
    // The used-textures list to the writer (none when it is empty), then the
    // texture report.
    virtual void WriteUsedTextures(const std::shared_ptr<IStreamWriter>& writer) = 0;
    virtual uint32_t AddListener(IResourceInformationListener* listener) = 0;
    virtual void RemoveListener(IResourceInformationListener* listener) = 0;
    virtual void ClearListeners() = 0;
    // One "Missing texture" line per missing file of the last scan.
    virtual std::vector<std::string>& GetMessages() = 0;
    // Appends the used records in key order.
    virtual void CollectUsedTextures(std::vector<TextureDescriptorPtr>& textures) = 0;
    virtual void Clear() = 0;
    // 0 used, 1 unused, 2 missing or unknown; only A to Z fold in the path.
    virtual int32_t GetTextureState(const std::string& path) = 0;
    // From the missing, used and unused sets; empty when none holds the path.
    virtual TextureDescriptorPtr FindTexture(const std::string& path) = 0;
    // Scans the data folders and the project's maps; true when nothing is missing.
    virtual bool GatherTextureInformation(const std::shared_ptr<IHierarchy>& project) = 0;
    // The resources map of the file when it holds exactly one resources root, else empty.
    virtual std::shared_ptr<IHierarchy> LoadResourcesHierarchy(const std::string& fileName) = 0;
    // A new resources map for the project, saved under the file name in the
    // data folder that holds the start-up project.
    virtual std::shared_ptr<IHierarchy> CreateResourcesHierarchy(const std::string& fileName,
                                                                 const std::shared_ptr<IHierarchy>& project) = 0;
    // Brings the given map in step with the project; nothing is saved.
    virtual std::shared_ptr<IHierarchy> SynchronizeResourcesHierarchy(const std::shared_ptr<IHierarchy>& resources,
                                                                      const std::shared_ptr<IHierarchy>& project) = 0;
};

class CTextureInformationManager : public ITextureInformationManager
{
public:
    // The living instance, or a new empty one when none lives.
    static std::shared_ptr<CTextureInformationManager> GetInstance();

    void LoadUsedTextures(const std::string& resourcesFile) override;
    void WriteUsedTextures(const std::shared_ptr<IStreamWriter>& writer) override;
    uint32_t AddListener(IResourceInformationListener* listener) override;
    void RemoveListener(IResourceInformationListener* listener) override;
    void ClearListeners() override;
    std::vector<std::string>& GetMessages() override;
    void CollectUsedTextures(std::vector<TextureDescriptorPtr>& textures) override;
    void Clear() override;
    int32_t GetTextureState(const std::string& path) override;
    TextureDescriptorPtr FindTexture(const std::string& path) override;
    bool GatherTextureInformation(const std::shared_ptr<IHierarchy>& project) override;
    std::shared_ptr<IHierarchy> LoadResourcesHierarchy(const std::string& fileName) override;
    std::shared_ptr<IHierarchy> CreateResourcesHierarchy(const std::string& fileName,
                                                         const std::shared_ptr<IHierarchy>& project) override;
    std::shared_ptr<IHierarchy> SynchronizeResourcesHierarchy(const std::shared_ptr<IHierarchy>& resources,
                                                              const std::shared_ptr<IHierarchy>& project) override;

    // The data folders' texture and movie files.
    virtual void GatherFromFileSystem();
    // The files the maps of the kept project's nodes and the project itself name.
    virtual void GatherFromHierarchies();

    // Brings the root's "textures" tree in step with the sets: entries move
    // to the group of their state, entries of vanished files go, new files
    // get entries, and every found entry's atlas settings go to its record.
    void SynchronizeTextureResources(const std::shared_ptr<CHierarchyObject>& root);

    const TextureMap& GetAllTextures() const { return m_All; }
    const TextureMap& GetUsedTextures() const { return m_Used; }
    const TextureMap& GetUnusedTextures() const { return m_Unused; }
    const TextureMap& GetMissingTextures() const { return m_Missing; }
    CTextureInformationProgress& GetProgress() { return m_Progress; }

private:
    // Loads the node's map and scans it under the owner key.
    void ScanProjectNode(const std::shared_ptr<CHierarchyObject>& node, const std::string& key);
    void ScanHierarchyObjects(IHierarchy& hierarchy, const std::string& key);
    // One file value of an object's field; expands image descriptions,
    // effects, movies and lip-sync characters into their files.
    void RecordFileReference(std::string key, const std::shared_ptr<CHierarchyObject>& object,
                             const std::string& value, bool hitmap, bool textureField);
    // The record of an accepted path under its lower-cased key, owned by the
    // key; empty for a name that is no texture or movie file.
    TextureDescriptorPtr RecordTexture(const std::string& path, const std::string& key);
    // A file found through a resource: recorded, scaled by its scene, used by the object.
    void RecordResolvedFile(const std::string& path, const std::string& key,
                            const std::shared_ptr<CHierarchyObject>& object);
    static void ApplySceneDownscale(const TextureDescriptorPtr& record, const std::shared_ptr<CHierarchyObject>& object);
    bool IsProcessed(const std::shared_ptr<CHierarchyObject>& node) const;
    void Classify();
    void BuildMessages();
    bool LoadUsedTexturesDump();
    void LoadUsedTexturesFromTree(const std::string& resourcesFile);

    // Gathers the project and synchronises the map's resources root, made when absent.
    void UpdateResourcesHierarchy(const std::shared_ptr<IHierarchy>& resources, const std::shared_ptr<IHierarchy>& project);
    void CreateTextureResources(const std::shared_ptr<CHierarchyObject>& root);
    void SynchronizeExistingTextureResources(const std::shared_ptr<CHierarchyObject>& textures);
    // An entry's group: 0 used, 1 unused, 2 missing or any other name.
    static int32_t GetResourceGroupState(const std::shared_ptr<CHierarchyObject>& entry);
    static void MoveTextureResource(const std::shared_ptr<CHierarchyObject>& textures, int32_t state,
                                    const std::shared_ptr<CHierarchyObject>& entry);
    // Renames the parent's child of that name, if any, to name_1, name_2, ...
    static void MakeNameFree(const std::shared_ptr<CHierarchyObject>& parent, const std::string& name);

    CTextureInformationProgress m_Progress;
    TextureMap m_All;
    TextureMap m_Used;
    TextureMap m_Unused;
    TextureMap m_Missing;
    std::shared_ptr<IHierarchy> m_Project;
    std::vector<std::shared_ptr<CHierarchyObject>> m_ProcessedNodes;
    std::vector<std::string> m_Messages;
};

} // namespace Kelvo
