// Two maps for the dialog tests: the game map, whose last root child holds a
// 2D scene, and a separate map of dialogs; a project that finds dialogs in
// them from the game map down and gives the scene size; a renderer that
// records its drawables and the largest render key; a sound manager noting
// what plays; and one journal of the dialogs' events, close hooks and
// action lists.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "game/dialogs/Dialog.h"
#include "game/project/interface/IGameDialog.h"
#include "scenario/IScene2DProject.h"
#include "scenario/NonWideScene2D.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

std::vector<std::string>& DialogJournal();

// Notes its name when fired as an action; "Hear" notes it as a listener.
class CDialogNote : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CDialogNote, CHierarchyObject)

public:
    bool Fire() override;
    void Hear();
};

// A dialog whose close hooks note whether it is still on its map's stack.
class CJournalDialog : public CDialog
{
    KELVO_DECLARE_CLASS(CJournalDialog, CDialog)

public:
    void HandleAccept() override;
    void HandleCancel() override;

private:
    void Note(const std::string& what);
};

class CDialogRenderer : public test::CRecordingRenderer
{
public:
    int32_t NextObjectId() override { return m_NextId++; }
    bool UpdateMaxRenderKey(int32_t layer, int32_t order) override
    {
        m_Keys.push_back({layer, order});
        return true;
    }

    int32_t m_NextId = 0;
    std::vector<std::pair<int32_t, int32_t>> m_Keys;
};

class CDialogTestProject : public CHierarchyObject, public IDialogSource, public IScene2DProject
{
public:
    std::shared_ptr<CHierarchyObject> FindDialog(const std::string& className) override;
    std::shared_ptr<CHierarchyObject> GetInGameMenuDialog() override { return FindDialog("CInGameMenuDialog"); }
    bool IsFullScreen() const override { return m_FullScreen; }
    bool IsAspectCorrection() const override { return m_AspectCorrection; }
    void SetFullScreen(bool on) override;
    bool SetAspectCorrection(bool on) override;
    bool CanRunWindowed() const override { return m_CanRunWindowed; }
    bool NeedsAspectCorrection() const override { return m_NeedsAspectCorrection; }
    // Opens the information over the first map, as the project does over its current one.
    void ShowBadScreenSizeDialog() override;
    bool HasCurrentGameContent() const override { return m_InGame; }
    const vec2& GetSceneSize() const override { return m_SceneSize; }
    vec2 GetNativeResolution() const override { return {1024.0f, 768.0f}; }
    float GetNativeWidth() const override { return 1024.0f; }
    bool IsWidescreenActive() const override { return false; }
    bool IsSceneDeformationOverridden() const override { return false; }
    bool IsSwitchingMap() const override { return false; }

    // Searched first to last.
    std::vector<std::shared_ptr<IHierarchy>> m_Maps;
    vec2 m_SceneSize{1024.0f, 768.0f};
    bool m_FullScreen = false;
    bool m_AspectCorrection = false;
    bool m_CanRunWindowed = true;
    bool m_NeedsAspectCorrection = false;
    bool m_InGame = false;
    // The display calls in order, as "full screen 1" or "aspect 0".
    std::vector<std::string> m_DisplayCalls;
};

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An object of the class under the parent (the map's root when empty).
    template <class T>
    std::shared_ptr<T> Make(const std::shared_ptr<CHierarchy>& map, const std::string& name,
                            const std::string& className, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(map->CreateObjectEx(name, className, parent ? parent : map->GetRoot()));
        EXPECT_TRUE(object) << name;
        return object;
    }
    // A journal dialog in the game map, its events heard and its action lists noted.
    std::shared_ptr<CJournalDialog> GameDialog(const std::string& name);
    // A dialog of the class in the map, hidden, listened to and loaded.
    template <class T = CJournalDialog>
    std::shared_ptr<T> DialogIn(const std::shared_ptr<CHierarchy>& map, const std::string& name,
                                const std::string& className = "CJournalDialog")
    {
        auto dialog = Make<T>(map, name, className);
        if (dialog) {
            dialog->SetVisible(false);
            Listen(dialog);
            dialog->OnLoad();
        }
        return dialog;
    }
    // Hears "OnAccept", "OnCancel" and "OnDialogHide" and notes the action lists.
    void Listen(const std::shared_ptr<CHierarchyObject>& dialog);
    // A noting action in the object's action list.
    void AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list, const std::string& name);
    static void Aim(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                    const std::shared_ptr<CHierarchyObject>& target);
    static void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const std::string& text);
    // The map's modal stack, bottom first, by name.
    static std::vector<std::string> Stack(const std::shared_ptr<CHierarchy>& map);
    static bool OnStack(const std::shared_ptr<CHierarchy>& map, const std::shared_ptr<CHierarchyObject>& object);
    // The journal so far, and cleared.
    static std::vector<std::string> TakeJournal();

    CMesk m_Core;
    std::shared_ptr<CDialogRenderer> m_Renderer = std::make_shared<CDialogRenderer>();
    std::shared_ptr<CFakeSoundManager> m_Sounds = std::make_shared<CFakeSoundManager>();
    std::shared_ptr<CDialogTestProject> m_Project = std::make_shared<CDialogTestProject>();
    std::shared_ptr<CHierarchy> m_Game = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_Dialogs = CHierarchy::Create(false);
    // The scene of the game map's last root child, two screen units a scene unit.
    std::shared_ptr<CNonWideScene2D> m_Scene;
};

} // namespace Kelvo::Test
