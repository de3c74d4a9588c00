// Doubles for the hierarchy switcher tests: the engine services it calls (a
// cursor, a sound manager, input with a widget input manager), the later
// subsystems it asks (inventory, comments, HUD), a project that names maps,
// and a fixture with a 2D scene holding a switcher.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/SwitcherProject.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/BaseScene2D.h"
#include "scenario/IFaderScenarioRegistry.h"
#include "scenario/IScene2DProject.h"
#include "sound/interface/ISoundManager.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/input/WidgetsInputManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// What the services were told, in order: "cursor 3 Door", "sound door.ogg" ...
std::vector<std::string>& SwitcherLog();

class CSwitcherCursor : public CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
    // The preset's picture: "<name>.png".
    std::string ResolvePresetName(const std::string& presetName) override { return presetName + ".png"; }
};

class CSwitcherSounds : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string&, std::vector<std::string>&) override { return true; }
    std::shared_ptr<ISoundInstance> PlaySound(const std::string& name) override;
};

class CTouchInput : public FakeInput
{
public:
    bool HasTouch() override { return m_Touch; }
    bool m_Touch = false;
};

// Notes who starts and stops listening: "listen Door for 0 gestures", "unlisten Door".
class CListeningInputManager : public CWidgetsInputManager
{
public:
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override;
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override;
};

// The inventory, the comments and the HUD.
class CSwitcherServices : public CPlayerInventoryStub,
                          public ICommentHider,
                          public ICursorContextDisplay,
                          public IHintTemplateSource
{
public:
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held; }

    void HideAllComments() override;

    void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override { return "HudFont"; }

    std::shared_ptr<CScenario> GetHintScenarioTemplate() override { return m_HintTemplate.lock(); }

    std::shared_ptr<CHierarchyObject> m_Held;
    std::weak_ptr<CScenario> m_HintTemplate;
};

// The project: the root of the project map, whose children name maps.
class CSwitcherProject : public CHierarchyObject,
                         public IHierarchyInstanceSource,
                         public ITapPreviewSetting,
                         public IFaderScenarioRegistry,
                         public IScene2DProject
{
    KELVO_DECLARE_CLASS(CSwitcherProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override;
    bool IsTapPreviewOn() override { return m_TapPreview; }
    void RegisterFaderScenario(const std::shared_ptr<CFaderScenario>&) override {}
    void UnregisterFaderScenario(const CFaderScenario&) override {}
    float GetFaderDuration(int direction, int type) override;
    const vec2& GetSceneSize() const override { return m_SceneSize; }
    vec2 GetNativeResolution() const override { return {1024.0f, 768.0f}; }
    float GetNativeWidth() const override { return 1024.0f; }
    bool IsWidescreenActive() const override { return false; }
    bool IsSceneDeformationOverridden() const override { return false; }
    bool IsSwitchingMap() const override { return false; }

    // By node name.
    std::map<std::string, std::weak_ptr<IHierarchy>> m_Maps;
    bool m_TapPreview = true;
    float m_FadeOutTime = 0.8f;
    vec2 m_SceneSize{1024.0f, 768.0f};
};

// A condition whose answer the test sets.
class CSwitcherCondition : public CHierarchyObject, public IConditionHook
{
    KELVO_DECLARE_CLASS(CSwitcherCondition, CHierarchyObject)

public:
    bool Check() override { return m_Holds; }
    bool MatchesProbe() override { return m_Holds; }
    bool m_Holds = true;
};

// Notes its firing in the log as "action <name>", with " due" when the
// switcher whose list holds it has its switch due.
class CSwitcherAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CSwitcherAction, CHierarchyObject)

public:
    bool Fire() override;
};

class SwitcherTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::shared_ptr<CHierarchy>& map, const std::string& name,
                            const std::shared_ptr<CClassTypeInfo>& type,
                            const std::shared_ptr<CHierarchyObject>& parent)
    {
        return std::dynamic_pointer_cast<T>(map->CreateObject(name, type, parent));
    }
    // A member of the object's named list (a list container is made when missing).
    template <class T>
    std::shared_ptr<T> AddToList(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                                 const std::string& name)
    {
        auto container = object->FindChild(list);
        if (!container)
            container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
        return Make<T>(m_Map, name, T::GetStaticTypeInfo(), container);
    }
    // A scenario of the map lasting the seconds.
    std::shared_ptr<CScenario> MakeScenario(const std::string& name, float seconds);
    // The HUD's hint template: a scenario whose track moves a panel holding a label.
    void MakeHintTemplate();
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                         const std::string& text);
    static std::vector<std::string> TakeLog();
    bool IsWidgetInputHeld();

    CMesk m_Core;
    std::shared_ptr<CSceneRendererDouble> m_Renderer = std::make_shared<CSceneRendererDouble>();
    std::shared_ptr<CTouchInput> m_Input = std::make_shared<CTouchInput>();
    std::shared_ptr<FakeSource> m_Source = std::make_shared<FakeSource>();
    std::shared_ptr<CListeningInputManager> m_Widgets = std::make_shared<CListeningInputManager>();
    std::shared_ptr<CSwitcherCursor> m_Cursor = std::make_shared<CSwitcherCursor>();
    std::shared_ptr<CSwitcherSounds> m_Sounds = std::make_shared<CSwitcherSounds>();
    std::shared_ptr<CSwitcherServices> m_Services = std::make_shared<CSwitcherServices>();

    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CHierarchy> m_OtherMap = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_HudMap = CHierarchy::Create(false);
    std::shared_ptr<CSwitcherProject> m_Project;
    // Project nodes: "Hall" names the switcher's own map, "Kitchen" another.
    std::shared_ptr<CHierarchyObject> m_Hall;
    std::shared_ptr<CHierarchyObject> m_Kitchen;
    std::shared_ptr<CBaseScene2D> m_Scene;
    std::shared_ptr<CHierarchySwitcher> m_Switcher;
    std::shared_ptr<CScenario> m_HintTemplate;
    std::shared_ptr<CPanel> m_HintPanel;
};

} // namespace Kelvo::test
