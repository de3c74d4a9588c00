// A fixture for the chat tests: the map objects' fixture with helpers that
// author chats, states and answers as the editor does (through their
// properties), a chat panel with its labels, a condition whose answer the
// test sets, and clicks that reach a label only where the map's picking
// would deliver them.
#pragma once

#include "core/reflection/ClassDeclaration.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatActions.h"
#include "game/chat/ChatPanel.h"
#include "logic/conditions/Condition.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// Answers what the test set.
class CChatTestCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CChatTestCondition, CCondition)

public:
    bool m_Holds = true;

protected:
    bool Evaluate() override { return m_Holds; }
};

// Journals the answer of a condition at the moment it is fired.
class CChatConditionProbe : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CChatConditionProbe, CHierarchyObject)

public:
    bool Fire() override;
    std::shared_ptr<CCondition> m_Condition;
};

class ChatFixture : public GameMapFixture
{
protected:
    static constexpr float kLabelX = 200.0f;
    static constexpr float kLabelTop = 100.0f;
    static constexpr float kLabelStep = 50.0f;

    std::shared_ptr<CChat> Chat(const std::string& name, const std::shared_ptr<CChatState>& start)
    {
        auto chat = Make<CChat>(name, "CChat");
        if (start)
            SetRef(chat, "Starting State", start);
        return chat;
    }
    std::shared_ptr<CChatState> State(const std::string& name)
    {
        auto state = Make<CChatState>(name, "CChatState");
        Set(state, "Header Text", name + ".header");
        return state;
    }
    // An answer appended to the state's "Options"; its text is its name.
    std::shared_ptr<CChatOption> Option(const std::shared_ptr<CChatState>& state, const std::string& name,
                                        const std::shared_ptr<CChatState>& next = nullptr)
    {
        auto option = Make<CChatOption>(name, "CChatOption");
        Set(option, "Text", name);
        if (next)
            SetRef(option, "Next State", next);
        AppendLibraryReference(state, "Options", option);
        return option;
    }
    std::shared_ptr<CChatTestCondition> Condition(const std::shared_ptr<CChatOption>& option, bool holds)
    {
        auto list = option->FindChild("Conditions");
        if (!list)
            list = m_Map->CreateObject("Conditions", CHierarchyObject::GetStaticTypeInfo(), option);
        auto condition = std::dynamic_pointer_cast<CChatTestCondition>(
            m_Map->CreateObject("Condition" + std::to_string(list->GetChildCount()),
                                CChatTestCondition::GetStaticTypeInfo(), list));
        EXPECT_NE(condition, nullptr);
        if (condition)
            condition->m_Holds = holds;
        return condition;
    }
    // A panel with a header label and the number of answer labels, loaded.
    std::shared_ptr<CChatPanel> Panel(int optionLabels, const std::string& name = "Panel")
    {
        auto panel = Make<CChatPanel>(name, "CChatPanel");
        Set(panel, "Position", "600:600");
        m_Header = Make<CLabel>(name + "Header", "CLabel");
        Set(m_Header, "Position", "200:20");
        SetRef(panel, "Header Label", m_Header);
        m_Labels.clear();
        for (int i = 0; i < optionLabels; ++i) {
            auto label = Make<CLabel>(name + "Label" + std::to_string(i), "CLabel");
            Set(label, "Position", std::to_string(kLabelX) + ":" + std::to_string(kLabelTop + kLabelStep * i));
            // Top-aligned, so that the label keeps its height without a font.
            Set(label, "Vertical Align", std::to_string(VALIGN_TOP));
            Set(label, "Width", "100");
            Set(label, "Height", "40");
            AppendLibraryReference(panel, "Option Labels", label);
            m_Labels.push_back(label);
        }
        panel->OnLoad();
        return panel;
    }
    // Whether the map's picking (under the pointer checks) finds the label.
    bool Clickable(size_t index)
    {
        const vec2 point{kLabelX + 10.0f, kLabelTop + kLabelStep * static_cast<float>(index) + 10.0f};
        bool found = false;
        return m_Map->GetRoot()->FindObjectAt(point, false, found) == m_Labels.at(index);
    }
    // A left click on the label, delivered only when the picking finds it.
    bool Click(size_t index)
    {
        if (!Clickable(index))
            return false;
        m_Labels[index]->OnClick(CLICK_LEFT, {});
        return true;
    }
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& label : m_Labels)
            texts.push_back(label->GetText());
        return texts;
    }
    void Step(float seconds) { m_Map->Update(seconds); }
    // Journals each listed event of the object as "<object>.<event>".
    void Hear(const std::shared_ptr<CHierarchyObject>& object, const std::vector<std::string>& events)
    {
        for (const std::string& event : events)
            AddJournalAction(object, event, object->GetName() + "." + event);
    }

    std::shared_ptr<CLabel> m_Header;
    std::vector<std::shared_ptr<CLabel>> m_Labels;
};

} // namespace Kelvo::test
