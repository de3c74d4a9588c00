// Lip-sync texts and character definitions: a build converts them to their
// compact forms under the build's output folder.
#pragma once

#include "resources/info/ResourceInfo.h"

namespace Kelvo {

class ILipsyncFiles;

class CLipsyncResourceInfo : public CResourceInfo
{
protected:
    using CResourceInfo::CResourceInfo;

    using Converter = bool (ILipsyncFiles::*)(const std::string& path, const std::string& outputFolder,
                                              std::string& outPath, uint32_t flags);
    // Converts the key below the output folder of that folder and variant and
    // adds the written file; else adds the failure line.
    void Convert(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                 const std::string& variant, Converter converter, const std::string& failure) const;
};

// A lip-sync text; the character definition of the lip-sync widget that
// plays it is needed to convert it.
class CLipTextResourceInfo : public CLipsyncResourceInfo
{
public:
    CLipTextResourceInfo();

    // The object's "Lipsync" widget ("CLipsync") gives its "Character File";
    // the last use wins.
    void AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node, const std::shared_ptr<IHierarchy>& map,
                  const ProjectNodePtr& object, const std::shared_ptr<IProperty>& property) override;
    std::string GetGroupName() const override;
    // Without a character file the text is still converted, after a line.
    void Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
               const std::string& variant) override;

    const std::string& GetCharacterFile() const { return m_CharacterFile; }

private:
    std::string m_CharacterFile;
};

class CLipCharacterResourceInfo : public CLipsyncResourceInfo
{
public:
    CLipCharacterResourceInfo();

    std::string GetGroupName() const override;
    // Replaces the list with the definition's images; false, and the list
    // untouched, when the definition does not load.
    bool GetDependencies(std::vector<std::string>& paths) override;
    void Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
               const std::string& variant) override;
};

} // namespace Kelvo
