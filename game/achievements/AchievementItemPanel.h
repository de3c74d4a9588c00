// A widget of a menu or list screen that shows one achievement: its locked
// or unlocked look, a progress bar, a "done/total" label and a mark when it
// was posted to a social network; hidden achievements hide the whole panel.
// It shows the achievement as of its last refresh and never changes progress.
#pragma once

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"
#include "game/achievements/Achievement.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CAchievementItemPanel : public CWidget
{
    KELVO_DECLARE_CLASS(CAchievementItemPanel, CWidget)

public:
    // The characters every progress text is made of.
    static constexpr const char* kProgressCharacters = "0123456789/";

    CAchievementItemPanel();
    ~CAchievementItemPanel() override;

    void OnLoad() override;
    void PreloadResources(bool fromFile) override;
    void OnVisibilityChanged() override;
    void CollectFontTexts(FontTextList& texts) override;

    // Brings every part up to date with the achievement; nothing in maps
    // opened by the tools.
    void Refresh() override;
    // Marks the achievement posted (bit 2) and shows the mark; false without
    // an achievement.
    virtual bool MarkPosted();

    // "%d/%d" of the rounded share of the maximum and the maximum.
    static std::string FormatProgress(float progress, int32_t maximum);

private:
    void RefreshParts();

    reference_ptr<CAchievement> m_Achievement;
    reference_ptr<CHierarchyObject2D> m_LockedContent;
    reference_ptr<CHierarchyObject2D> m_UnlockedContent;
    reference_ptr<CProgressBar> m_ProgressBar;
    int32_t m_ProgressMaxValue = 0;
    reference_ptr<CLabel> m_ProgressLabel;
    reference_ptr<CHierarchyObject2D> m_WasPostedIcon;

    // Showing the panel tells it of its visibility, which refreshes again.
    bool m_Refreshing = false;
};

} // namespace Kelvo
