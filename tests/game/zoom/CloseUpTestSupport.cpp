#include "tests/game/zoom/CloseUpTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/GameObjectServices.h"
#include "game/zoom/CloseUpsInstall.h"
#include "scenario/SceneGameHooks.h"

namespace Kelvo::test {

std::vector<std::string>& CloseUpJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

KELVO_REGISTER_CLASS(CCloseUpNote, 0)

bool CCloseUpNote::DeclareClass(CClassDeclaration<CCloseUpNote>& c)
{
    c.Function("Hear", &CCloseUpNote::Hear);
    return true;
}

bool CCloseUpNote::Fire()
{
    CloseUpJournal().push_back(GetName());
    return true;
}

void CCloseUpNote::Hear()
{
    CloseUpJournal().push_back(GetName());
}

bool CCloseUpCursor::SetCursor(int32_t priority, const std::string& name)
{
    CloseUpJournal().push_back("cursor " + std::to_string(priority) + " " + (name.empty() ? "clear" : name));
    return true;
}

bool CCloseUpCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    CloseUpJournal().push_back("cursor " + std::to_string(priority) + " " + std::to_string(cursorId));
    return true;
}

void CloseUpTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    // The open close-up is asked for through the game objects' slot.
    InstallCloseUps();
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_Cursor = m_Cursor;
    SetMeskInstance(&m_Core);
    SetPlayerInventory(m_Inventory);
    CloseUpJournal().clear();

    m_Scene = Make<CZoomScene>("Scene", "CZoomScene");
    ASSERT_TRUE(m_Scene);
    m_Scene->SetWidth(1000.0f);
    m_Scene->SetHeight(500.0f);
    struct SLayer
    {
        const char* layer;
        const char* node;
        const char* field;
        std::shared_ptr<CWidget>* layerOut;
        std::shared_ptr<CWidget>* nodeOut;
    } layers[] = {
        {"ZoomLayer", "Contents", "Content Node", &m_ZoomLayer, &m_ContentNode},
        {"PrevLayer", "Previous", "Prev Content Node", &m_PrevLayer, &m_PrevNode},
        {"NextLayer", "Next", "Show Next Node", &m_NextLayer, &m_NextNode},
        {"MiniLayer", "Minis", "MiniZoom Node", &m_MiniLayer, &m_MiniNode},
        {"PopUpLayer", "PopUps", "PopUp Node", &m_PopUpLayer, &m_PopUpNode},
    };
    for (const SLayer& entry : layers) {
        *entry.layerOut = Make<CWidget>(entry.layer, "CWidget", m_Scene);
        *entry.nodeOut = Make<CWidget>(entry.node, "CWidget", *entry.layerOut);
        ASSERT_TRUE(*entry.layerOut && *entry.nodeOut);
        (*entry.layerOut)->SetVisible(false);
        Aim(m_Scene, entry.field, *entry.nodeOut);
    }
    m_Particles = Make<CWidget>("Particles", "CWidget", m_Scene);
    Aim(m_Scene, "PopUp Particle Node", m_Particles);
    m_Scene->SetVisible(false);
    for (const char* event :
         {"OnShowNext", "OnShowPrev", "OnShowFirst", "OnHideLast", "OnShowPopUp", "OnHidePopUp", "OnShowNextPopUp",
          "OnHideNextPopUp", "OnShowPopUpOverMiniZoom", "OnHidePopUpOverMiniZoom", "OnShowPopUpOnlyOverMiniZoom",
          "OnHidePopUpOnlyOverMiniZoom", "OnShowMiniZoom", "OnHideMiniZoom", "OnShowMiniZoomOver",
          "OnHideMiniZoomOver", "OnShow", "OnHide"}) {
        auto ear = Make<CCloseUpNote>(event, "CCloseUpNote");
        ASSERT_TRUE(ear);
        ASSERT_TRUE(m_Scene->ConnectTrigger(event, ear, "Hear")) << event;
    }
    m_Location = Make<CWidget>("Location", "CWidget");
    ASSERT_TRUE(m_Location);
    m_Scene->OnLoad();
}

void CloseUpTest::TearDown()
{
    m_Map->Clear();
    SceneGameHook<ISceneCloseUps>().reset();
    SetOpenZoomSource({});
    SetPlayerInventory(nullptr);
    SetMeskInstance(nullptr);
    MeskServices().m_Renderer.reset();
    MeskServices().m_Cursor.reset();
}

std::shared_ptr<IProperty> CloseUpTest::Property(const std::shared_ptr<CHierarchyObject>& object,
                                                 const std::string& name, const std::string& group)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, group) : nullptr;
    EXPECT_TRUE(property) << name;
    return property;
}

void CloseUpTest::Aim(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                      const std::shared_ptr<CHierarchyObject>& target, const std::string& group)
{
    if (std::shared_ptr<IProperty> property = Property(object, field, group))
        property->SetId(target->GetGUID());
}

void CloseUpTest::AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                            const std::string& name)
{
    auto container = object->FindChild(list);
    if (!container)
        container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
    ASSERT_TRUE(m_Map->CreateObject(name, CCloseUpNote::GetStaticTypeInfo(), container));
}

std::shared_ptr<CZoomContent> CloseUpTest::MakeContent(const std::string& name, const std::string& className)
{
    auto content = Make<CZoomContent>(name, className, m_Location);
    EXPECT_TRUE(content) << name;
    if (!content)
        return content;
    content->SetWidth(400.0f);
    content->SetHeight(300.0f);
    content->SetVisible(false);
    content->AttachToZoomNode(m_Scene);
    return content;
}

std::shared_ptr<CZoomSwitcher> CloseUpTest::MakeSwitcher(const std::string& name, const std::string& className,
                                                         const std::shared_ptr<CZoomContent>& content,
                                                         const std::shared_ptr<CHierarchyObject>& parent)
{
    auto switcher = Make<CZoomSwitcher>(name, className, parent ? parent : m_Location);
    EXPECT_TRUE(switcher) << name;
    if (!switcher)
        return switcher;
    switcher->SetPosition({100.0f, 200.0f});
    switcher->SetWidth(100.0f);
    switcher->SetHeight(50.0f);
    if (content)
        Aim(switcher, "Target", content);
    return switcher;
}

std::string CloseUpTest::TakeJournal()
{
    std::string text;
    for (const std::string& entry : CloseUpJournal())
        text += (text.empty() ? "" : " ") + entry;
    CloseUpJournal().clear();
    return text;
}

vec2 CloseUpTest::Vec2Of(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                         const std::string& group)
{
    vec2 value;
    if (std::shared_ptr<IProperty> property = Property(object, name, group))
        property->GetVec2(value);
    return value;
}

} // namespace Kelvo::test
