// The build settings of the start-up project: the tree is read from the
// project's ".kelvobuilds" file, or made with its two definitions objects and
// saved at once when the file is missing. Builds are found by name; the
// default builds are made on first use.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CBuildSettings_Build;
class CBuildSettings_BuildDefinitions;
class CBuildSettings_ResSetDefinitions;
class IHierarchy;

class IBuildSystem
{
public:
    virtual ~IBuildSystem() = default;

    // Empty when no usable start-up project is configured.
    virtual std::shared_ptr<IHierarchy> GetBuildSettings() = 0;
    // Writes the tree in source form over its file; nothing without a tree.
    virtual void SaveBuildSettings() = 0;
    // The build of that name; a missing build whose name begins "default" is
    // made with a group and one "all" set of its own. The tree is not saved.
    virtual std::shared_ptr<CBuildSettings_Build> GetBuild(const std::string& name) = 0;
};

class CBuildSystem : public IBuildSystem
{
public:
    // Reads "STARTUP_PROJECT" of the engine core's configuration.
    CBuildSystem();
    ~CBuildSystem() override;
    CBuildSystem(const CBuildSystem&) = delete;
    CBuildSystem& operator=(const CBuildSystem&) = delete;

    std::shared_ptr<IHierarchy> GetBuildSettings() override;
    void SaveBuildSettings() override;
    std::shared_ptr<CBuildSettings_Build> GetBuild(const std::string& name) override;

    const std::string& GetFilePath() const { return m_FilePath; }

private:
    void CreateDefaultConfiguration(IHierarchy& hierarchy);
    std::shared_ptr<CBuildSettings_Build> CreateBuild(const std::string& name);

    std::shared_ptr<IHierarchy> m_Hierarchy;
    std::weak_ptr<CBuildSettings_ResSetDefinitions> m_ResourcesSetsDefinitions;
    std::weak_ptr<CBuildSettings_BuildDefinitions> m_BuildsDefinitions;
    std::string m_FilePath;
    // The data folder that holds the file, or the start-up project when the
    // file is new.
    std::string m_Folder;
};

} // namespace Kelvo
