// Close-ups seen from the project: map files of typed objects, a zoom scene
// that notes what the project asks of it, and a background loader whose
// busy state the test sets.
#pragma once

#include "core/engine/interface/IIOManager.h"
#include "game/zoom/ZoomScene.h"
#include "tests/game/project/ProjectFlowTestSupport.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

// Notes "close", "close pop-ups", "attach" and "detach" and does nothing else.
class CZoomSceneRecorder : public CZoomScene
{
    KELVO_DECLARE_CLASS(CZoomSceneRecorder, CZoomScene)

public:
    bool CloseOnLeave(bool onlyPopUps) override;
    void AttachContent() override;
    void DetachContent() override;
    std::vector<std::string> Take() { return std::exchange(m_Calls, {}); }

    std::vector<std::string> m_Calls;
};

// Raises nothing itself; counts the "OnLoad" it hears through "Heard".
class CLoadListener : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CLoadListener, CHierarchyObject)

public:
    void Heard() { ++m_Heard; }

    int m_Heard = 0;
};

// Reads a requested file into its map at once, while not set busy.
class CIOManagerGate : public IIOManager
{
public:
    bool LoadHierarchyFromStreams(std::shared_ptr<IHierarchy>, std::shared_ptr<IXMLNode>,
                                  std::shared_ptr<IStreamReader>) override
    {
        return false;
    }
    bool LoadHierarchyFromFileAndStream(std::shared_ptr<IHierarchy>, const std::string&,
                                        std::shared_ptr<IStreamReader>) override
    {
        return false;
    }
    bool LoadHierarchyFromStream(std::shared_ptr<IHierarchy>, std::shared_ptr<IXMLNode>, bool) override
    {
        return false;
    }
    bool LoadHierarchyFromFile(std::shared_ptr<IHierarchy> hierarchy, const std::string& path, bool reset) override
    {
        m_Requests.push_back(path);
        m_Maps.push_back(hierarchy);
        hierarchy->LoadMapEx(path, reset);
        return true;
    }
    bool RunHierarchyLoadStep(std::shared_ptr<IHierarchy>) override { return false; }
    bool SaveHierarchy(std::shared_ptr<IHierarchy>, std::shared_ptr<IStreamWriter>) override { return false; }
    bool IsBusy() override { return m_Busy; }
    void WaitUntilIdle() override {}
    void AddListener(std::shared_ptr<IIOListener>) override {}
    void RemoveListener(std::shared_ptr<IIOListener>) override {}
    void ClearListeners() override {}
    std::shared_ptr<IAsyncTask> CreateAsyncTask() override { return {}; }

    bool m_Busy = false;
    std::vector<std::string> m_Requests;
    // The maps the files were read into.
    std::vector<std::shared_ptr<IHierarchy>> m_Maps;
};

// One object of a map file: its name, class and the name of its parent
// among the objects before it (the map's top when empty).
struct SZoomMapObject
{
    SZoomMapObject(std::string name, std::string className = "CHierarchyObject", std::string parent = {})
        : m_Name(std::move(name)), m_Class(std::move(className)), m_Parent(std::move(parent))
    {
    }

    std::string m_Name;
    std::string m_Class;
    std::string m_Parent;
};

class ZoomGroupFlowTest : public ProjectFlowTest
{
protected:
    // A source map of the objects, in order; their ids are kept by name in m_Ids.
    void WriteObjects(const std::string& fileName, const std::vector<SZoomMapObject>& objects)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        std::map<std::string, std::shared_ptr<CHierarchyObject>> made;
        for (const SZoomMapObject& object : objects) {
            std::shared_ptr<CHierarchyObject> parent = object.m_Parent.empty() ? map->GetRoot() : made[object.m_Parent];
            std::shared_ptr<CHierarchyObject> created = map->CreateObjectEx(object.m_Name, object.m_Class, parent);
            ASSERT_TRUE(created) << object.m_Name;
            made[object.m_Name] = created;
            m_Ids[object.m_Name] = created->GetGUID();
        }
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data(fileName, std::string(bytes.begin(), bytes.end()));
        if (m_FileSystem)
            m_FileSystem->RebuildFileMap(nullptr);
    }
    // A close-up node below the location or minigame.
    std::shared_ptr<CProject_Hierarchy> CloseUp(const std::string& name, const std::shared_ptr<CHierarchyObject>& owner,
                                                const std::string& fileName)
    {
        return Node<CProject_Hierarchy>(name, "CProject_Zoom", owner, fileName);
    }
    static void Aim(const std::shared_ptr<CHierarchyObject>& object, const char* field, const MESK_GUID& id)
    {
        object->FindProperty(field, "")->SetId(id);
    }
    // The names of the object's children, in order.
    static std::vector<std::string> ChildNames(const std::shared_ptr<CHierarchyObject>& object)
    {
        std::vector<std::string> names;
        for (int i = 0; object && i < object->GetChildCount(); ++i)
            names.push_back(object->GetChild(i)->GetName());
        return names;
    }
    // Down the named children, one level each; empty when one is missing.
    static std::shared_ptr<CHierarchyObject> Below(std::shared_ptr<CHierarchyObject> object,
                                                   std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            object = object ? object->FindChild(name) : nullptr;
        return object;
    }
    static bool IsShownFlag(const std::shared_ptr<CHierarchyObject>& object)
    {
        EXPECT_TRUE(object) << "no such object";
        auto visible = std::dynamic_pointer_cast<CVisibleObject>(object);
        return visible && visible->IsVisibleFlagSet();
    }

    // Builds the objects of a HUD map below its root: made(name, class,
    // parent) creates one, the root standing in for an empty parent.
    using SHudMaker = std::function<std::shared_ptr<CHierarchyObject>(
        const std::string&, const std::string&, const std::shared_ptr<CHierarchyObject>&)>;
    // "zhud.meskmap": "TopScene2D", then "HUDScene" holding the close-up scene
    // "Scene", hidden, with what build adds below it; each event of the scene
    // named in ends plays a scenario of 0.1 s (or the seconds given) that
    // calls its callback.
    void WriteHudScene(const std::function<void(const SHudMaker&, const std::shared_ptr<CHierarchyObject>&)>& build,
                       std::initializer_list<std::pair<const char*, const char*>> ends, float seconds = 0.1f)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        const SHudMaker make = [&](const std::string& name, const std::string& className,
                                   const std::shared_ptr<CHierarchyObject>& parent) {
            std::shared_ptr<CHierarchyObject> made =
                map->CreateObjectEx(name, className, parent ? parent : map->GetRoot());
            EXPECT_TRUE(made) << name;
            return made;
        };
        make("TopScene2D", "CHierarchyObject", nullptr);
        std::shared_ptr<CHierarchyObject> holder = make("HUDScene", "CHierarchyObject", nullptr);
        std::shared_ptr<CHierarchyObject> scene = make("Scene", "CZoomScene", holder);
        ASSERT_TRUE(scene);
        scene->FindProperty("Visible", "")->SetBool(false);
        build(make, scene);
        for (const auto& [event, callback] : ends) {
            std::shared_ptr<CHierarchyObject> scenario = make(std::string(event) + "Anim", "CScenario", holder);
            ASSERT_TRUE(scenario);
            scenario->FindProperty("Force scenario time", "")->SetBool(true);
            scenario->FindProperty("Forced scenario time", "")->SetFloat(seconds);
            ASSERT_TRUE(scene->ConnectTrigger(event, scenario, "Play"));
            ASSERT_TRUE(scenario->ConnectTrigger("OnEnd", scene, callback));
        }
        const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
        Data("zhud.meskmap", std::string(bytes.begin(), bytes.end()));
        m_FileSystem->RebuildFileMap(nullptr);
    }
};

} // namespace Kelvo::Test
