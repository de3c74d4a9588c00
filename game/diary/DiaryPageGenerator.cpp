#include "game/diary/DiaryPageGenerator.h"

#include "core/base/Log.h"
#include "core/filesystem/Stream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/StreamBlock.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryObjectiveEntry.h"
#include "game/diary/DiaryPage.h"
#include "game/diary/DiaryTab.h"
#include "widgets/Label.h"
#include "widgets/WidgetImage.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryPageGenerationArea, 0)
KELVO_REGISTER_CLASS(CDiaryPageGenerator, 0)

bool CDiaryPageGenerationArea::DeclareClass(CClassDeclaration<CDiaryPageGenerationArea>&)
{
    return true;
}

bool CDiaryPageGenerator::DeclareClass(CClassDeclaration<CDiaryPageGenerator>& c)
{
    using C = CDiaryPageGenerator;
    c.Field<&C::m_ActiveTitleStyle>("Active title font style");
    c.Field<&C::m_InactiveTitleStyle>("Inactive title font style");
    c.Field<&C::m_ActiveDescriptionStyle>("Active desc font style");
    c.Field<&C::m_InactiveDescriptionStyle>("Inactive desc font style");
    c.Field<&C::m_CompletedLabel>("Completed objective label");
    c.Field<&C::m_CompletedPrefix>("Completed objective label prefix").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_AddedLabel>("Added objective label");
    c.Field<&C::m_AddedPrefix>("Added objective label prefix").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_NotesControl>("Change to notes control");
    c.Field<&C::m_AccomplishedImage>("Objective accomplished image")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_NotAccomplishedImage>("Objective not accomplished image")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TitleHint>("Objective title hint").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_TitleHintColor>("Objective title hint color");
    c.Field<&C::m_TitleHintBackground>("Objective title hint background texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_TitleCursor>("Objective title cursor").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.EventField("OnObjectiveAdded");
    c.EventField("OnObjectiveCompleted");
    c.Function("OnObjectiveClicked", &C::OnObjectiveClicked);
    c.Function("OnHintHide", &C::OnHintHide);
    c.Function("OnHintShow", &C::OnHintShow);
    return true;
}

CDiaryPageGenerator::CDiaryPageGenerator() = default;

CDiaryPageGenerator::~CDiaryPageGenerator() = default;

// ---- pages ----

bool CDiaryPageGenerator::page_area::TryAdd(const EntryPtr& entry)
{
    std::shared_ptr<CDiaryPageGenerationArea> area = m_Area.Get();
    if (!area || !entry)
        return false;
    float free = area->GetHeight();
    for (const EntryPtr& placed : m_Entries)
        free -= placed->GetHeight();
    entry->SetWidth(area->GetWidth());
    if (entry->GetHeight() > free)
        return false;
    m_Entries.push_back(entry);
    entry->AttachToArea(area);
    entry->SetPosition({0.0f, area->GetHeight() - free});
    return true;
}

void CDiaryPageGenerator::page_area::SetEntriesVisible(bool visible)
{
    for (const EntryPtr& entry : m_Entries)
        visible ? entry->Show() : entry->Hide();
}

bool CDiaryPageGenerator::single_page::TryAdd(const EntryPtr& entry,
                                              const std::vector<reference_ptr<CDiaryPageGenerationArea>>& areas)
{
    if (!m_Areas.empty() && m_Areas.back().TryAdd(entry))
        return true;
    if (m_Areas.size() >= areas.size())
        return false;
    // Only the next area is opened: an earlier one with room is not filled again.
    m_Areas.push_back(page_area{areas[m_Areas.size()], {}});
    return m_Areas.back().TryAdd(entry);
}

void CDiaryPageGenerator::single_page::SetEntriesVisible(bool visible)
{
    for (page_area& slot : m_Areas)
        slot.SetEntriesVisible(visible);
}

void CDiaryPageGenerator::RebuildPages()
{
    if (m_Entries.empty() || m_Areas.empty())
        return;
    if (m_Pages.empty())
        m_Pages.push_back(std::make_shared<single_page>());
    for (const EntryPtr& entry : m_Entries)
        if (!m_Pages.back()->TryAdd(entry, m_Areas)) {
            m_Pages.push_back(std::make_shared<single_page>());
            m_Pages.back()->TryAdd(entry, m_Areas);
        }
}

std::shared_ptr<CDiaryTab> CDiaryPageGenerator::FindTab()
{
    std::shared_ptr<CDiaryTab> tab = FindAncestorOfClass<CDiaryTab>(*this);
    m_Tab = tab;
    return tab;
}

void CDiaryPageGenerator::FireTabEvent(const char* event)
{
    if (std::shared_ptr<CDiaryTab> tab = m_Tab.lock())
        tab->FireActionList(event);
}

void CDiaryPageGenerator::ShowPage(int32_t index)
{
    const auto count = static_cast<int32_t>(m_Pages.size());
    if (count != 0 && (index < 0 || index >= count))
        return;
    if (m_Tab.expired())
        FindTab();
    if (count == 0) {
        FireTabEvent("OnFirstPageReached");
        FireTabEvent("OnLastPageReached");
        return;
    }
    const int32_t old = m_CurrentPage;
    for (int32_t j = 0; j < count; ++j)
        m_Pages[static_cast<size_t>(j)]->SetEntriesVisible(j == index);
    m_CurrentPage = index;
    m_RequestedPage = index;
    if (old == count - 1 && index != count - 1)
        FireTabEvent("OnLastPageLeaved");
    if (old == 0 && index != 0)
        FireTabEvent("OnFirstPageLeaved");
    if (index == 0)
        FireTabEvent("OnFirstPageReached");
    if (index == count - 1)
        FireTabEvent("OnLastPageReached");
}

// ---- life cycle ----

void CDiaryPageGenerator::OnLoad()
{
    CPanel::OnLoad();
    // A second load hook must neither double the areas nor place the
    // entries again.
    m_Areas.clear();
    std::vector<std::shared_ptr<CDiaryPageGenerationArea>> areas;
    CollectDescendants(areas);
    for (const std::shared_ptr<CDiaryPageGenerationArea>& area : areas)
        m_Areas.emplace_back(area);
    if (m_Pages.empty())
        RebuildPages();
    ShowPage(static_cast<int32_t>(m_Pages.size()) - 1);
}

void CDiaryPageGenerator::Destroy()
{
    CPanel::Destroy();
    m_Entries.clear();
    m_Pages.clear();
    m_Tab.reset();
}

// ---- stored entries ----

bool CDiaryPageGenerator::SaveCustomData(IStreamWriter& writer)
{
    CPanel::SaveCustomData(writer);
    if (m_Entries.empty())
        return true;
    const uint32_t header = BeginStreamBlock(kEntriesBlock, writer);
    uint32_t size = static_cast<uint32_t>(writer.WriteUInt(static_cast<uint32_t>(m_Entries.size())));
    for (const EntryPtr& entry : m_Entries)
        size += entry->Write(writer);
    EndStreamBlock(header, size, writer);
    return true;
}

bool CDiaryPageGenerator::LoadCustomData(IStreamReader& reader, const GuidMap& idMap)
{
    CPanel::LoadCustomData(reader, idMap);
    const uint32_t size = ReadStreamBlockHeader(kEntriesBlock, reader);
    if (size == 0)
        return true;
    const uint32_t start = reader.GetPosition();
    const uint32_t left = start < reader.GetSize() ? reader.GetSize() - start : 0;
    uint32_t count = 0;
    // The count must fit the block, and the block the bytes that are there.
    const bool fits = size <= left && size >= 4 && reader.ReadUInt(count) == 4 &&
                      count <= (size - 4) / CObjective::kRecordSize;
    std::vector<EntryPtr> read;
    bool whole = fits;
    for (uint32_t i = 0; whole && i < count; ++i) {
        auto entry = std::make_shared<CObjective>();
        whole = entry->Read(reader, GetLayerValue());
        read.push_back(entry);
    }
    if (!whole) {
        Log("Diary page generator \"%s\": objective entries skipped (block of %u bytes, %u left, count %u)\n",
            GetName().c_str(), size, left, count);
        reader.Seek(start + std::min(size, left));
        return true;
    }
    reader.Seek(start + size);
    for (const EntryPtr& entry : read) {
        entry->RemapIds(idMap);
        m_Entries.push_back(entry);
        ConnectEntryEvents(entry);
    }
    return true;
}

} // namespace Kelvo
