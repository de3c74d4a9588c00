// One resource of a project as the build tools see it: its key, whether the
// project uses it, where its file lies, which game contents and objects use
// it, and its node in the resource information tree. Each kind of resource
// adds its own data and says how a use is recorded, which node settings it
// copies, what it depends on or stands for, how it checks itself and what it
// hands to a build. Build-time data: nothing in the running game reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class IHierarchy;
class IProperty;
class IResourceBuildContext;

// Names by ResourceUsageName.
enum EResourceState : int32_t
{
    RESOURCE_STATE_USED = 0,
    RESOURCE_STATE_UNUSED = 1,
    RESOURCE_STATE_MISSING = 2,
};

enum EResourceKind : int32_t
{
    RESOURCE_KIND_TEXTURE = 0,
    RESOURCE_KIND_SOUND = 1,
    RESOURCE_KIND_VIDEO = 2,
    RESOURCE_KIND_TEXT = 3,
    RESOURCE_KIND_FONT = 4,
    RESOURCE_KIND_HITMAP = 5,
    RESOURCE_KIND_IMAGE_CONTAINER = 6,
    RESOURCE_KIND_LIPSYNC_CHARACTER = 7,
    RESOURCE_KIND_LIPSYNC_TEXT = 8,
    RESOURCE_KIND_EXTRAS = 9,
    RESOURCE_KIND_OTHER = 11,
};

using ProjectNodePtr = std::shared_ptr<CHierarchyObject>;

class CResourceInfo
{
public:
    CResourceInfo();
    virtual ~CResourceInfo();
    CResourceInfo(const CResourceInfo&) = delete;
    CResourceInfo& operator=(const CResourceInfo&) = delete;

    // True when the resource passed; false after adding a problem line.
    virtual bool Check(const std::shared_ptr<IResourceBuildContext>& context);
    // One use found by the scan of the project's maps: the project, the
    // project node whose map is scanned, that map, the object naming the
    // resource and its property; each may be empty.
    virtual void AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node,
                          const std::shared_ptr<IHierarchy>& map, const ProjectNodePtr& object,
                          const std::shared_ptr<IProperty>& property);
    // Binds the record to its tree node (weakly) and copies the node's settings.
    virtual void SetNode(const ProjectNodePtr& node);
    // Writes the record's settings into its tree node.
    virtual void WriteBack(const ProjectNodePtr& node);
    virtual std::string GetNodeClassName() const;
    virtual std::string GetGroupName() const;
    virtual std::string GetGroupClassName() const;
    // Appends the paths the resource depends on; true when it found any.
    virtual bool GetDependencies(std::vector<std::string>& paths);
    // The path the record stands for instead of its key; empty for none.
    virtual std::string GetRedirectPath();
    // A resource the project names but no file backs: "Missing " + group name.
    virtual void ReportMissing(const std::shared_ptr<IResourceBuildContext>& context);
    // Hands the resource's output file to the build of that folder and variant.
    virtual void Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                       const std::string& variant);

    int32_t GetKind() const { return m_Kind; }
    int32_t GetState() const { return m_State; }
    void SetState(int32_t state) { m_State = state; }
    const std::string& GetKey() const { return m_Key; }
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetLocation() const { return m_Location; }
    void SetLocation(const std::string& location) { m_Location = location; }
    bool IsInLanguageRoot() const { return m_InLanguageRoot; }
    void SetInLanguageRoot(bool inLanguageRoot) { m_InLanguageRoot = inLanguageRoot; }
    const std::vector<std::string>& GetContentNames() const { return m_ContentNames; }
    const std::vector<int32_t>& GetContentTypes() const { return m_ContentTypes; }
    const std::vector<std::string>& GetUsers() const { return m_Users; }
    ProjectNodePtr GetNode() const { return m_Node.lock(); }

protected:
    explicit CResourceInfo(int32_t kind);

    // Adds the file where the file system maps the key, when it maps it and
    // the key stays inside the output folder.
    void BuildLocatedFile(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                          const std::string& variant) const;
    // A key written below an output folder must stay below it: no ".."
    // component and no absolute path.
    static bool StaysInsideOutput(const std::string& key);

private:
    int32_t m_Kind;
    int32_t m_State = RESOURCE_STATE_UNUSED;
    std::string m_Key;
    std::string m_Location;
    bool m_InLanguageRoot = false;
    std::vector<std::string> m_ContentNames;
    std::vector<int32_t> m_ContentTypes;
    std::vector<std::string> m_Users;
    std::weak_ptr<CHierarchyObject> m_Node;
};

// Appends the value unless the list holds it already.
template <typename T>
void AppendUnique(std::vector<T>& list, const T& value)
{
    for (const T& held : list)
        if (held == value)
            return;
    list.push_back(value);
}

} // namespace Kelvo
