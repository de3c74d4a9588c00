// A panel whose children are pages shown one at a time, turned with a next
// and a previous button by short cross-fades. The pages' "Visible" fields are
// the state: the current page is the first visible one. With a common page,
// the last child stays visible on every page and is not counted. A saved
// container is not laid out again when it loads: the page the player was on
// and the buttons come back as they were.
#pragma once

#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CPageContainer : public CPanel
{
    KELVO_DECLARE_CLASS(CPageContainer, CPanel)

public:
    CPageContainer();
    ~CPageContainer() override;

    virtual void ShowNextPage();
    virtual void ShowPrevPage();
    virtual void ShowFirstPage();
    virtual void ShowLastPage();
    // Pages count from 1; other numbers, and the current one, change nothing.
    virtual void ShowPage(int32_t page);

    // The first visible page, 0 when none is.
    int32_t GetCurrentPage() const;
    int32_t GetPageCount() const;
    // Raises "OnShowNewPage".
    void OnNewPage();

    // Lays the first page out once.
    void OnLoad() override;
    // A container laid out goes with a save as such.
    bool SaveCustomData(IStreamWriter& writer) override;
    bool LoadCustomData(IStreamReader& reader, const GuidMap& idMap) override;

private:
    std::shared_ptr<CHierarchyObject> GetPage(int32_t page) const;

    bool m_HasCommonPage = false;
    reference_ptr<CWidget> m_NextButton;
    reference_ptr<CWidget> m_PrevButton;
    bool m_PagesInitialized = false;
};

// A page: runs its "OnShow" actions when it has finished appearing.
class CPage : public CPanel
{
    KELVO_DECLARE_CLASS(CPage, CPanel)

public:
    void OnShowPage();
};

// The container a page label or action works on: the reference's when it is
// set (nothing when it does not resolve), else the nearest page-container
// ancestor of the object.
std::shared_ptr<CPageContainer> FindPageContainer(const reference_ptr<CPageContainer>& reference,
                                                  const CHierarchyObject& object);

} // namespace Kelvo
