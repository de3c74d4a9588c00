// Test classes, recording fakes of the renderer and a 2D scene, and a fixture
// with an engine core, shared by the scene-hierarchy tests.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/EditorModeDispatcher.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "graphics/interface/IGfxScene2D.h"
#include "tests/support/GfxSceneStub.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

// What the test objects saw, in order: "Name:Event" entries.
std::vector<std::string>& EventLog();

// The names of an object's direct children, in order.
std::vector<std::string> ChildNames(const std::shared_ptr<CHierarchyObject>& object);

// Every raise of an event is logged as "Name:Event" before it runs.
#define KELVO_TEST_RECORD_EVENTS                                                                                     \
    int FireTriggerByDef(const std::shared_ptr<CTriggerDef>& definition) override;                                   \
    int FireTrigger(const std::string& eventName) override;

class CTestNode : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestNode, CHierarchyObject)

public:
    KELVO_TEST_RECORD_EVENTS
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void ShowGraphicObjects() override;
    void Refresh() override;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void Update(float seconds) override;
    void RenderHook() override;

    std::string m_Actions;
    std::string m_Conditions;
    std::string m_FontName;
    std::string m_Caption;
    // Run by Update before the children.
    std::function<void(CTestNode&)> m_OnUpdate;
    std::vector<int> m_ParentChangedDepths;
};

class CTestVisible : public CVisibleObject
{
    KELVO_DECLARE_CLASS(CTestVisible, CVisibleObject)

public:
    KELVO_TEST_RECORD_EVENTS
    void OnVisibilityChanged() override;
};

class CTestRoot : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CTestRoot, CHierarchyRoot)

public:
    KELVO_TEST_RECORD_EVENTS
};

class CTest2D : public CHierarchyObject2D
{
    KELVO_DECLARE_CLASS(CTest2D, CHierarchyObject2D)

public:
    KELVO_TEST_RECORD_EVENTS
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnFlightFinished() override;
    // As a map load writes the field.
    void LoadPivot(const vec2& pivot) { m_Pivot = pivot; }
    void LoadPosition(const vec2& position) { m_Position = position; }

    std::vector<std::string> m_Changed;
    std::function<void(CTest2D&)> m_OnFlightFinished;
};

// A dialog-like widget that records its fades and keys.
class CTestWidget : public CWidget, public IDialogHook
{
    KELVO_DECLARE_CLASS(CTestWidget, CWidget)

public:
    KELVO_TEST_RECORD_EVENTS
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    bool IsFading() override { return m_Fading; }
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>&, const vec2&) override {}
    void HandleKeyDown(int32_t key) override;
    void HandleKeyUp(int32_t key) override;
    void HandleCharInput(int32_t character) override;
    void HandleCancel() override;
    void HandleAccept() override;

    bool m_Fading = false;
    std::string m_OnOpen;
    // Run by the key and character handlers before they note the input.
    std::function<void(CTestWidget&)> m_OnInput;
};

class CTestAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CTestAction, CHierarchyObject)

public:
    bool Fire() override;
    bool m_Result = false;
};

class CTestCondition : public CHierarchyObject, public IConditionHook
{
    KELVO_DECLARE_CLASS(CTestCondition, CHierarchyObject)

public:
    bool Check() override;
    bool MatchesProbe() override { return false; }
    bool m_Result = true;
};

// A 2D scene with a settable transform and graphic scene.
class CTestScene : public CHierarchyObject2D, public IScene2DHook
{
    KELVO_DECLARE_CLASS(CTestScene, CHierarchyObject2D)

public:
    std::shared_ptr<IGfxScene2D> GetGfxScene() override { return m_GfxScene.lock(); }
    std::weak_ptr<IGfxScene2D> m_GfxScene;
};

class CTestBusy : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CTestBusy, CHierarchyObject)

public:
    bool IsBusy(float& key) override;
    void FinishAnimations() override;

    int m_BusyPasses = 0;
    float m_Key = 0.0f;
    int m_Finished = 0;
};

class CTestProject : public CHierarchyObject, public IProjectHook, public IProjectMessageQueue
{
    KELVO_DECLARE_CLASS(CTestProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return m_Paused; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override;
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string& name) override;
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string& name, int32_t type) override;
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>& object) override;
    void OnModalPushed(bool wasEmpty) override;
    void OnModalStackChanged(bool empty) override;
    void PostEvent(const SGameEvent& message) override { m_Messages.push_back(message); }

    bool m_Paused = false;
    std::vector<SGameEvent> m_Messages;
    std::shared_ptr<CHierarchyObject> m_Template;
    std::vector<std::string> m_Calls;
};

// A drawable that records what it is told.
class CFakeDrawable : public CGfxObject, public IGfxImage2D
{
public:
    bool SetVisible(bool visible) override
    {
        m_Visible = visible;
        return true;
    }
    bool Activate() override { return !std::exchange(m_Active, true); }
    bool Deactivate() override { return std::exchange(m_Active, false); }
    bool SetParent(std::shared_ptr<IGfxTransformParent> parent) override
    {
        m_Parent = parent;
        return true;
    }
    bool SetRenderOrder(int32_t order) override
    {
        m_Order = order;
        return true;
    }
    bool SetLayer(int32_t layer) override
    {
        m_Layer = layer;
        return true;
    }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return 1; }
    bool SetBlendMode(int32_t) override { return true; }
    void Update(float seconds) override { m_Elapsed += seconds; }
    bool SetImage(const std::string&) override { return false; }
    void Update() override {}
    float GetSourceWidth() override { return 0.0f; }
    float GetSourceHeight() override { return 0.0f; }
    bool SetScale(float, float) override { return true; }
    bool PlayAnimation(bool) override { return false; }

    // The key the graphics layer orders by: layer on top, order below.
    int64_t Key() const { return (int64_t(m_Layer) << 28) | m_Order; }

    bool m_Visible = true;
    bool m_Active = false;
    int32_t m_Order = 0;
    int32_t m_Layer = 0;
    color m_Color{0, 0, 0, 0};
    float m_Elapsed = 0.0f;
    std::weak_ptr<IGfxTransformParent> m_Parent;
};

class CFakeText : public CGfxObject, public IGfxText2D
{
public:
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color&) override { return true; }
    int32_t GetBlendMode() override { return 1; }
    bool SetBlendMode(int32_t) override { return true; }

    color m_Color;
};

class CFakeRenderer : public IGfxRenderer
{
public:
    bool Shutdown() override { return true; }
    bool FreeUnusedResources(bool) override { return true; }
    std::shared_ptr<IGfxImage> GetImage(const std::string&) override { return {}; }
    std::shared_ptr<IGfxImage2D> CreateImage2D() override;
    void DrawDebugText(const std::string&, const color&) override {}
    void SetBorderObject(std::shared_ptr<IGfxObject>) override {}
    void SetBorderOffset(const vec2&) override {}
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override { return {}; }
    void DrawCapturedBitmap() override {}
    void RequestScreenshot() override {}
    bool SetFullscreen(bool) override { return false; }
    std::shared_ptr<IGfxText2D> CreateText2D() override { return std::make_shared<CFakeText>(); }
    int32_t NextObjectId() override { return m_NextId++; }
    void SetNextObjectId(int32_t id) override { m_NextId = id; }
    bool Render() override;
    int32_t TakePresentTime() override { return 3; }

    int32_t m_NextId = 0;
    int m_Frames = 0;
    // Ids handed out before each frame was drawn.
    std::vector<int32_t> m_IdsAtRender;
    std::function<void()> m_OnRender;
};

class CFakeScene2D : public IGfxScene2D, public CGfxSceneStub
{
public:
    bool AddObject(std::shared_ptr<IGfxObject> object) override;
    bool RemoveObject(std::shared_ptr<IGfxObject> object) override;
    bool Holds(const std::shared_ptr<IGfxObject>& object) const;

    std::vector<std::weak_ptr<IGfxObject>> m_Objects;
};

// Records the editor-mode notifications it hears: "Renamed Door", "1|title|text".
class CRecordingEditor : public IEditorModeListner
{
public:
    void OnObjectParentChanged(const std::shared_ptr<CHierarchyObject>& object,
                               const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<IHierarchy>&) override
    {
        Note("Parent", object);
    }
    void OnObjectMovedUp(const std::shared_ptr<CHierarchyObject>& object) override { Note("Up", object); }
    void OnObjectMovedDown(const std::shared_ptr<CHierarchyObject>& object) override { Note("Down", object); }
    void OnObjectRenamed(const std::shared_ptr<CHierarchyObject>& object) override { Note("Renamed", object); }
    void OnObjectRemoved(const std::shared_ptr<CHierarchyObject>& object) override { Note("Removed", object); }
    void OnObjectAdded(const std::shared_ptr<CHierarchyObject>& object) override { Note("Added", object); }
    void RefreshProperty(const std::shared_ptr<CHierarchyObject>& object, const std::shared_ptr<IProperty>&) override
    {
        Note("Property", object);
    }
    void OnEditorMessage(int32_t kind, const std::string& title, const std::string& text) override
    {
        m_Log.push_back(std::to_string(kind) + "|" + title + "|" + text);
    }

    // The entries that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const auto& line : m_Log)
            if (line.compare(0, prefix.size(), prefix) == 0)
                lines.push_back(line);
        return lines;
    }

    std::vector<std::string> m_Log;

private:
    void Note(const char* what, const std::shared_ptr<CHierarchyObject>& object)
    {
        m_Log.push_back(std::string(what) + " " + object->GetName());
    }
};

// An engine core with a recording renderer; maps made here are cleared at the end.
class HierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<CHierarchy> NewMap(const std::string& name = "Level1");
    // A new object of class T in the map under the parent (the root when empty).
    template <class T>
    std::shared_ptr<T> Make(const std::shared_ptr<CHierarchy>& map, const std::string& name,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    std::shared_ptr<CFakeDrawable> Image(const std::shared_ptr<CHierarchyObject2D>& object);

    CMesk m_Core;
    std::shared_ptr<CFakeRenderer> m_Renderer = std::make_shared<CFakeRenderer>();
    std::vector<std::shared_ptr<CHierarchy>> m_Maps;
};

// The same, with an editor listener that records the tree edits.
class EditorHierarchyTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Core.AddEditorModeListener(m_Editor);
    }
    void TearDown() override
    {
        m_Core.RemoveEditorModeListener(m_Editor);
        HierarchyTest::TearDown();
    }

    std::shared_ptr<CRecordingEditor> m_Editor = std::make_shared<CRecordingEditor>();
};

} // namespace Kelvo::Test
