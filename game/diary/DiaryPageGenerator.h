// The objective pages of a diary tab. A page generator among the tab's
// children writes every listed objective as an entry (a title and a
// description label) into the areas below it, top to bottom, area after area;
// when the last area of a page is full it opens a new page with the same
// areas. One page shows at a time; the tab browses them through the
// generator, which then owns the tab's pages and current page.
//
// Entries are saved with the generator as ids of their labels, objective,
// generator and state panel; the labels and panels are ordinary objects of
// the map. Loading only reconnects the entries and lays them out anew.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/DiaryTargets.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CDiaryObjective;
class CDiaryObjectiveStyle;
class CDiaryTab;
class CLabel;
class CObjective;
struct SEventCallInfo;

class IDiaryPageGenerator
{
public:
    virtual ~IDiaryPageGenerator() = default;
    virtual int32_t GetCurrentPageIndex() = 0;
    // The page the tab wants next; the tab raises and lowers it freely and
    // clamps it when it switches pages.
    virtual int32_t GetRequestedPageIndex() = 0;
    virtual void SetRequestedPageIndex(int32_t index) = 0;
    virtual int32_t GetPageCount() = 0;
    // Makes the page current and raises the tab's first and last page events.
    virtual void ShowPage(int32_t index) = 0;
};

// One rectangle of a generated page; entries start at its top-left corner.
class CDiaryPageGenerationArea : public CWidget
{
    KELVO_DECLARE_CLASS(CDiaryPageGenerationArea, CWidget)
};

class CDiaryPageGenerator : public CPanel, public IDiaryPageGenerator, public IObjectiveList
{
    KELVO_DECLARE_CLASS(CDiaryPageGenerator, CPanel)

public:
    // The block kind of the saved entries.
    static constexpr uint32_t kEntriesBlock = 2;

    using EntryPtr = std::shared_ptr<CObjective>;

    // One area of a page and the entries in it, top to bottom.
    struct page_area
    {
        reference_ptr<CDiaryPageGenerationArea> m_Area;
        std::vector<EntryPtr> m_Entries;

        // An area that is gone takes nothing.
        bool TryAdd(const EntryPtr& entry);
        void SetEntriesVisible(bool visible);
    };

    // One generated page: a slot per area in use, in area order.
    struct single_page
    {
        std::vector<page_area> m_Areas;

        bool TryAdd(const EntryPtr& entry, const std::vector<reference_ptr<CDiaryPageGenerationArea>>& areas);
        void SetEntriesVisible(bool visible);
    };

    CDiaryPageGenerator();
    ~CDiaryPageGenerator() override;

    // Lists the objective once, on the last page; an entry higher than every
    // area is not listed and leaves nothing behind.
    void AddObjective(const std::shared_ptr<CDiaryObjective>& objective);
    // Restyles a listed objective as done; an unlisted one is left alone.
    void CompleteObjective(const std::shared_ptr<CDiaryObjective>& objective);
    void PlaceEntry(const EntryPtr& entry);
    void ConnectEntryEvents(const EntryPtr& entry);
    void RebuildPages();
    std::shared_ptr<CDiaryTab> FindTab();

    void OnObjectiveClicked(const SEventCallInfo& info);
    void OnHintShow();
    void OnHintHide();

    bool GetActiveTitleFont(std::string& font);
    bool GetInactiveTitleFont(std::string& font);
    bool GetActiveDescriptionFont(std::string& font);
    bool GetInactiveDescriptionFont(std::string& font);
    bool GetAddedLabelFont(std::string& font);

    const std::vector<EntryPtr>& GetEntries() const { return m_Entries; }
    const std::vector<std::shared_ptr<single_page>>& GetPages() const { return m_Pages; }
    const std::vector<reference_ptr<CDiaryPageGenerationArea>>& GetAreas() const { return m_Areas; }

    // IDiaryPageGenerator
    int32_t GetCurrentPageIndex() override { return m_CurrentPage; }
    int32_t GetRequestedPageIndex() override { return m_RequestedPage; }
    void SetRequestedPageIndex(int32_t index) override { m_RequestedPage = index; }
    int32_t GetPageCount() override { return static_cast<int32_t>(m_Pages.size()); }
    void ShowPage(int32_t index) override;

    // IObjectiveList
    void UnlockObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    void CompleteObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    SObjectiveFonts GetObjectiveFonts() override;

    bool CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys) override;
    void CollectFontTexts(FontTextList& texts) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;
    bool SaveCustomData(IStreamWriter& writer) override;
    void Destroy() override;
    void OnLoad() override;

private:
    // The objective's entry; empty when it is not listed here.
    EntryPtr FindEntry(const std::shared_ptr<CDiaryObjective>& objective) const;
    // Whether some area is strictly higher than the entry at its width.
    bool FitsSomeArea(const EntryPtr& entry) const;
    // The state picture centred on the title's left edge.
    void ShowStatePicture(const EntryPtr& entry, const std::string& texture, bool setBlendMode);
    // The prefix and the entry's title, both translated, on the label.
    void Announce(const reference_ptr<CLabel>& label, const std::string& prefix, const EntryPtr& entry);
    // Removes the labels and panel an entry that was not listed made.
    void Discard(const EntryPtr& entry);
    void FireTabEvent(const char* event);
    bool HasStatePictures() const { return !m_NotAccomplishedImage.empty() || !m_AccomplishedImage.empty(); }

    reference_ptr<CDiaryObjectiveStyle> m_ActiveTitleStyle;
    reference_ptr<CDiaryObjectiveStyle> m_InactiveTitleStyle;
    reference_ptr<CDiaryObjectiveStyle> m_ActiveDescriptionStyle;
    reference_ptr<CDiaryObjectiveStyle> m_InactiveDescriptionStyle;
    reference_ptr<CLabel> m_CompletedLabel;
    std::string m_CompletedPrefix;
    reference_ptr<CLabel> m_AddedLabel;
    std::string m_AddedPrefix;
    reference_ptr<CWidget> m_NotesControl;
    std::string m_AccomplishedImage;
    std::string m_NotAccomplishedImage;
    std::string m_TitleHint;
    color m_TitleHintColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string m_TitleHintBackground;
    int32_t m_TitleCursor = 0;

    int32_t m_CurrentPage = -1;
    int32_t m_RequestedPage = 0;
    std::vector<reference_ptr<CDiaryPageGenerationArea>> m_Areas;
    std::vector<EntryPtr> m_Entries;
    std::vector<std::shared_ptr<single_page>> m_Pages;
    // Weak: the tab holds the generator among its children.
    std::weak_ptr<CDiaryTab> m_Tab;
};

} // namespace Kelvo
