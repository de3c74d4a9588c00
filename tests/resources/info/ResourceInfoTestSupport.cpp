#include "tests/resources/info/ResourceInfoTestSupport.h"

#include "core/base/PathUtils.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CResourceUser, 0)

bool CResourceUser::DeclareClass(CClassDeclaration<CResourceUser>& c)
{
    using C = CResourceUser;
    c.Field<&C::m_Texture>("Texture").EditAs(FIELD_FLAG_FILE_NAME).Flags(FIELD_FLAG_TEXTURE);
    c.Field<&C::m_Text>("Text").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_Plain>("Plain");
    c.Field<&C::m_Lipsync>("Lipsync");
    return true;
}

KELVO_STAND_IN_RECORD(CGameContentStandIn, "CProject_GameContent")
KELVO_STAND_IN_RECORD(CMapNodeStandIn, "CProject_Hierarchy")
KELVO_STAND_IN_RECORD(CLocationStandIn, "CProject_Location")
KELVO_STAND_IN_RECORD(CHudStandIn, "CProject_HUD")
KELVO_STAND_IN_RECORD(CInGameMenuStandIn, "CProject_InGameMenu")
KELVO_STAND_IN_RECORD(CCutSceneStandIn, "CProject_CutScene")
KELVO_STAND_IN_RECORD(CZoomStandIn, "CProject_Zoom")

bool CGameContentStandIn::DeclareClass(CClassDeclaration<CGameContentStandIn>& c)
{
    c.Field<&CGameContentStandIn::m_ContentType>("Content Type");
    return true;
}

bool CMapNodeStandIn::DeclareClass(CClassDeclaration<CMapNodeStandIn>& c)
{
    c.Field<&CMapNodeStandIn::m_Filename>("Filename").EditAs(FIELD_FLAG_FILE_NAME);
    c.Field<&CMapNodeStandIn::m_NoResGroup>("No Res Group");
    return true;
}

bool CLocationStandIn::DeclareClass(CClassDeclaration<CLocationStandIn>&)
{
    return true;
}

bool CHudStandIn::DeclareClass(CClassDeclaration<CHudStandIn>&)
{
    return true;
}

bool CInGameMenuStandIn::DeclareClass(CClassDeclaration<CInGameMenuStandIn>&)
{
    return true;
}

bool CCutSceneStandIn::DeclareClass(CClassDeclaration<CCutSceneStandIn>&)
{
    return true;
}

bool CZoomStandIn::DeclareClass(CClassDeclaration<CZoomStandIn>& c)
{
    c.Field<&CZoomStandIn::m_UseOwnResGroup>("Use Own Res Group");
    return true;
}

void EnsureStandIns()
{
    const std::pair<const char*, const std::shared_ptr<CClassTypeInfo>& (*)()> standIns[] = {
        {"CProject_GameContent", &CGameContentStandIn::GetStaticTypeInfo},
        {"CProject_Hierarchy", &CMapNodeStandIn::GetStaticTypeInfo},
        {"CProject_Location", &CLocationStandIn::GetStaticTypeInfo},
        {"CProject_HUD", &CHudStandIn::GetStaticTypeInfo},
        {"CProject_InGameMenu", &CInGameMenuStandIn::GetStaticTypeInfo},
        {"CProject_CutScene", &CCutSceneStandIn::GetStaticTypeInfo},
        {"CProject_Zoom", &CZoomStandIn::GetStaticTypeInfo},
    };
    for (const auto& [name, record] : standIns)
        if (!FindClassByName(name))
            record();
    CollectTypes();
}

bool CRecordingLipsyncFiles::CollectLipsyncCharacterBitmaps(const std::string& path, std::vector<std::string>& names)
{
    auto found = m_Characters.find(path);
    if (found == m_Characters.end())
        return false;
    names = found->second;
    return true;
}

bool CRecordingLipsyncFiles::Convert(const std::string& path, const std::string& outputFolder, std::string& outPath,
                                     uint32_t flags, const char* extension)
{
    m_Calls.push_back({path, outputFolder, flags});
    if (m_Failing.count(path))
        return false;
    outPath = outputFolder + "/" + RemoveExtension(path) + extension;
    return true;
}

void ResourceInfoTest::SetUp()
{
    CollectTypes();
    EnsureStandIns();
    m_SavedFileSystem = MeskServices().m_FileSystem;
    m_SavedSounds = MeskServices().m_SoundManager;
    MeskServices().m_FileSystem = m_Files;
    MeskServices().m_SoundManager = m_Sounds;
    LipsyncFiles() = m_Lipsync;
    SetMeskInstance(&m_Core);

    m_ProjectMap = CHierarchy::Create(true);
    m_Project = m_ProjectMap->CreateObject("Game", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    m_SceneMap = CHierarchy::Create(true);
    m_SceneRoot = m_SceneMap->CreateObject("Map", CHierarchyRoot::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(m_Project && m_SceneRoot);
}

void ResourceInfoTest::TearDown()
{
    m_ProjectMap->Clear();
    m_SceneMap->Clear();
    SetMeskInstance(nullptr);
    LipsyncFiles() = nullptr;
    MeskServices().m_FileSystem = m_SavedFileSystem;
    MeskServices().m_SoundManager = m_SavedSounds;
}

std::shared_ptr<CHierarchyObject> ResourceInfoTest::Node(const std::string& className, const std::string& name,
                                                         const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<CHierarchyObject> node = m_ProjectMap->CreateObjectEx(name, className, parent ? parent : m_Project);
    EXPECT_TRUE(node) << className << " " << name;
    return node;
}

std::shared_ptr<CHierarchyObject> ResourceInfoTest::MapNode(const std::string& className, const std::string& name,
                                                            const std::string& file,
                                                            const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<CHierarchyObject> node = Node(className, name, parent);
    if (node)
        Property(*node, "Filename")->SetString(file);
    return node;
}

std::shared_ptr<CHierarchyObject> ResourceInfoTest::Content(const std::string& name, int32_t type)
{
    std::shared_ptr<CHierarchyObject> content = Node("CProject_GameContent", name);
    Property(*content, "Content Type")->SetInt(type);
    return content;
}

std::shared_ptr<CResourceUser> ResourceInfoTest::User(const std::string& name, int32_t sceneType)
{
    std::shared_ptr<CHierarchyObject> parent = m_SceneRoot;
    if (sceneType >= 0) {
        parent = m_SceneMap->CreateObjectEx(name + "Scene", "CBaseScene2D", m_SceneRoot);
        EXPECT_TRUE(parent);
        std::shared_ptr<IProperty> type = parent->FindProperty("Scene Type", "Atlas");
        EXPECT_TRUE(type);
        type->SetInt(sceneType);
    }
    auto user = std::dynamic_pointer_cast<CResourceUser>(
        m_SceneMap->CreateObject(name, CResourceUser::GetStaticTypeInfo(), parent));
    EXPECT_TRUE(user) << name;
    return user;
}

std::shared_ptr<IProperty> ResourceInfoTest::Property(CHierarchyObject& object, const std::string& name)
{
    std::shared_ptr<IProperty> property = object.FindProperty(name, "");
    EXPECT_TRUE(property) << object.GetName() << " has no " << name;
    return property;
}

} // namespace Kelvo::Test
