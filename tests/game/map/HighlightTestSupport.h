// Doubles for the highlight and tutorial tests: a custom mesh that keeps what
// was written into it, a renderer making such meshes, an inventory noting its
// blockers, a widget input manager noting the gesture kinds its listeners
// asked for, a profile with its tutorial switch, and a project that can
// pause the game and answers for scenes.
#pragma once

#include "game/project/interface/IProfileManager.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "graphics/GfxObject.h"
#include "graphics/interface/IGfxObject.h"
#include "scenario/ICutsceneProject.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/support/Scene2DDoubles.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

class CRecordedMesh : public CGfxObject, public IGfxCustom2D
{
public:
    bool SetVisible(bool visible) override
    {
        m_Visible = visible;
        return true;
    }
    const color& GetColor() override { return m_Color; }
    bool SetColor(const color& tint) override
    {
        m_Color = tint;
        return true;
    }
    int32_t GetBlendMode() override { return m_BlendMode; }
    bool SetBlendMode(int32_t mode) override
    {
        m_BlendMode = mode;
        return true;
    }
    bool Begin(int32_t) override
    {
        m_Cursor = 0;
        m_Positions.clear();
        m_Masks.clear();
        m_Backgrounds.clear();
        m_Quads.clear();
        ++m_Builds;
        return true;
    }
    bool End() override { return true; }
    bool BeginUpdate() override
    {
        m_Cursor = 0;
        m_Quads.clear();
        return true;
    }
    bool EndUpdate() override { return true; }
    void AddVertex(float x, float y) override
    {
        if (m_Cursor < m_Positions.size()) {
            m_Positions[m_Cursor] = {x, y};
        } else {
            m_Positions.push_back({x, y});
            m_Masks.emplace_back();
            m_Backgrounds.emplace_back();
        }
        ++m_Cursor;
    }
    void AddColor(const color&) override {}
    void AddTexCoord(float u, float v) override { m_Masks[m_Cursor - 1] = {u, v}; }
    void AddTexCoord2(float u, float v) override { m_Backgrounds[m_Cursor - 1] = {u, v}; }
    void AddIndex(int32_t) override {}
    void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) override { m_Quads.push_back({a, b, c, d}); }
    bool SetTexture(const std::string& name) override
    {
        m_Texture = name;
        return true;
    }
    bool SetSecondTexture(const std::string& name) override
    {
        m_SecondTexture = name;
        return true;
    }
    bool SetDrawFlagB(bool on) override
    {
        m_DrawFlagB = on;
        return true;
    }

    bool m_Visible = true;
    color m_Color;
    int32_t m_BlendMode = 0;
    size_t m_Cursor = 0;
    int m_Builds = 0;
    std::vector<vec2> m_Positions;
    std::vector<vec2> m_Masks;
    std::vector<vec2> m_Backgrounds;
    std::vector<std::array<int32_t, 4>> m_Quads;
    std::string m_Texture;
    std::string m_SecondTexture;
    bool m_DrawFlagB = false;
};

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
