// Doubles for the highlight and tutorial tests: a renderer making recorded
// meshes, an inventory noting its blockers, a widget input manager noting the
// gesture kinds its listeners asked for, a profile with its tutorial switch,
// and a project that can pause the game and answers for scenes.
#pragma once

#include "game/project/interface/IProfileManager.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "graphics/interface/IGfxObject.h"
#include "scenario/ICutsceneProject.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/support/RecordedMesh.h"
#include "tests/support/Scene2DDoubles.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CMeshRenderer : public CTexRectRenderer
{
public:
    std::shared_ptr<IGfxCustom2D> CreateCustom2D() override
    {
        auto mesh = std::make_shared<CRecordedMesh>();
        m_Meshes.push_back(mesh);
        return mesh;
    }
    std::vector<std::shared_ptr<CRecordedMesh>> m_Meshes;
};

class CBlockNotingInventory : public CPlayerInventoryStub
{
public:
    void Block(const std::shared_ptr<CHierarchyObject>& blocker) override { m_Blockers.push_back(blocker->GetName()); }
    void Unblock(const std::shared_ptr<CHierarchyObject>& blocker) override
    {
        std::erase(m_Blockers, blocker->GetName());
    }
    std::vector<std::string> m_Blockers;
};

class CListenerNotingWidgets : public CWidgetsInputManager
{
public:
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override
    {
        m_Kinds[listener->GetName()] = kinds;
        CWidgetsInputManager::AddListener(listener, kinds);
    }
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override
    {
        m_Kinds.erase(listener->GetName());
        CWidgetsInputManager::RemoveListener(listener);
    }
    std::map<std::string, GestureKindSet> m_Kinds;
};

class CTutorialProfile : public IProfile
{
public:
    bool IsLeftHandedMode() override { return false; }
    int32_t IncrementProgress(int32_t) override { return 0; }
    void SetDifficulty(int32_t) override {}
    void SetTutorialEnabled(bool enabled) override { m_Tutorials = enabled; }
    bool IsTutorialEnabled() override { return m_Tutorials; }
    bool m_Tutorials = true;
};

class CTutorialProfiles : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return false; }
    std::shared_ptr<CTutorialProfile> m_Active = std::make_shared<CTutorialProfile>();
};

class CGuideProject : public CSceneProjectDouble, public ICutsceneProject, public IProjectHook
{
public:
    float GetNativeWidth() const override { return m_NativeResolution.x; }
    void RequestAutoSave() override {}
    void OnCutsceneStarted() override {}
    void OnCutsceneEnded() override {}
    bool IsGamePaused() override { return m_Paused; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    bool m_Paused = false;
};

// A drawn cursor: the map picks objects under the pointer wherever it was last.
class CDrawnMapCursor : public CMapCursor
{
public:
    bool IsSystemCursor() override { return false; }
};

class GuideFixture : public GameMapFixture
{
protected:
    void SetUp() override
    {
        GameMapFixture::SetUp();
        MeskServices().m_Renderer = m_MeshRenderer;
        MeskServices().m_ProfileManager = m_Profiles;
        MeskServices().m_Cursor = m_DrawnCursor;
        m_Input->widgets = m_Listeners;
        SetPlayerInventory(m_Inventory);
        m_Map->SetProject(m_Project);
    }
    void TearDown() override
    {
        SetPlayerInventory(nullptr);
        MeskServices().m_ProfileManager.reset();
        GameMapFixture::TearDown();
    }
    IActiveWidgetsFilter& Filter() { return m_Listeners->GetActiveWidgetsFilter(); }

    std::shared_ptr<CMeshRenderer> m_MeshRenderer = std::make_shared<CMeshRenderer>();
    std::shared_ptr<CTutorialProfiles> m_Profiles = std::make_shared<CTutorialProfiles>();
    std::shared_ptr<CListenerNotingWidgets> m_Listeners = std::make_shared<CListenerNotingWidgets>();
    std::shared_ptr<CBlockNotingInventory> m_Inventory = std::make_shared<CBlockNotingInventory>();
    std::shared_ptr<CDrawnMapCursor> m_DrawnCursor = std::make_shared<CDrawnMapCursor>();
    std::shared_ptr<CGuideProject> m_Project = std::make_shared<CGuideProject>();
};

} // namespace Kelvo::test
