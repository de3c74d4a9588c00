// Doubles for the HUD tests: the inventory, hint button and hidden-object
// scenes the HUD tells, a minigame noting the HUD's buttons, stand-ins for the
// popup-switcher and inventory hidden-object list classes of later subsystems, an input service
// and cursor the cursor-context text reads, a profile, and a fixture with a
// HUD in an interface map.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HUD.h"
#include "game/project/interface/IProfileManager.h"
#include "minigames/framework/BaseMinigame.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/PlayerInventoryStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// What the HUD's neighbours were told, in order: "FullHide", "hint button
// hidden", "skip Game", "guidelines Game Popup" ...
std::vector<std::string>& HudLog();

class CHudInventory : public CPlayerInventoryStub
{
public:
    void FullShow() override { HudLog().push_back("FullShow"); }
    void FullHide() override { HudLog().push_back("FullHide"); }
};

// The hint system's button and the hidden-object scenes.
class CHudNeighbours : public IHintButton, public IHOInstancesUpdater
{
public:
    void SetHintButtonVisible(bool visible) override;
    void UpdateAllHOInstances() override { HudLog().push_back("hidden-object update"); }
};

// A minigame that notes what the HUD's buttons ask of it.
class CHudTestMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CHudTestMinigame, CBaseMinigame)

public:
    using CBaseMinigame::ShowGuidelines;
    void OnSkipButtonPushed() override;
    void ShowGuidelines(const std::shared_ptr<CHierarchyObject>& popupSwitcher) override;
};

class CHudInput : public FakeInput
{
public:
    bool IsCursorOverWindow() override { return m_OverWindow; }
    bool m_OverWindow = true;
};

class CHudCursor : public CCursorStub
{
public:
    SCursorRequest GetCurrentRequestCopy() override { return m_Request; }
    vec2 GetCursorSize() override { return m_Size; }
    SCursorRequest m_Request;
    vec2 m_Size{0.0f, 0.0f};
};

class CHudProfile : public IProfile
{
public:
    bool IsLeftHandedMode() override { return m_LeftHanded; }
    int32_t IncrementProgress(int32_t) override { return 0; }
    void SetDifficulty(int32_t) override {}
    bool m_LeftHanded = false;
};

class CHudProfiles : public IProfileManager
{
public:
    std::shared_ptr<IProfile> GetActiveProfile() override { return m_Active; }
    bool IsCheatModeOn() override { return false; }
    std::shared_ptr<CHudProfile> m_Active;
};

class HudTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_TRUE(object) << name;
        return object;
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CClassTypeInfo>& type,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, type, parent));
        EXPECT_TRUE(object) << name;
        return object;
    }
    // Points the HUD's reference field at the object.
    void Refer(const std::string& field, const std::shared_ptr<CHierarchyObject>& object);
    // A scenario whose one track lasts the seconds.
    std::shared_ptr<CScenario> MakeScenario(const std::string& name, float seconds,
                                            const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // Runs the scenario's clock on in steps until it stops playing (at most
    // the seconds).
    static void RunOut(const std::shared_ptr<CScenario>& scenario, float seconds);
    static std::vector<std::string> TakeLog();

    CMesk m_Core;
    std::shared_ptr<CHudInput> m_Input = std::make_shared<CHudInput>();
    std::shared_ptr<CHudCursor> m_Cursor = std::make_shared<CHudCursor>();
    std::shared_ptr<CHudProfiles> m_Profiles = std::make_shared<CHudProfiles>();
    std::shared_ptr<CHudInventory> m_Inventory = std::make_shared<CHudInventory>();
    std::shared_ptr<CHudNeighbours> m_Neighbours = std::make_shared<CHudNeighbours>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHUD> m_Hud;
    int m_KeyNumber = 0;
};

} // namespace Kelvo::test
