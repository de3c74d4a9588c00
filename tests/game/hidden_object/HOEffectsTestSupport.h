// A running hidden-object scene for the effects tests: the label doubles'
// renderer (every character 10 pixels wide, lines 20 high), a dictionary, a
// list whose labels area is 700 x 300, a 2D scene holding the scene's items
// and scenarios of one position track to play as effects.
#pragma once

#include "core/hierarchy/UpperClassHooks.h"
#include "game/hidden_object/HOEffects.h"
#include "scenario/Scenario.h"
#include "tests/support/HOTestSupport.h"
#include "tests/support/TableLocale.h"
#include "tests/widgets/LabelTestSupport.h"
#include "widgets/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CHOTestScene2D : public CWidget, public IScene2DHook
{
    KELVO_DECLARE_CLASS(CHOTestScene2D, CWidget)

public:
    std::shared_ptr<IGfxScene2D> GetGfxScene() override { return {}; }
};

class HOEffectsTest : public HOTest
{
protected:
    void SetUp() override;

    // A list of the kind and a scene requiring one item of each name, with
    // one 100 x 100 item per name given, in a row 150 apart; not started.
    void PrepareScene(const std::vector<std::string>& names, bool frog = false);
    // Loads and starts the scene: the list becomes active.
    void StartScene();
    void StartScene(const std::vector<std::string>& names)
    {
        PrepareScene(names);
        StartScene();
    }
    // The labels below the labels area, in the tree's order.
    std::vector<std::shared_ptr<CLabel>> Labels();
    // The effect copies kept under the list's child of that name.
    std::vector<std::shared_ptr<CScenario>> ScenariosUnder(const std::string& parent);
    // Found and arrived at once (the list has no found-item scenario yet).
    void Find(const std::shared_ptr<CHOItemBase>& item);
    std::shared_ptr<CHOEffects> Effects() { return m_List->GetEffects(); }

    std::shared_ptr<CLabelRenderer> m_Renderer = std::make_shared<CLabelRenderer>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<CHOInventory> m_List;
    std::shared_ptr<CWidget> m_Area;
    std::shared_ptr<CWidget> m_SceneRoot;
    std::shared_ptr<CHOTestScene2D> m_Scene2D;
    std::shared_ptr<CHOInstance> m_Scene;
    std::vector<std::shared_ptr<CHOItemBase>> m_Items;
};

} // namespace Kelvo::test
