// What a diary tab asks of a page generator among its children: the
// generator then owns the tab's pages and its current page, and the tab only
// forwards requests to it.
#pragma once

#include <cstdint>

namespace Kelvo {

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

} // namespace Kelvo
