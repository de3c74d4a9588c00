#include "tests/support/HOSceneBuilder.h"

#include "core/reflection/Property.h"
#include "game/hidden_object/HiddenObjectsInstall.h"

namespace Kelvo::Test {

void CHOSceneBuilder::InstallClasses()
{
    InstallHiddenObjects();
}

template <class T>
std::shared_ptr<T> CHOSceneBuilder::Create(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
{
    return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
}

bool CHOSceneBuilder::SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                              const std::string& value)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(field, "") : nullptr;
    return property && property->SetText(value);
}

bool CHOSceneBuilder::Build(const std::vector<std::string>& itemNames,
                            const std::shared_ptr<CHierarchyObject>& boardTarget)
{
    m_List = Create<CHOInventory>("List", nullptr);
    m_Scene = Create<CHOInstance>("HOScene", nullptr);
    if (!m_List || !m_Scene || !boardTarget)
        return false;
    m_List->PreloadResources(false);
    m_List->OnLoad();
    if (!SetText(m_Scene, "HO Required Items count", std::to_string(itemNames.size())) ||
        !SetText(m_Scene, "Built in location", "1"))
        return false;
    m_Scene->PreloadResources(false);
    float x = 0.0f;
    for (const std::string& name : itemNames) {
        auto item = Create<CHOItem>(name, m_Scene);
        if (!item || !SetText(item, "HO Item name", name))
            return false;
        item->SetPosition({x, 0.0f});
        item->SetWidth(100.0f);
        item->SetHeight(100.0f);
        item->OnLoad();
        m_Items.push_back(item);
        x += 200.0f;
    }
    for (const char* link : {"Minigame hierarchy", "Minigame target node"}) {
        std::shared_ptr<IProperty> property = m_Scene->FindProperty(link, "");
        if (!property)
            return false;
        property->SetId(boardTarget->GetGUID());
    }
    m_Scene->OnLoad();
    return true;
}

void CHOSceneBuilder::StartScene()
{
    m_Scene->StartHoGame();
}

void CHOSceneBuilder::ShowBoard()
{
    m_Scene->ShowLinkedMinigame(true);
}

void CHOSceneBuilder::Find(const std::shared_ptr<CHOItem>& item)
{
    m_List->HandleItemFound(item);
}

} // namespace Kelvo::Test
