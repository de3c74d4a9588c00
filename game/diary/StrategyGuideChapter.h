// One chapter of the strategy guide's walkthrough: a title key and the text
// keys of its steps in reading order, placed anywhere under the guide. The
// guide numbers the chapters on every page build; the show-chapter action
// reads that number.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class CStrategyGuideChapter : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CStrategyGuideChapter, CHierarchyObject)

public:
    CStrategyGuideChapter();
    ~CStrategyGuideChapter() override;

    const std::string& GetTitleKey() const { return m_ChapterTitle; }
    const std::vector<std::string>& GetStepKeys() const { return m_ChapterSteps; }
    bool ShowsTitleOnEveryPage() const { return m_ShowTitleOnEveryPage; }

    int32_t GetChapterIndex() const { return m_ChapterIndex; }
    void SetChapterIndex(int32_t index) { m_ChapterIndex = index; }

private:
    std::string m_ChapterTitle;
    std::vector<std::string> m_ChapterSteps;
    bool m_ShowTitleOnEveryPage = true;

    int32_t m_ChapterIndex = 0;
};

} // namespace Kelvo
