#include "resources/build/BuildSettingsBuild.h"

#include "core/base/TextConversions.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/engine/NameTables.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "resources/build/SoundSettings.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBuildSettings_Parameters, 0)
KELVO_REGISTER_CLASS(CBuildSettings_Build, 0)

bool CBuildSettings_Parameters::DeclareClass(CClassDeclaration<CBuildSettings_Parameters>& c)
{
    using C = CBuildSettings_Parameters;
    c.DefaultCategory("Parameters");
    DeclarePlainField(c.Field<&C::m_CE>("CE"), "Include CE maps and resources. Command line param: -CE 1");
    DeclarePlainField(c.Field<&C::m_FinalQuality>("Final quality"),
                      "Use best quality for compressed resources. If disabled preparing packages will be faster. "
                      "Command line param: -FINAL_QUALITY 1 (-FINAL_PACKAGE 1)");
    DeclarePlainField(c.Field<&C::m_Languages>("Languages"),
                      "Languages prepared in this build. Set 'all' to prepare all avaliable languages");
    DeclarePlainField(c.Field<&C::m_Publisher>("Publisher"), "");
    DeclarePlainField(c.Field<&C::m_PackagesSavePath>("Packages save path"),
                      "Location where prapared packages should be stored");
    DeclarePlainField(c.Field<&C::m_EnableBuildCache>("Enable build cache"), "");
    c.DefaultCategory("");
    return true;
}

bool CBuildSettings_Build::DeclareClass(CClassDeclaration<CBuildSettings_Build>& c)
{
    using C = CBuildSettings_Build;
    DeclareValueListField(c.Field<&C::m_Platform>("Platform"), "Platform on which build will be launched");
    DeclareValueListField(c.Field<&C::m_MultivalueGroups>("Multivalue Groups"),
                          "Multivalue properties groups used, in order of priority");
    DeclarePlainField(c.Field<&C::m_ResourcesSetsGroup>("Resources Sets Group"),
                      "Reference to resources sets group object. That object must have same target platform as this "
                      "build");
    return true;
}

void CBuildSettings_Build::SetResourcesSetsGroup(const std::shared_ptr<CBuildSettings_ResSetGroup>& group)
{
    m_ResourcesSetsGroup = reference_ptr<CBuildSettings_ResSetGroup>(group);
}

std::shared_ptr<CBuildSettings_ResSetGroup> CBuildSettings_Build::GetResourcesSetsGroup() const
{
    return m_ResourcesSetsGroup.Get();
}

int CBuildSettings_Build::GetResourcesSetCount() const
{
    std::shared_ptr<CBuildSettings_ResSetGroup> group = GetResourcesSetsGroup();
    if (!group)
        return 0;
    CHierarchyObjectCollection sets;
    group->CollectObjectsOfType(sets, CBuildSettings_ResourcesSet::GetStaticTypeInfo());
    return sets.GetCount();
}

std::shared_ptr<CBuildSettings_ResourcesSet> CBuildSettings_Build::GetResourcesSetAt(int index) const
{
    std::shared_ptr<CBuildSettings_ResSetGroup> group = GetResourcesSetsGroup();
    if (!group || index < 0 || index >= group->GetChildCount())
        return nullptr;
    return std::dynamic_pointer_cast<CBuildSettings_ResourcesSet>(group->GetChild(index));
}

std::shared_ptr<CBuildSettings_ResourcesSet> CBuildSettings_Build::GetResourcesSet(const std::string& name) const
{
    std::shared_ptr<CBuildSettings_ResSetGroup> group = GetResourcesSetsGroup();
    if (!group)
        return nullptr;
    if (auto set = std::dynamic_pointer_cast<CBuildSettings_ResourcesSet>(group->FindChild(name)))
        return set;
    if (name != "default")
        return nullptr;
    auto set = std::dynamic_pointer_cast<CBuildSettings_ResourcesSet>(
        group->CreateChild("CBuildSettings_ResourcesSet", "default"));
    if (set)
        set->ApplyDefaults();
    return set;
}

void CBuildSettings_Build::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBuildSettings_Parameters::OnPropertyChanged(field);
    if (!IsField<&CBuildSettings_Build::m_ResourcesSetsGroup>(field))
        return;
    std::shared_ptr<CBuildSettings_ResSetGroup> group = GetResourcesSetsGroup();
    if (!group || group->GetTargetPlatform() == m_Platform)
        return;
    IEditorModeListner* editor = GetEditorModeListener();
    if (!editor)
        return;
    editor->OnEditorMessage(1, "Wrong Resources Sets Group",
                            FormatString("Resources Sets Group added to build defines different platform (%s) than "
                                         "build (%s)",
                                         PlatformName(group->GetTargetPlatform()), PlatformName(m_Platform)));
}

} // namespace Kelvo
