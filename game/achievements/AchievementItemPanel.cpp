#include "game/achievements/AchievementItemPanel.h"

#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/achievements/Achievement.h"
#include "widgets/Label.h"
#include "widgets/ProgressBar.h"

#include <cstdio>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CAchievementItemPanel, 0)

namespace {

// The bit a panel's post sets.
constexpr int32_t kPostedBit = 2;

void ShowOrHide(const std::shared_ptr<CHierarchyObject2D>& object, bool show)
{
    if (!object)
        return;
    if (show)
        object->ShowDirect();
    else
        object->Hide();
}

} // namespace

bool CAchievementItemPanel::DeclareClass(CClassDeclaration<CAchievementItemPanel>& c)
{
    using C = CAchievementItemPanel;
    c.Field<&C::m_Achievement>("Achievement").Describe("Select an achievement object to be presented by this object.");
    c.Field<&C::m_LockedContent>("Locked Content")
        .Describe("The container used to display the Achievement when it is not unlocked.");
    c.Field<&C::m_UnlockedContent>("Unlocked Content")
        .Describe("The container used to display the Achievement when it is unlocked.");
    c.Field<&C::m_ProgressBar>("Progress Bar").Describe("Progress bar to indicate Achievement progress.");
    c.Field<&C::m_ProgressMaxValue>("Progress Max Value").Describe("Maximum value to calculate numerical progress.");
    c.Field<&C::m_ProgressLabel>("Progress Label")
        .Describe("A label to indicate achievement progress as a numerical progress.");
    c.Field<&C::m_WasPostedIcon>("Was Posted Icon")
        .Describe("A reference to an image that indicates that the achievement has been posted.");
    c.Function("GenerateList", &C::Refresh);
    return true;
}

CAchievementItemPanel::CAchievementItemPanel() = default;

CAchievementItemPanel::~CAchievementItemPanel() = default;

void CAchievementItemPanel::OnLoad()
{
    CWidget::OnLoad();
    Refresh();
}

void CAchievementItemPanel::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        Refresh();
}

void CAchievementItemPanel::OnVisibilityChanged()
{
    CWidget::OnVisibilityChanged();
    if (IsVisibleInTree())
        Refresh();
}

void CAchievementItemPanel::CollectFontTexts(FontTextList& texts)
{
    CWidget::CollectFontTexts(texts);
    if (std::shared_ptr<CLabel> label = m_ProgressLabel.Get())
        texts.emplace_back(label->GetFontName(), kProgressCharacters);
}

std::string CAchievementItemPanel::FormatProgress(float progress, int32_t maximum)
{
    const int32_t done = static_cast<int32_t>(progress * static_cast<float>(maximum) + 0.5f);
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", done, maximum);
    return text;
}

void CAchievementItemPanel::Refresh()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || m_Refreshing)
        return;
    m_Refreshing = true;
    RefreshParts();
    m_Refreshing = false;
}

void CAchievementItemPanel::RefreshParts()
{
    std::shared_ptr<CAchievement> achievement = m_Achievement.Get();
    if (!achievement)
        return;
    if (achievement->IsHidden()) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    const float progress = achievement->GetProgress();
    if (std::shared_ptr<CProgressBar> bar = m_ProgressBar.Get())
        bar->SetValue(progress);
    if (std::shared_ptr<CLabel> label = m_ProgressLabel.Get())
        label->SetTextKey(FormatProgress(progress, m_ProgressMaxValue));
    const bool completed = achievement->IsCompleted();
    ShowOrHide(m_UnlockedContent.Get(), completed);
    ShowOrHide(m_LockedContent.Get(), !completed);
    ShowOrHide(m_WasPostedIcon.Get(), achievement->GetWasPosted() > 0);
}

bool CAchievementItemPanel::MarkPosted()
{
    std::shared_ptr<CAchievement> achievement = m_Achievement.Get();
    if (!achievement)
        return false;
    achievement->MarkPosted(achievement->GetWasPosted() | kPostedBit);
    ShowOrHide(m_WasPostedIcon.Get(), true);
    return true;
}

} // namespace Kelvo
