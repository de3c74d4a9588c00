#include "resources/info/SoundResourceInfo.h"

#include "core/base/PathUtils.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "resources/info/ProjectNodes.h"

namespace Kelvo {

CSoundResourceInfo::CSoundResourceInfo() : CResourceInfo(RESOURCE_KIND_SOUND) {}

void CSoundResourceInfo::AddUsage(const ProjectNodePtr& project, const ProjectNodePtr& node,
                                  const std::shared_ptr<IHierarchy>& map, const ProjectNodePtr& object,
                                  const std::shared_ptr<IProperty>& property)
{
    CResourceInfo::AddUsage(project, node, map, object, property);
    // A text key's field names the script spoken for that text.
    if (property && property->HasFlags(FIELD_FLAG_STRING_14))
        m_SoundCategory = SOUND_CATEGORY_VOICE_OVER;
    else if (object && object->GetClassName() == "CProject_Song")
        m_SoundCategory = SOUND_CATEGORY_MUSIC;
    else
        m_SoundCategory = SOUND_CATEGORY_SOUND;
}

void CSoundResourceInfo::WriteBack(const ProjectNodePtr& node)
{
    if (IsKindOfClass(node.get(), "CProject_SoundResource"))
        WriteIntField(*node, "Sound category", m_SoundCategory);
}

std::string CSoundResourceInfo::GetNodeClassName() const
{
    return "CProject_SoundResource";
}

std::string CSoundResourceInfo::GetGroupName() const
{
    return "sounds";
}

bool CSoundResourceInfo::GetDependencies(std::vector<std::string>& paths)
{
    IMesk* core = GetMeskInstance();
    if (!core || GetFileExtension(GetKey()) != "snd")
        return false;
    return core->IsSoundScriptFile(GetKey(), paths);
}

} // namespace Kelvo
