// The strategy guide: the game's walkthrough as a book of pages, leafed
// through with previous and next buttons or a flick, from an optional table
// of contents. The pages are not laid out by hand: every activation of the
// guide's map pours the steps of its chapters into a page list, as many
// consecutive steps per page as the template page's content label holds.
// Only the template and one clone of it show content pages, used in turn so
// that the outgoing page can fade out while the incoming one fades in.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "game/objects/GestureListening.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CDynamicLabel;
class CStrategyGuideChapter;
class CStrategyGuidePage;

struct SStrategyGuidePageData
{
    std::string m_Title;
    std::string m_Content;
    // Positions in the picture list, end one past the last.
    int32_t m_FirstPicture = 0;
    int32_t m_EndPicture = 0;
    // False only for the table of contents, always page 0.
    bool m_IsContentPage = true;
};

class CStrategyGuide : public CPanel
{
    KELVO_DECLARE_CLASS(CStrategyGuide, CPanel)

public:
    CStrategyGuide();
    ~CStrategyGuide() override;

    // With fades unless immediate; false for an index past the page list.
    bool ShowPage(uint32_t index, bool immediate);
    std::shared_ptr<CStrategyGuidePage> GetPageWidget(uint32_t index);
    bool UpdateNavigationButtons(uint32_t index, bool immediate);
    bool UpdatePageNumber(uint32_t index);
    bool ShowTableOfContents(bool immediate);
    bool HasTableOfContents() const;

    // Registers for flicks in the next update (deferred) or at once.
    void RequestFlickListening(bool deferred);
    void StopFlickListening();

    // The page build: all lists from the chapters, numbering the chapters.
    void BuildPages();
    // The object and its subtree's chapters, pre-order.
    static void CollectChapters(const std::shared_ptr<CHierarchyObject>& object,
                                std::vector<std::shared_ptr<CStrategyGuideChapter>>& chapters);
    // The step key's picture "<key>.png" when it is a file or in an atlas.
    static bool FindStepImage(const std::string& key, std::string& picture);
    // "_thumb" before the picture's last ".", or appended; false for an empty name.
    static bool MakeThumbnailName(const std::string& picture, std::string& thumbnail);
    // Hides the contents and the template and makes the clone once.
    bool PreparePageInstances();
    std::shared_ptr<CStrategyGuidePage> ClonePage(const std::shared_ptr<CHierarchyObject>& parent,
                                                  const std::shared_ptr<CStrategyGuidePage>& page);
    // Writes the page-list entry into the page object.
    void FillPage(const std::shared_ptr<CStrategyGuidePage>& page, uint32_t index);

    void OnNextWidgetClick();
    void OnPrevWidgetClick();
    void OnBackToTableWidgetClick();

    const std::vector<SStrategyGuidePageData>& GetPages() const { return m_Pages; }
    const std::vector<std::string>& GetPictures() const { return m_Pictures; }
    const std::vector<int32_t>& GetChapterStarts() const { return m_ChapterStarts; }
    int32_t GetCurrentPageIndex() const { return m_CurrentPage; }
    std::shared_ptr<CStrategyGuidePage> GetPageInstance(int which) const { return m_Instances[which & 1].lock(); }
    std::shared_ptr<CStrategyGuidePage> GetShownPage() const { return m_ShownPage.lock(); }
    bool IsFlickRegistered() const { return m_FlickListening.IsRegistered(); }
    bool WantsFlicks() const { return m_FlickListening.IsWanted(); }

    void Update(float seconds) override;
    void CollectFontTexts(FontTextList& texts) override;
    void CollectResourceNames(std::vector<std::string>& names) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void OnLoad() override;
    // The page on show and the instance it is on go with a save, so that a
    // loaded guide opens where it was left.
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& object, SGestureEventInfo* gesture) override;
    void OnVisibilityChanged() override;
    void Show(const SEventCallInfo& info) override;
    void ShowDirect() override;
    void Hide() override;

private:
    reference_ptr<CDynamicLabel> m_PageNumberLabel;
    reference_ptr<CWidget> m_PrevPageWidget;
    reference_ptr<CWidget> m_NextPageWidget;
    reference_ptr<CWidget> m_BackToTableWidget;
    reference_ptr<CStrategyGuidePage> m_TableOfContentsPage;
    reference_ptr<CStrategyGuidePage> m_TemplatePage;
    float m_PageFadeTime = 0.125f;
    float m_ButtonFadeTime = 0.125f;
    bool m_UseFlickGesture = true;
    bool m_DisplayTotalPageCount = true;
    std::string m_PageCountDivider = " / ";

    // Rebuilt on every activation, never saved.
    std::vector<SStrategyGuidePageData> m_Pages;
    std::vector<std::string> m_Pictures;
    std::vector<int32_t> m_ChapterStarts;
    std::weak_ptr<CStrategyGuidePage> m_Instances[2];
    int m_Selector = 0;
    std::weak_ptr<CStrategyGuidePage> m_ShownPage;
    int32_t m_CurrentPage = 0;
    CGestureListening m_FlickListening{GestureKindSet{GESTURE_FLICK}};
};

} // namespace Kelvo
