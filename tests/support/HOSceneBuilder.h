// A hidden-object scene built in code inside a test's map, for the boards
// that hidden-object scenes launch: the item list, the scene requiring its
// items, the items, and the scene's link to the board's target. The map
// needs a project and the services the test sets; the scene runs with the
// real list, scene and item classes.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CHOSceneBuilder
{
public:
    explicit CHOSceneBuilder(std::shared_ptr<CHierarchy> map) : m_Map(std::move(map)) {}

    // The hidden-object classes and their hooks; once per program is enough.
    static void InstallClasses();

    // The list, the scene requiring one item per name, the 100 x 100 items
    // (each at x = 200 times its index), and the scene's board target: the
    // object whose subtree holds the board.
    bool Build(const std::vector<std::string>& itemNames, const std::shared_ptr<CHierarchyObject>& boardTarget);
    // The list takes the scene: its items count as left to find.
    void StartScene();
    // The scene switches to its board, which starts.
    void ShowBoard();
    // The list takes the item as found.
    void Find(const std::shared_ptr<CHOItem>& item);

    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CHOInstance> m_Scene;
    std::vector<std::shared_ptr<CHOItem>> m_Items;

private:
    template <class T>
    std::shared_ptr<T> Create(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent);
    static bool SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                        const std::string& value);

    std::shared_ptr<CHierarchy> m_Map;
};

} // namespace Kelvo::Test
