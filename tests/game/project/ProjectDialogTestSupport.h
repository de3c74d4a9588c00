// A game for the project's dialog and tap tests: a main menu, a plain start
// map, a location, a cut-scene and a hidden-object game in the main content,
// dialog maps holding stand-ins of the dialog classes, and doubles of the
// cursor, the sounds and the widget input manager that note what the
// project asks of them.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "game/dialogs/InGameMenuDialog.h"
#include "game/dialogs/MessageDialogs.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/support/FakeSoundManager.h"
#include "widgets/Widget.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "widgets/input/WidgetsInputManager.h"

#include <map>
#include <string>
#include <vector>

namespace Kelvo::Test {

// What the tests ask of every dialog stand-in: the calls the project makes,
// the switches it reads and the notes of what it was told.
class IDialogStandIn
{
public:
    virtual ~IDialogStandIn() = default;
    virtual void OpenOver(const std::shared_ptr<IHierarchy>& map, float fadeSeconds) = 0;
    virtual void CloseDialog(bool accepted, float fadeSeconds) = 0;
    virtual int FireTrigger(const std::string& eventName) = 0;

    bool m_AcceptKey = true;
    bool m_CancelKey = true;
    bool m_Permanent = false;
    bool m_UpdatedInBackground = false;
    // "open 0.125", "accept 0.125", "cancel 0"...
    std::vector<std::string> m_Notes;
    std::vector<float> m_Advances;

protected:
    std::weak_ptr<IHierarchy> m_OpenedOver;
};

// A dialog of the game's class: opens on the map's modal stack, closes off it
// raising "OnHide", and notes the fades it was given and the seconds it was
// advanced by.
template <class Dialog>
class TDialogStandIn : public Dialog, public IDialogStandIn
{
public:
    void OpenOver(const std::shared_ptr<IHierarchy>& map, float fadeSeconds) override
    {
        m_Notes.push_back("open " + std::to_string(fadeSeconds).substr(0, 5));
        m_OpenedOver = map;
        if (auto* modal = dynamic_cast<CHierarchy*>(map.get()))
            modal->PushModal(this->GetSelf(), fadeSeconds);
    }
    void CloseDialog(bool accepted, float fadeSeconds) override
    {
        m_Notes.push_back((accepted ? "accept " : "cancel ") + std::to_string(fadeSeconds).substr(0, 5));
        LeaveStack();
    }
    int FireTrigger(const std::string& eventName) override { return Dialog::FireTrigger(eventName); }
    bool ClosesOnAcceptKey() override { return m_AcceptKey; }
    bool ClosesOnCancelKey() override { return m_CancelKey; }
    bool IsPermanent() override { return m_Permanent; }
    bool IsUpdatedInBackground() override { return m_UpdatedInBackground; }
    void Update(float seconds) override
    {
        Dialog::Update(seconds);
        m_Advances.push_back(seconds);
    }
    // The map's own close: noted as "map accept" or "map cancel".
    void HandleAccept() override
    {
        m_Notes.push_back("map accept");
        LeaveStack();
    }
    void HandleCancel() override
    {
        m_Notes.push_back("map cancel");
        LeaveStack();
    }

private:
    void LeaveStack()
    {
        std::shared_ptr<IHierarchy> map = m_OpenedOver.lock();
        if (auto* modal = dynamic_cast<CHierarchy*>(map.get()))
            modal->RemoveModal(this->GetSelf());
        Dialog::FireTrigger("OnHide");
    }
};

class CDialogStandIn : public TDialogStandIn<CDialog>
{
    KELVO_DECLARE_CLASS(CDialogStandIn, CDialog)
};

class CInGameMenuStandIn : public TDialogStandIn<CInGameMenuDialog>
{
    KELVO_DECLARE_CLASS(CInGameMenuStandIn, CInGameMenuDialog)
};

class CQuitQuestionStandIn : public TDialogStandIn<CQuestionQuitDialog>
{
    KELVO_DECLARE_CLASS(CQuitQuestionStandIn, CQuestionQuitDialog)
};

class CBadScreenNoticeStandIn : public TDialogStandIn<CInfoBadScreenSizeDialog>
{
    KELVO_DECLARE_CLASS(CBadScreenNoticeStandIn, CInfoBadScreenSizeDialog)
};

// Stands for the options dialog, a plain dialog here.
class COptionsStandIn : public TDialogStandIn<CDialog>
{
    KELVO_DECLARE_CLASS(COptionsStandIn, CDialog)
};

// A map object the project can advance: notes the seconds.
class CAdvancedObjectStandIn : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CAdvancedObjectStandIn, CHierarchyObject)

public:
    void Update(float seconds) override { m_Advances.push_back(seconds); }
    std::vector<float> m_Advances;
};

// Notes the project's dialog events it is connected to.
class CDialogEventWatcher : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CDialogEventWatcher, CHierarchyObject)

public:
    void OpenDialog() { m_Events.push_back("OnOpenDialog"); }
    void ShowDialog() { m_Events.push_back("OnShowDialog"); }
    void HideDialog() { m_Events.push_back("OnHideDialog"); }
    std::vector<std::string> m_Events;
};

class CDialogTestCursor : public test::CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& preset) override
    {
        m_Notes.push_back("set " + std::to_string(priority) + " " + preset);
        return true;
    }
    void RemoveRequest(int32_t priority) override { m_Notes.push_back("remove " + std::to_string(priority)); }
    std::vector<std::string> m_Notes;
};

class CDialogTestSounds : public CFakeSoundManager
{
public:
    void SetActive(bool active) override { m_Notes.push_back(active ? "resume" : "pause"); }
    std::vector<std::string> m_Notes;
};

class CDialogTestFilter : public CActiveWidgetsFilter
{
public:
    void SetBypass(bool bypass) override
    {
        m_Notes.push_back(bypass ? "filter on" : "filter off");
        CActiveWidgetsFilter::SetBypass(bypass);
    }
    void AddAllowedClass(const std::string& className, int32_t key) override
    {
        m_Notes.push_back("allow " + className + " " + std::to_string(key));
        CActiveWidgetsFilter::AddAllowedClass(className, key);
    }
    void ClearEntry(int32_t key) override
    {
        m_Notes.push_back("clear " + std::to_string(key));
        CActiveWidgetsFilter::ClearEntry(key);
    }
    std::vector<std::string> m_Notes;
};

class CDialogTestWidgets : public CWidgetsInputManager
{
public:
    IActiveWidgetsFilter& GetActiveWidgetsFilter() override { return m_Filter; }
    void RequestReset() override { ++m_Resets; }
    CDialogTestFilter m_Filter;
    int m_Resets = 0;
};

class ProjectDialogTest : public ProjectFlowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A dialogs node of the content type whose map holds objects of those
    // classes under those names; the game's dialog classes are made as the
    // stand-ins that derive from them.
    void AddDialogMap(int32_t contentType, const std::vector<std::pair<std::string, std::string>>& dialogs);
    // Starts the game at the node and lets the start-up job end.
    void StartAt(const std::shared_ptr<CProject_Hierarchy>& node);
    // The dialog of that name in the dialog map of the content type.
    std::shared_ptr<IDialogStandIn> Dialog(const std::string& name, int32_t contentType = 0) const;
    std::shared_ptr<CHierarchy> CurrentMap() const;
    // The current map's modal stack, bottom first, by name.
    std::vector<std::string> ModalNames() const;
    // The project's dialog events raised since the last call.
    std::vector<std::string> TakeEvents();

    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Intro;
    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Movie;
    std::shared_ptr<CProject_Hierarchy> m_Search;
    std::shared_ptr<CDialogTestCursor> m_Cursor = std::make_shared<CDialogTestCursor>();
    std::shared_ptr<CDialogTestSounds> m_Sounds = std::make_shared<CDialogTestSounds>();
    std::shared_ptr<CDialogTestWidgets> m_Widgets = std::make_shared<CDialogTestWidgets>();
    std::shared_ptr<CDialogEventWatcher> m_Watcher;
};

} // namespace Kelvo::Test
