// A strategy guide in a play map for the guide tests: labels measured with a
// font of 10-pixel characters and 20-pixel lines, a dictionary, game
// variables, loose picture files, an atlas, and a widget input manager that
// notes who listens for which gestures.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "game/diary/StrategyGuide.h"
#include "game/diary/StrategyGuideActions.h"
#include "game/diary/StrategyGuideChapter.h"
#include "game/diary/StrategyGuidePage.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "tests/game/diary/DiaryTestSupport.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/TableLocale.h"
#include "tests/support/TableVariables.h"
#include "tests/widgets/LabelTestSupport.h"
#include "widgets/DynamicLabel.h"
#include "widgets/input/WidgetsInputManager.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {

// Knows only which picture names it holds.
class CGuideAtlas : public IMeskAtlasManager
{
public:
    void Init() override {}
    void Clear() override { m_Names.clear(); }
    bool Contains(const std::string& imageName) override { return m_Names.count(imageName) != 0; }
    const std::string& GetAtlasTextureName(const std::string&) override { return m_NoName; }
    const AtlasRect& GetAtlasRect(const std::string&) override { return m_Whole; }
    const AtlasRect& MapTexCoords(AtlasRect&, const std::string&, const AtlasRect&) override { return m_Whole; }
    std::shared_ptr<uv_transformer> GetEntryInfo(const std::string&) override { return nullptr; }
    bool IsRotated(const std::string&) override { return false; }
    bool FindEntry(const std::string&, std::string&, AtlasRect&, bool&, int&, int&, int&, int&) override
    {
        return false;
    }
    void LoadAtlases() override {}
    int GetImageKind(const std::string&) override { return 0; }
    bool GetImagePart(const std::string&, int, std::string (&)[3], AtlasRect (&)[3], int&, int&) override
    {
        return false;
    }

    std::set<std::string> m_Names;

private:
    const std::string m_NoName;
    const AtlasRect m_Whole{};
};

// Notes "listen <name> <kinds>" and "unlisten <name>".
class CGuideListeningInput : public CWidgetsInputManager
{
public:
    void AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds) override;
    void RemoveListener(std::shared_ptr<CHierarchyObject> listener) override;

    std::vector<std::string> m_Notes;
};

class StrategyGuideTest : public DiaryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The guide with its template page (title, content 100 by 60: three
    // lines, so three short steps) and the given number of picture slots.
    void MakeGuide(size_t slots = 0);
    // The map closed and a new one in its place, for a test's next case.
    void FreshMap()
    {
        m_Map->Clear();
        m_Map = CHierarchy::Create(false);
    }
    // Previous, next and back widgets and the page counter, referred to.
    void MakeNavigation();
    // A table of contents page, referred to.
    void MakeContents();
    std::shared_ptr<CStrategyGuideChapter> AddChapter(const std::string& title, const std::vector<std::string>& steps,
                                                      bool titleOnEveryPage = true,
                                                      const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // The map activated (the page build and the first page shown).
    void Activate();
    // Page contents as "title|content", one per page.
    std::vector<std::string> PageTexts() const;
    static std::string LabelText(const std::shared_ptr<CHierarchyObject>& page, const std::string& label);
    std::string Counter() const { return m_Counter ? m_Counter->GetText() : ""; }
    std::string TakeNotes();

    std::shared_ptr<CLabelRenderer> m_Renderer = std::make_shared<CLabelRenderer>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<Kelvo::Test::CTableVariables> m_Variables = std::make_shared<Kelvo::Test::CTableVariables>();
    std::shared_ptr<Kelvo::Test::CMemoryFileSystem> m_Files = std::make_shared<Kelvo::Test::CMemoryFileSystem>();
    std::shared_ptr<CGuideAtlas> m_Atlas = std::make_shared<CGuideAtlas>();
    std::shared_ptr<CGuideListeningInput> m_Widgets = std::make_shared<CGuideListeningInput>();
    std::shared_ptr<FakeInput> m_Input = std::make_shared<FakeInput>();

    std::shared_ptr<CStrategyGuide> m_Guide;
    std::shared_ptr<CStrategyGuidePage> m_Template;
    std::shared_ptr<CDynamicLabel> m_Content;
    std::vector<std::shared_ptr<CStrategyGuidePopupSwitcher>> m_Slots;
    std::shared_ptr<CStrategyGuidePage> m_Contents;
    std::shared_ptr<CWidget> m_Prev;
    std::shared_ptr<CWidget> m_Next;
    std::shared_ptr<CWidget> m_Back;
    std::shared_ptr<CDynamicLabel> m_Counter;
};

} // namespace Kelvo::test
