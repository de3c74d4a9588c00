#include "tests/game/diary/StrategyGuideTestSupport.h"

#include "tests/support/FieldSetters.h"

namespace Kelvo::test {

void CGuideListeningInput::AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds)
{
    std::string note = "listen " + listener->GetName();
    for (int32_t kind : kinds)
        note += " " + std::to_string(kind);
    m_Notes.push_back(note);
    CWidgetsInputManager::AddListener(std::move(listener), kinds);
}

void CGuideListeningInput::RemoveListener(std::shared_ptr<CHierarchyObject> listener)
{
    m_Notes.push_back("unlisten " + listener->GetName());
    CWidgetsInputManager::RemoveListener(std::move(listener));
}

void StrategyGuideTest::SetUp()
{
    DiaryTest::SetUp();
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_LocaleSystem = m_Dictionary;
    MeskServices().m_JSONManager = m_Variables;
    MeskServices().m_FileSystem = m_Files;
    MeskServices().m_AtlasManager = m_Atlas;
    m_Input->widgets = m_Widgets;
    MeskServices().m_Input = m_Input;
}

void StrategyGuideTest::TearDown()
{
    m_Map->Clear();
    MeskServices().m_Input.reset();
    MeskServices().m_AtlasManager.reset();
    MeskServices().m_FileSystem.reset();
    MeskServices().m_JSONManager.reset();
    MeskServices().m_LocaleSystem.reset();
    MeskServices().m_Renderer.reset();
    DiaryTest::TearDown();
}

void StrategyGuideTest::MakeGuide(size_t slots)
{
    m_Guide = Make<CStrategyGuide>("Guide");
    m_Guide->SetWidth(400.0f);
    m_Guide->SetHeight(300.0f);
    m_Template = Make<CStrategyGuidePage>("Template", m_Guide);
    auto title = Make<CDynamicLabel>("Title", m_Template);
    m_Content = Make<CDynamicLabel>("Content", m_Template);
    m_Content->SetWidth(100.0f);
    SetLibraryField(m_Content, "Vertical Align", "1");
    m_Content->SetHeight(60.0f);
    Refer(m_Template, "Title Label", title);
    Refer(m_Template, "Content Label", m_Content);
    m_Slots.clear();
    for (size_t k = 0; k < slots; ++k) {
        m_Slots.push_back(Make<CStrategyGuidePopupSwitcher>("Slot" + std::to_string(k), m_Template));
        AppendLibraryReference(m_Template, "Image Popup Switchers", m_Slots.back());
    }
    Refer(m_Guide, "Template Page", m_Template);
}

void StrategyGuideTest::MakeNavigation()
{
    m_Prev = Make<CWidget>("Prev", m_Guide);
    m_Next = Make<CWidget>("Next", m_Guide);
    m_Back = Make<CWidget>("Back", m_Guide);
    m_Counter = Make<CDynamicLabel>("Counter", m_Guide);
    Refer(m_Guide, "Prev Page Widget", m_Prev);
    Refer(m_Guide, "Next Page Widget", m_Next);
    Refer(m_Guide, "Back To Table Of Content Widget", m_Back);
    Refer(m_Guide, "Page Number Label", m_Counter);
}

void StrategyGuideTest::MakeContents()
{
    m_Contents = Make<CStrategyGuidePage>("Contents", m_Guide);
    Refer(m_Guide, "Table Of Contents Page", m_Contents);
}

std::shared_ptr<CStrategyGuideChapter> StrategyGuideTest::AddChapter(const std::string& title,
                                                                     const std::vector<std::string>& steps,
                                                                     bool titleOnEveryPage,
                                                                     const std::shared_ptr<CHierarchyObject>& parent)
{
    auto chapter = Make<CStrategyGuideChapter>(title, parent ? parent : m_Guide);
    SetLibraryField(chapter, "Chapter Title", title);
    SetLibraryTexts(chapter, "Chapter Steps", steps);
    SetLibraryField(chapter, "Show Title On Every Page", titleOnEveryPage ? "1" : "0");
    return chapter;
}

void StrategyGuideTest::Activate()
{
    // A map a test cleared for another case is still active.
    m_Map->Deactivate();
    m_Guide->OnLoad();
    m_Map->Activate();
}

std::vector<std::string> StrategyGuideTest::PageTexts() const
{
    std::vector<std::string> texts;
    for (const SStrategyGuidePageData& page : m_Guide->GetPages())
        texts.push_back(page.m_Title + "|" + page.m_Content);
    return texts;
}

std::string StrategyGuideTest::LabelText(const std::shared_ptr<CHierarchyObject>& page, const std::string& label)
{
    auto found = std::dynamic_pointer_cast<CBaseLabel>(page ? page->FindChild(label) : nullptr);
    return found ? found->GetText() : "<none>";
}

std::string StrategyGuideTest::TakeNotes()
{
    std::string text;
    for (const std::string& note : m_Widgets->m_Notes)
        text += (text.empty() ? "" : ", ") + note;
    m_Widgets->m_Notes.clear();
    return text;
}

} // namespace Kelvo::test
