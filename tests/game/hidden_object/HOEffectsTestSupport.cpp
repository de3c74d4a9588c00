#include "tests/game/hidden_object/HOEffectsTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HOFrog.h"

#include <algorithm>

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CHOTestScene2D, 0)

bool CHOTestScene2D::DeclareClass(CClassDeclaration<CHOTestScene2D>&)
{
    return true;
}

void HOEffectsTest::SetUp()
{
    HOTest::SetUp();
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_LocaleSystem = m_Dictionary;
    m_Scene2D = Make<CHOTestScene2D>("Scene2D", "CHOTestScene2D");
}

void HOEffectsTest::PrepareScene(const std::vector<std::string>& names, bool frog)
{
    m_List = Make<CHOInventory>("List", "CHOInventory");
    ASSERT_TRUE(m_List);
    SetField(m_List, "Frog Inventory", frog ? "1" : "0");
    m_List->PreloadResources(false);
    m_List->OnLoad();
    m_Lists.push_back(m_List);
    m_Area = Make<CWidget>("Area", "CWidget", m_List);
    m_Area->SetWidth(700.0f);
    m_Area->SetHeight(300.0f);
    Refer(m_List, "Labels area", m_Area);
    m_SceneRoot = Make<CWidget>("SceneRoot", "CWidget", m_Scene2D);
    std::vector<std::string> distinct;
    for (const std::string& name : names)
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end())
            distinct.push_back(name);
    m_Scene = MakeScene("Scene", static_cast<int32_t>(distinct.size()), m_SceneRoot);
    SetField(m_Scene, "FROG Instance", frog ? "1" : "0");
    Refer(m_Scene, "HO Scene Root", m_SceneRoot);
    for (size_t i = 0; i < names.size(); ++i)
        m_Items.push_back(
            MakeItem(names[i] + std::to_string(i), names[i], m_Scene, {150.0f * static_cast<float>(i), 400.0f}));
}

void HOEffectsTest::StartScene()
{
    m_Scene->OnLoad();
    m_Map->Activate();
    m_Scene->StartHoGame();
    HOJournal().clear();
}

std::vector<std::shared_ptr<CLabel>> HOEffectsTest::Labels()
{
    std::vector<std::shared_ptr<CLabel>> labels;
    m_Area->CollectDescendants(labels);
    return labels;
}

std::vector<std::shared_ptr<CScenario>> HOEffectsTest::ScenariosUnder(const std::string& parent)
{
    std::vector<std::shared_ptr<CScenario>> scenarios;
    if (std::shared_ptr<CHierarchyObject> holder = m_List->FindChild(parent))
        holder->CollectDescendants(scenarios);
    return scenarios;
}

void HOEffectsTest::Find(const std::shared_ptr<CHOItemBase>& item)
{
    item->PickItem();
    ASSERT_TRUE(item->IsInInventory()) << item->GetName();
}

} // namespace Kelvo::test
