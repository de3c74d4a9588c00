// The page generator when the story moves on: listing and completing
// objectives, the labels that announce them, clicks on titles, the hint at
// the cursor and the fonts its texts need.
#include "game/diary/DiaryPageGenerator.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/EventCallInfo.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryObjectiveEntry.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryTab.h"
#include "game/project/interface/IProfileManager.h"
#include "platform/input/ICursor.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/Label.h"
#include "widgets/input/Cursor.h"

namespace Kelvo {

namespace {

// The cursor request the title hint makes.
constexpr int32_t kHintCursorPriority = 3;

std::string Translated(const std::string& key)
{
    if (key.empty())
        return {};
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> texts = core ? core->GetLocaleSystem() : nullptr;
    std::string text = key;
    if (texts)
        texts->GetText(key.c_str(), text);
    return text;
}

std::shared_ptr<IProfile> ActiveProfile()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles ? profiles->GetActiveProfile() : nullptr;
}

void SetHintCursor(const std::string& name)
{
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
        cursor->SetCursor(kHintCursorPriority, name);
}

template <class T>
bool FontOf(const reference_ptr<T>& reference, std::string& font)
{
    std::shared_ptr<T> label = reference.Get();
    if (label)
        font = label->GetFontName();
    return label != nullptr;
}

} // namespace

CDiaryPageGenerator::EntryPtr CDiaryPageGenerator::FindEntry(const std::shared_ptr<CDiaryObjective>& objective) const
{
    for (const EntryPtr& entry : m_Entries)
        if (entry->IsFor(objective))
            return entry;
    return {};
}

bool CDiaryPageGenerator::FitsSomeArea(const EntryPtr& entry) const
{
    for (const reference_ptr<CDiaryPageGenerationArea>& reference : m_Areas) {
        std::shared_ptr<CDiaryPageGenerationArea> area = reference.Get();
        if (!area)
            continue;
        entry->SetWidth(area->GetWidth());
        // Strictly higher: an entry filling a whole area is refused.
        if (area->GetHeight() > entry->GetHeight())
            return true;
    }
    return false;
}

void CDiaryPageGenerator::Discard(const EntryPtr& entry)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return;
    // The state panel goes with the title label, its parent.
    if (std::shared_ptr<CLabel> title = entry->GetTitleLabel())
        map->RemoveObject(title);
    if (std::shared_ptr<CLabel> description = entry->GetDescriptionLabel())
        map->RemoveObject(description);
}

void CDiaryPageGenerator::AddObjective(const std::shared_ptr<CDiaryObjective>& objective)
{
    if (!objective || FindEntry(objective))
        return;
    auto entry = std::make_shared<CObjective>();
    entry->Create(objective, SelfAs<CDiaryPageGenerator>(), HasStatePictures());
    entry->ApplyTitleStyle(m_ActiveTitleStyle.Get());
    entry->ApplyDescriptionStyle(m_ActiveDescriptionStyle.Get());
    if (!FitsSomeArea(entry)) {
        Discard(entry);
        return;
    }
    PlaceEntry(entry);
    m_Entries.push_back(entry);
    ConnectEntryEvents(entry);
    ShowPage(static_cast<int32_t>(m_Pages.size()) - 1);
    std::shared_ptr<CDiaryTab> tab = m_Tab.lock();
    if (!tab)
        tab = FindTab();
    if (tab)
        tab->AddContent(reference_ptr<CDiaryPage>());
    Announce(m_AddedLabel, m_AddedPrefix, entry);
    objective->SetState(OBJECTIVE_STATE_LISTED);
    FireActionList("OnObjectiveAdded");
}

void CDiaryPageGenerator::PlaceEntry(const EntryPtr& entry)
{
    if (!entry || m_Areas.empty())
        return;
    if (m_Pages.empty())
        m_Pages.push_back(std::make_shared<single_page>());
    if (!m_Pages.back()->TryAdd(entry, m_Areas)) {
        m_Pages.push_back(std::make_shared<single_page>());
        m_Pages.back()->TryAdd(entry, m_Areas);
    }
    ShowStatePicture(entry, m_NotAccomplishedImage, true);
    std::shared_ptr<CDiaryObjective> objective = entry->GetObjective();
    if (std::shared_ptr<IProfile> profile = objective ? ActiveProfile() : nullptr)
        profile->AddLastObjective(objective);
}

void CDiaryPageGenerator::ShowStatePicture(const EntryPtr& entry, const std::string& texture, bool setBlendMode)
{
    std::shared_ptr<CPanel> panel = entry->GetStatePanel();
    if (!panel)
        return;
    panel->SetTextureName(texture);
    panel->ResizeToTexture();
    const float width = panel->GetWidth();
    const float height = panel->GetHeight();
    panel->SetPivot({width / 2.0f, height / 2.0f});
    std::shared_ptr<CLabel> title = entry->GetTitleLabel();
    const auto w = static_cast<int32_t>(width);
    const auto t = static_cast<int32_t>(title ? title->GetHeight() : 0.0f);
    panel->SetPosition({static_cast<float>(0 - (w >> 1)), static_cast<float>(0 + (t >> 1))});
    if (setBlendMode)
        panel->SetAlphaBlendMode(1);
}

void CDiaryPageGenerator::Announce(const reference_ptr<CLabel>& label, const std::string& prefix,
                                   const EntryPtr& entry)
{
    if (std::shared_ptr<CLabel> resolved = label.Get())
        resolved->SetTextKey(Translated(prefix) + Translated(entry->GetTitleText()));
}

void CDiaryPageGenerator::CompleteObjective(const std::shared_ptr<CDiaryObjective>& objective)
{
    EntryPtr entry = FindEntry(objective);
    if (!entry)
        return;
    entry->ApplyTitleStyle(m_InactiveTitleStyle.Get());
    entry->ApplyDescriptionStyle(m_InactiveDescriptionStyle.Get());
    Announce(m_CompletedLabel, m_CompletedPrefix, entry);
    ShowStatePicture(entry, m_AccomplishedImage, false);
    FireActionList("OnObjectiveCompleted");
    objective->SetState(OBJECTIVE_STATE_COMPLETED);
    if (std::shared_ptr<IProfile> profile = ActiveProfile())
        profile->RemoveLastObjective(objective);
}

void CDiaryPageGenerator::ConnectEntryEvents(const EntryPtr& entry)
{
    std::shared_ptr<CLabel> title = entry ? entry->GetTitleLabel() : nullptr;
    if (!title)
        return;
    std::shared_ptr<CRttiClass> self = LockSelf();
    title->ConnectTriggerOnce("OnClick", self, "OnObjectiveClicked");
    title->ConnectTriggerOnce("OnMouseEnter", self, "OnHintShow");
    title->ConnectTriggerOnce("OnMouseLeave", self, "OnHintHide");
}

// ---- the player ----

void CDiaryPageGenerator::OnObjectiveClicked(const SEventCallInfo& info)
{
    auto sender = std::dynamic_pointer_cast<CBaseLabel>(info.m_Sender);
    if (!sender)
        return;
    for (const EntryPtr& entry : m_Entries) {
        std::shared_ptr<CLabel> title = entry->GetTitleLabel();
        std::shared_ptr<CLabel> description = entry->GetDescriptionLabel();
        const bool hit = (title && title->GetGUID() == sender->GetGUID()) ||
                         (description && description->GetGUID() == sender->GetGUID());
        if (!hit)
            continue;
        std::shared_ptr<CDiaryObjective> objective = entry->GetObjective();
        std::shared_ptr<CDiaryPage> page = objective ? objective->GetAssociatedPage().Get() : nullptr;
        if (page) {
            page->ShowInTab();
            if (std::shared_ptr<CWidget> control = m_NotesControl.Get())
                control->FireActionList("OnClick");
        }
        return;
    }
}

void CDiaryPageGenerator::OnHintShow()
{
    if (m_TitleHint.empty())
        return;
    std::shared_ptr<ICursorContextDisplay> hud = GetCursorContextDisplay();
    if (!hud)
        return;
    hud->ShowCursorContext(m_TitleHint, m_TitleHintColor, m_TitleHintBackground);
    if (m_TitleCursor != 0)
        SetHintCursor(CursorNameById(m_TitleCursor));
}

void CDiaryPageGenerator::OnHintHide()
{
    if (m_TitleHint.empty())
        return;
    std::shared_ptr<ICursorContextDisplay> hud = GetCursorContextDisplay();
    if (!hud)
        return;
    hud->HideCursorContext();
    if (m_TitleCursor != 0)
        SetHintCursor("");
}

// ---- the actions' interface ----

void CDiaryPageGenerator::UnlockObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    AddObjective(std::dynamic_pointer_cast<CDiaryObjective>(objective));
}

void CDiaryPageGenerator::CompleteObjective(const std::shared_ptr<CHierarchyObject>& objective)
{
    CompleteObjective(std::dynamic_pointer_cast<CDiaryObjective>(objective));
}

SObjectiveFonts CDiaryPageGenerator::GetObjectiveFonts()
{
    SObjectiveFonts fonts;
    GetActiveTitleFont(fonts.m_ActiveTitle);
    GetInactiveTitleFont(fonts.m_InactiveTitle);
    GetAddedLabelFont(fonts.m_AddedLabel);
    GetActiveDescriptionFont(fonts.m_ActiveDescription);
    GetInactiveDescriptionFont(fonts.m_InactiveDescription);
    return fonts;
}

// ---- fonts ----

bool CDiaryPageGenerator::GetActiveTitleFont(std::string& font)
{
    return FontOf(m_ActiveTitleStyle, font);
}

bool CDiaryPageGenerator::GetInactiveTitleFont(std::string& font)
{
    return FontOf(m_InactiveTitleStyle, font);
}

bool CDiaryPageGenerator::GetActiveDescriptionFont(std::string& font)
{
    return FontOf(m_ActiveDescriptionStyle, font);
}

bool CDiaryPageGenerator::GetInactiveDescriptionFont(std::string& font)
{
    return FontOf(m_InactiveDescriptionStyle, font);
}

bool CDiaryPageGenerator::GetAddedLabelFont(std::string& font)
{
    return FontOf(m_AddedLabel, font);
}

bool CDiaryPageGenerator::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    const reference_ptr<CLabel>* label = fieldName == "Completed objective label prefix" ? &m_CompletedLabel
                                         : fieldName == "Added objective label prefix"    ? &m_AddedLabel
                                                                                           : nullptr;
    if (!label)
        return CPanel::CollectTextKeys(fieldName, edition, keys);
    std::string font;
    if (!FontOf(*label, font))
        return false;
    keys.push_back(font);
    return true;
}

void CDiaryPageGenerator::CollectFontTexts(FontTextList& texts)
{
    CPanel::CollectFontTexts(texts);
    std::string font;
    if (FontOf(m_CompletedLabel, font))
        texts.emplace_back(font, m_CompletedPrefix);
    if (FontOf(m_AddedLabel, font))
        texts.emplace_back(font, m_AddedPrefix);
    std::shared_ptr<ICursorContextDisplay> hud = GetCursorContextDisplay();
    const std::string hintFont = hud ? hud->GetCursorContextFont() : std::string();
    if (!hintFont.empty())
        texts.emplace_back(hintFont, m_TitleHint);
}

} // namespace Kelvo
