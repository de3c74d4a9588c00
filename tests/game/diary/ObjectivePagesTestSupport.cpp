#include "tests/game/diary/ObjectivePagesTestSupport.h"

#include "tests/support/MapForms.h"

namespace Kelvo::test {

std::shared_ptr<CHierarchyObject> FindObjectiveNamedBelow(const std::shared_ptr<CHierarchyObject>& object,
                                                          const std::string& name)
{
    if (!object)
        return {};
    if (object->GetName() == name)
        return object;
    for (int i = 0; i < object->GetChildCount(); ++i)
        if (std::shared_ptr<CHierarchyObject> found = FindObjectiveNamedBelow(object->GetChild(i), name))
            return found;
    return {};
}

void CNotingHintDisplay::ShowCursorContext(const std::string& textKey, const color&, const std::string&)
{
    DiaryJournal().push_back("hint " + textKey);
}

void CNotingHintDisplay::HideCursorContext()
{
    DiaryJournal().push_back("unhint");
}

bool CNotingCursor::SetCursor(int32_t priority, const std::string& name)
{
    DiaryJournal().push_back("cursor " + std::to_string(priority) + " " + name);
    return true;
}

void CObjectiveProfile::AddLastObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    DiaryJournal().push_back("last+" + objective->GetName());
}

void CObjectiveProfile::RemoveLastObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    DiaryJournal().push_back("last-" + objective->GetName());
}

void ObjectivePagesTest::SetUp()
{
    DiaryTest::SetUp();
    m_Renderer->m_Fonts["Active"] = std::make_shared<CFixedFont>();
    m_Renderer->m_Fonts["Inactive"] = std::make_shared<CFixedFont>();
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_LocaleSystem = m_Dictionary;
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_ProfileManager = m_Profiles;
    SetCursorContextDisplay(m_HintDisplay);
}

void ObjectivePagesTest::TearDown()
{
    m_Map->Clear();
    SetCursorContextDisplay({});
    MeskServices().m_ProfileManager.reset();
    MeskServices().m_Cursor.reset();
    MeskServices().m_LocaleSystem.reset();
    MeskServices().m_Renderer.reset();
    DiaryTest::TearDown();
}

void ObjectivePagesTest::MakeGenerator(size_t areas)
{
    m_Diary = Make<CDiary>("Diary");
    m_Tab = Make<CDiaryTab>("Tab", m_Diary);
    for (const char* event : {"OnFirstPageReached", "OnLastPageReached", "OnFirstPageLeaved", "OnLastPageLeaved"})
        AddAction(m_Tab, event, event);
    m_Generator = Make<CDiaryPageGenerator>("Generator", m_Tab);
    AddAction(m_Generator, "OnObjectiveAdded", "Added");
    AddAction(m_Generator, "OnObjectiveCompleted", "Completed");
    for (size_t k = 0; k < areas; ++k) {
        auto area = Make<CDiaryPageGenerationArea>("Area" + std::to_string(k + 1), m_Generator);
        area->SetWidth(200.0f);
        area->SetHeight(100.0f);
        area->SetPosition({300.0f * static_cast<float>(k), 0.0f});
        m_Areas.push_back(area);
    }
    MakeStyles();
    m_Generator->OnLoad();
    m_Tab->OnLoad();
    TakeJournal();
}

std::shared_ptr<CDiaryObjective> ObjectivePagesTest::MakeObjective(const std::string& name, int descriptionLines)
{
    auto objective = Make<CDiaryObjective>(name, m_Generator);
    SetField(objective, "Title", name + "_T");
    SetField(objective, "Description", name + "_D");
    std::string description = "d";
    for (int k = 1; k < descriptionLines; ++k)
        description += "\nd";
    m_Dictionary->m_Texts[name + "_D"] = description;
    return objective;
}

void ObjectivePagesTest::MakeStyles()
{
    const struct
    {
        const char* name;
        const char* field;
        const char* font;
        color colour;
    } styles[] = {
        {"ActiveTitle", "Active title font style", "Active", {1, 0, 0, 1}},
        {"InactiveTitle", "Inactive title font style", "Inactive", {0, 1, 0, 0.5f}},
        {"ActiveDesc", "Active desc font style", "Active", {0, 0, 1, 1}},
        {"InactiveDesc", "Inactive desc font style", "Inactive", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& style : styles) {
        auto made = Make<CDiaryObjectiveStyle>(style.name);
        made->SetFontName(style.font);
        made->SetColor(style.colour);
        Refer(m_Generator, style.field, made);
    }
}

std::shared_ptr<CLabel> ObjectivePagesTest::Label(const std::string& name) const
{
    return std::dynamic_pointer_cast<CLabel>(FindObjectiveNamedBelow(m_Map->GetRoot(), name));
}

void ObjectivePagesTest::Reload()
{
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, Kelvo::Test::EMapForm::Compiled);
    ASSERT_FALSE(bytes.empty());
    m_Tab.reset();
    m_Generator.reset();
    m_Diary.reset();
    m_Areas.clear();
    m_Map->Clear();
    m_Map = Kelvo::Test::ReadMapForm(bytes, Kelvo::Test::EMapForm::Compiled);
    m_Generator = std::dynamic_pointer_cast<CDiaryPageGenerator>(FindObjectiveNamedBelow(m_Map->GetRoot(), "Generator"));
    m_Tab = std::dynamic_pointer_cast<CDiaryTab>(FindObjectiveNamedBelow(m_Map->GetRoot(), "Tab"));
    ASSERT_TRUE(m_Generator);
    ASSERT_TRUE(m_Tab);
}

std::vector<std::string> ObjectivePagesTest::Placement() const
{
    std::vector<std::string> placed;
    for (const auto& entry : m_Generator->GetEntries()) {
        std::shared_ptr<CLabel> title = entry->GetTitleLabel();
        std::shared_ptr<CLabel> description = entry->GetDescriptionLabel();
        if (!title || !description) {
            placed.push_back("-");
            continue;
        }
        std::shared_ptr<CHierarchyObject> parent = title->GetParent();
        placed.push_back(title->GetName() + "@" + (parent ? parent->GetName() : "-") + ":" +
                         std::to_string(static_cast<int>(title->GetPosition().y)) + "+" +
                         std::to_string(static_cast<int>(description->GetPosition().y - title->GetPosition().y)));
    }
    return placed;
}

} // namespace Kelvo::test
