// The build tools' view of every resource a project has or needs: one record
// per resource key, each "used", "unused" or "missing", and the resource
// information tree, a map of settings nodes kept next to the start-up project
// in step with the records. A refresh scans the file system, then every map
// the project names. The engine core makes a new manager on each request and
// keeps none; everything runs on the caller's thread.
#pragma once

#include "core/base/TextConversions.h"
#include "resources/info/ResourceInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {

class IFileSystem;
class IResourceInformationListener;

// Resource keys compare with the letters A to Z as a to z.
struct SResourceKeyLess
{
    bool operator()(const std::string& a, const std::string& b) const { return StrICmp(a.c_str(), b.c_str()) < 0; }
};

using ResourceInfoMap = std::map<std::string, std::shared_ptr<CResourceInfo>, SResourceKeyLess>;

// Where a resource name was found; every item may be empty. The file
// system's scan uses the empty context.
struct SResourceUsage
{
    // The project object given to the refresh.
    ProjectNodePtr m_Project;
    // The project node ("CProject_Hierarchy") whose map is scanned.
    ProjectNodePtr m_Node;
    std::shared_ptr<IHierarchy> m_Map;
    // The object naming the resource, and the property holding the name.
    ProjectNodePtr m_Object;
    std::shared_ptr<IProperty> m_Property;

    bool IsEmpty() const { return !m_Project && !m_Node && !m_Map && !m_Object && !m_Property; }
};

class INewResourceInformationManager
{
public:
    virtual ~INewResourceInformationManager() = default;

    // A new tree from the tree file, or the default tree, written at once.
    virtual void Rebuild() = 0;
    // Rescans the file system and the project's maps and brings the records
    // and the tree up to date.
    virtual void Refresh(const std::shared_ptr<CHierarchyObject>& project) = 0;
    // Rebuilds first when there is no tree; empty when none can be made.
    virtual std::shared_ptr<IHierarchy> GetTree() = 0;
    virtual void Save() = 0;
    virtual std::shared_ptr<CResourceInfo> FindResourceInfo(const std::string& key) = 0;
    virtual const ResourceInfoMap& GetResourceInfos() = 0;
    // A listener is kept once, however often it is added.
    virtual void AddListener(IResourceInformationListener* listener) = 0;
    virtual void RemoveListener(IResourceInformationListener* listener) = 0;
    virtual void ClearListeners() = 0;
};

class CNewResourceInformationManager : public INewResourceInformationManager
{
public:
    CNewResourceInformationManager();
    ~CNewResourceInformationManager() override;
    CNewResourceInformationManager(const CNewResourceInformationManager&) = delete;
    CNewResourceInformationManager& operator=(const CNewResourceInformationManager&) = delete;

    void Rebuild() override;
    void Refresh(const std::shared_ptr<CHierarchyObject>& project) override;
    std::shared_ptr<IHierarchy> GetTree() override;
    void Save() override;
    std::shared_ptr<CResourceInfo> FindResourceInfo(const std::string& key) override;
    const ResourceInfoMap& GetResourceInfos() override { return m_Infos; }
    void AddListener(IResourceInformationListener* listener) override;
    void RemoveListener(IResourceInformationListener* listener) override;
    void ClearListeners() override;

    // Classification (NewResourceInformationClassify.cpp).
    // Every file of the file map that has no record yet, with the empty context.
    void GatherFromFileSystem();
    // Makes or finds the record of the path and records the use. An empty
    // path with an object and no property stands for the object itself: its
    // further resource names and its fonts.
    void ClassifyResource(const std::string& path, const SResourceUsage& usage);
    // The fonts the context's object draws its texts in.
    void GatherFonts(const SResourceUsage& usage);

    // The scan of the project's maps (NewResourceInformationGather.cpp).
    void GatherFromHierarchies(const std::shared_ptr<CHierarchyObject>& project);
    // Every object of the map and every resource-like property of each;
    // node is empty for the project's own map.
    void ScanHierarchy(const std::shared_ptr<CHierarchyObject>& project, const std::shared_ptr<CHierarchyObject>& node,
                       const std::shared_ptr<IHierarchy>& map);

private:
    struct SScanPass;

    // Binds the tree's nodes to the records of their names, drops childless
    // nodes without a record, then places every record.
    void SynchroniseTree();
    // The engine core's file system; empty without a core.
    static std::shared_ptr<IFileSystem> GetFiles();
    void SaveTree();
    void DropTree();
    void ReportProgress();
    void SendMessage(const std::string& text);
    // The new record for the path's kind; empty when no kind fits.
    std::shared_ptr<CResourceInfo> MakeRecord(const std::string& path, const SResourceUsage& usage) const;
    void ClassifyNew(const std::string& path, const SResourceUsage& usage);
    void RunPass(SScanPass& pass, int32_t contentType);

    ResourceInfoMap m_Infos;
    std::shared_ptr<IHierarchy> m_Tree;
    std::string m_TreePath;
    // The data folder the tree file is written into.
    std::string m_TreeFolder;
    std::vector<IResourceInformationListener*> m_Listeners;
    float m_Progress = 0.0f;
    float m_LastProgress = 0.0f;
    // The paths being classified: a redirect or a dependency leading back to
    // one of them stops there.
    std::set<std::string, SResourceKeyLess> m_Classifying;
};

} // namespace Kelvo
