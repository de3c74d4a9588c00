#include "resources/info/LipsyncResourceInfo.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Property.h"
#include "resources/info/LipsyncFiles.h"
#include "resources/info/ProjectNodes.h"
#include "resources/info/ResourceBuildContext.h"

namespace Kelvo {

namespace {

// Written outside the data folders, never into them.
constexpr uint32_t kOutputFlags = OPEN_WRITE_OUTSIDE_DATA | OPEN_WRITE_NOT_DATA;
constexpr const char* kLipsyncErrors = "Lipsync resources errors";

} // namespace

void CLipsyncResourceInfo::Convert(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                   const std::string& variant, Converter converter, const std::string& failure) const
{
    if (!context)
        return;
    std::string outputFolder = context->GetOutputFolder() + folder;
    if (!variant.empty())
        outputFolder += "_" + variant;
    const std::shared_ptr<ILipsyncFiles> files = LipsyncFiles();
    std::string written;
    if (StaysInsideOutput(GetKey()) && files && ((*files).*converter)(GetKey(), outputFolder, written, kOutputFlags))
        context->AddFile(folder, variant, written);
    else
        context->ReportProblem(kLipsyncErrors, failure, 0);
}

CLipTextResourceInfo::CLipTextResourceInfo() : CLipsyncResourceInfo(RESOURCE_KIND_LIPSYNC_TEXT) {}

void CLipTextResourceInfo::AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node,
                                    const std::shared_ptr<IHierarchy>& map, const ProjectNodePtr& object,
                                    const std::shared_ptr<IProperty>& property)
{
    CResourceInfo::AddUsage(project, node, map, object, property);
    const std::shared_ptr<IProperty> widgetField = object ? object->FindProperty("Lipsync", "") : nullptr;
    IMesk* core = GetMeskInstance();
    if (!widgetField || !core)
        return;
    MESK_GUID id;
    widgetField->GetId(id);
    const std::shared_ptr<CRttiClass> widget = core->FindObjectByGuid(id);
    if (!IsKindOfClass(widget.get(), "CLipsync"))
        return;
    if (const std::optional<std::string> characterFile = ReadTextField(*widget, "Character File"))
        m_CharacterFile = *characterFile;
}

std::string CLipTextResourceInfo::GetGroupName() const
{
    return "lipsync texts";
}

void CLipTextResourceInfo::Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                 const std::string& variant)
{
    if (context && m_CharacterFile.empty())
        context->ReportProblem(kLipsyncErrors, "Character definition not found for " + GetKey(), 0);
    Convert(context, folder, variant, &ILipsyncFiles::ConvertLipsyncText,
            "Fail to save lipsync animation " + GetKey() + " to binary format");
}

CLipCharacterResourceInfo::CLipCharacterResourceInfo() : CLipsyncResourceInfo(RESOURCE_KIND_LIPSYNC_CHARACTER) {}

std::string CLipCharacterResourceInfo::GetGroupName() const
{
    return "lipsync characters";
}

bool CLipCharacterResourceInfo::GetDependencies(std::vector<std::string>& paths)
{
    const std::shared_ptr<ILipsyncFiles> files = LipsyncFiles();
    std::vector<std::string> images = paths;
    if (!files || !files->CollectLipsyncCharacterBitmaps(GetKey(), images))
        return false;
    paths = std::move(images);
    return true;
}

void CLipCharacterResourceInfo::Build(const std::shared_ptr<IResourceBuildContext>& context, const std::string& folder,
                                      const std::string& variant)
{
    Convert(context, folder, variant, &ILipsyncFiles::ConvertLipsyncCharacter,
            "Failed to save lisync character definition " + GetKey() + " to binary format");
}

} // namespace Kelvo
