// A location map with a close-up scene and its nodes, for the close-up
// tests: the scene's events, the contents' action lists and the cursor
// requests are noted in one journal, and contents and switchers are made
// ready to open.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Property.h"
#include "game/zoom/PopupSwitchers.h"
#include "game/zoom/ZoomContent.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomSwitcher.h"
#include "logic/actions/ItemTargets.h"
#include "tests/support/CursorStub.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

std::vector<std::string>& CloseUpJournal();

// Notes its name when connected to an event ("Hear") or fired as an action.
class CCloseUpNote : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CCloseUpNote, CHierarchyObject)

public:
    bool Fire() override;
    void Hear();
};

// Notes "cursor <priority> <id>" and "cursor <priority> clear".
class CCloseUpCursor : public CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
};

class CCloseUpInventory : public CPlayerInventoryStub
{
public:
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held; }
    std::shared_ptr<CHierarchyObject> m_Held;
};

class CloseUpTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
    }
    static std::shared_ptr<IProperty> Property(const std::shared_ptr<CHierarchyObject>& object,
                                               const std::string& name, const std::string& group = {});
    static void Aim(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                    const std::shared_ptr<CHierarchyObject>& target, const std::string& group = {});
    // A noting action in the object's list.
    void AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list, const std::string& name);
    // A content of the class in the location, taken over by the scene.
    std::shared_ptr<CZoomContent> MakeContent(const std::string& name, const std::string& className);
    // A switcher of the class in the location at (100, 200), aimed at the content.
    std::shared_ptr<CZoomSwitcher> MakeSwitcher(const std::string& name, const std::string& className,
                                                const std::shared_ptr<CZoomContent>& content,
                                                const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // The journal so far, space-separated, and cleared.
    static std::string TakeJournal();
    static vec2 Vec2Of(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                       const std::string& group = {});

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CRecordingRenderer> m_Renderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<CCloseUpCursor> m_Cursor = std::make_shared<CCloseUpCursor>();
    std::shared_ptr<CCloseUpInventory> m_Inventory = std::make_shared<CCloseUpInventory>();
    std::shared_ptr<CZoomScene> m_Scene;
    std::shared_ptr<CWidget> m_ZoomLayer;
    std::shared_ptr<CWidget> m_ContentNode;
    std::shared_ptr<CWidget> m_PrevLayer;
    std::shared_ptr<CWidget> m_PrevNode;
    std::shared_ptr<CWidget> m_NextLayer;
    std::shared_ptr<CWidget> m_NextNode;
    std::shared_ptr<CWidget> m_MiniLayer;
    std::shared_ptr<CWidget> m_MiniNode;
    std::shared_ptr<CWidget> m_PopUpLayer;
    std::shared_ptr<CWidget> m_PopUpNode;
    std::shared_ptr<CWidget> m_Particles;
    std::shared_ptr<CWidget> m_Location;
};

} // namespace Kelvo::test
