#include "core/engine/interface/MeskServices.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/InterfaceActions.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/support/TableVariables.h"
#include "tests/support/TempFolder.h"
#include "widgets/Checkbox.h"
#include "widgets/ToggleButton.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

namespace Kelvo::Test {
namespace {

class InterfaceActionsTest : public GameActionTest
{
protected:
    std::shared_ptr<CToggleButton> MakeButton(const std::string& name, bool toggled,
                                              const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto button = Make<CToggleButton>(name, parent);
        button->SetToggledSilent(toggled);
        Listed(button, "OnPressedIn", name + "In");
        Listed(button, "OnPressedOut", name + "Out");
        return button;
    }
    std::shared_ptr<CCheckbox> MakeBox(const std::string& name, bool checked,
                                       const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto box = Make<CCheckbox>(name, parent);
        box->SetChecked(checked);
        Listed(box, "OnCheck", name + "Check");
        Listed(box, "OnUncheck", name + "Uncheck");
        return box;
    }
};

struct SToggleCase
{
    bool before;
    int operation;
    bool after;
    const char* journal;
};

TEST_F(InterfaceActionsTest, ToggleButtonOperationsOnAToggleButton)
{
    const SToggleCase cases[] = {
        {false, 0, true, "BIn:execute"}, {true, 0, false, "BOut:execute"}, {false, 1, true, "BIn:execute"},
        {true, 1, true, ""},             {true, 2, false, "BOut:execute"}, {false, 2, false, ""},
        {true, 3, true, ""},             {false, -1, false, ""},
    };
    for (const SToggleCase& c : cases) {
        auto button = MakeButton("B", c.before);
        auto action = Make<CToggleButtonAction>("Toggle");
        action->m_Button = Ref<CWidget>(button);
        Property(action, "Operation type")->SetInt(c.operation);
        Journal().clear();
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(button->IsToggled(), c.after) << c.before << " " << c.operation;
        EXPECT_EQ(JournalText(), c.journal) << c.before << " " << c.operation;
        m_Map->RemoveObject(button);
        m_Map->RemoveObject(action);
    }
}

TEST_F(InterfaceActionsTest, ToggleButtonOperationsOnACheckBox)
{
    const SToggleCase cases[] = {
        {false, 0, true, "XCheck:execute"}, {true, 0, false, "XUncheck:execute"}, {false, 1, true, "XCheck:execute"},
        {true, 1, true, ""},                {true, 2, false, "XUncheck:execute"}, {false, 2, false, ""},
        {true, 3, true, ""},
    };
    for (const SToggleCase& c : cases) {
        auto box = MakeBox("X", c.before);
        auto action = Make<CToggleButtonAction>("Toggle");
        action->m_Button = Ref<CWidget>(box);
        Property(action, "Operation type")->SetInt(c.operation);
        Journal().clear();
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(box->IsChecked(), c.after) << c.before << " " << c.operation;
        EXPECT_EQ(JournalText(), c.journal) << c.before << " " << c.operation;
        m_Map->RemoveObject(box);
        m_Map->RemoveObject(action);
    }
}

TEST_F(InterfaceActionsTest, AToggledCheckBoxOfARadioGroupStaysChecked)
{
    auto group = Make<CRadioGroup>("Group");
    auto box = MakeBox("X", true, group);
    group->OnLoad();
    auto action = Make<CToggleButtonAction>("Toggle");
    action->m_Button = Ref<CWidget>(box);
    Journal().clear();
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(JournalText(), "");
}

TEST_F(InterfaceActionsTest, ToggleButtonActionSucceedsWithoutAButton)
{
    auto action = Make<CToggleButtonAction>("Toggle");
    EXPECT_TRUE(Fire(action));
    action->m_Button = Ref<CWidget>(Make<CWidget>("Plain"));
    EXPECT_TRUE(Fire(action));
}

TEST_F(InterfaceActionsTest, ResetRadioGroupPressesOutEveryMember)
{
    auto group = Make<CRadioGroup>("Group");
    auto a = MakeButton("A", false, group);
    auto b = MakeButton("B", true, Make<CWidget>("Panel", group));
    auto c = MakeButton("C", false, group);
    group->OnLoad();
    auto action = Make<CResetRadioGroupAction>("Reset");
    EXPECT_FALSE(Fire(action));
    action->m_RadioGroup = Ref<CRadioGroup>(group);
    Journal().clear();
    EXPECT_TRUE(Fire(action));
    EXPECT_EQ(JournalText(), "BOut:execute");
    for (const auto& button : {a, b, c})
        EXPECT_FALSE(button->IsToggled()) << button->GetName();
}

// A desktop handler of our own that appends each address it gets to a log.
class OpenURLActionTest : public InterfaceActionsTest
{
protected:
    void SetUp() override
    {
        InterfaceActionsTest::SetUp();
        const std::string script = m_Folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n");
        chmod(script.c_str(), 0755);
        m_Log = script + ".log";
        m_Variables->m_Values = {{"STORE_LINK", "https://example.org/store"}, {"EMPTY", ""}};
        MeskServices().m_JSONManager = m_Variables;
    }
    void TearDown() override
    {
        MeskServices().m_JSONManager.reset();
        InterfaceActionsTest::TearDown();
    }

    // The log once it holds that many lines (a while at most).
    std::string WaitForLines(size_t count) const
    {
        std::string text;
        for (int i = 0; i < 2000; ++i) {
            if (std::filesystem::exists(m_Log))
                text = TempFolder::Read(m_Log);
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
    bool Open(const std::string& url)
    {
        auto action = Make<COpenURLAction>("Open");
        Property(action, "URL")->SetString(url);
        return Fire(action);
    }

    TempFolder m_Folder;
    ScopedEnv m_Path{"PATH",
                     m_Folder / "bin:" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    std::string m_Log;
    std::shared_ptr<CTableVariables> m_Variables = std::make_shared<CTableVariables>();
};

TEST_F(OpenURLActionTest, AKeyOfTheGameVariablesOpensItsValueAndOtherTextOpensAsItIs)
{
    EXPECT_TRUE(Open("STORE_LINK"));
    EXPECT_EQ(WaitForLines(1), "https://example.org/store\n");
    EXPECT_TRUE(Open("https://example.org/a b"));
    EXPECT_EQ(WaitForLines(2), "https://example.org/store\nhttps://example.org/a b\n");
    // A key with an empty value is taken as the address itself.
    EXPECT_TRUE(Open("EMPTY"));
    EXPECT_EQ(WaitForLines(3), "https://example.org/store\nhttps://example.org/a b\nEMPTY\n");

    // Nothing for an empty address; the next one is the only further line.
    EXPECT_TRUE(Open(""));
    EXPECT_TRUE(Open("last"));
    EXPECT_EQ(WaitForLines(4), "https://example.org/store\nhttps://example.org/a b\nEMPTY\nlast\n");
}

TEST_F(OpenURLActionTest, WithoutGameVariablesTheTextIsTheAddress)
{
    MeskServices().m_JSONManager.reset();
    EXPECT_TRUE(Open("STORE_LINK"));
    EXPECT_EQ(WaitForLines(1), "STORE_LINK\n");
}

TEST_F(OpenURLActionTest, NeverAProbeHitAndOpensNothingWhileProbing)
{
    auto action = Make<COpenURLAction>("Open");
    Property(action, "URL")->SetString("first");
    Make<CProbeCondition>("Conditions_0", action)->m_MatchesProbe = true;
    SetActionProbeMode(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_FALSE(GetActionProbeResult());
    SetActionProbeMode(false);
    EXPECT_TRUE(Open("second"));
    EXPECT_EQ(WaitForLines(1), "second\n");
}

} // namespace
} // namespace Kelvo::Test
