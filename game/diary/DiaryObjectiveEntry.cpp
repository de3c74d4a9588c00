#include "game/diary/DiaryObjectiveEntry.h"

#include "core/filesystem/Stream.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/reflection/GuidUtils.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryPageGenerator.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

namespace Kelvo {

namespace {

// The GUID part of an id: what the stored form keeps.
constexpr int kIdBytes = 16;

template <class T>
void WriteId(const reference_ptr<T>& reference, IStreamWriter& writer)
{
    uint8_t bytes[MESK_GUID::kByteSize] = {};
    reference.GetId().ToBytes(bytes);
    writer.Write(bytes, kIdBytes);
}

template <class T>
bool ReadId(reference_ptr<T>& reference, IStreamReader& reader, uint32_t qualifier)
{
    uint8_t bytes[MESK_GUID::kByteSize] = {};
    if (reader.Read(bytes, kIdBytes) != kIdBytes)
        return false;
    MESK_GUID id = MESK_GUID::FromBytes(bytes);
    id.Qualifier = id.IsNull() ? 0 : qualifier;
    reference = reference_ptr<T>(id);
    return true;
}

} // namespace

void CObjective::Create(const std::shared_ptr<CDiaryObjective>& objective,
                        const std::shared_ptr<CDiaryPageGenerator>& generator, bool withState)
{
    m_Objective = reference_ptr<CDiaryObjective>(objective);
    m_Generator = reference_ptr<CDiaryPageGenerator>(generator);
    m_Title.Reset();
    m_Description.Reset();
    m_State.Reset();
    std::shared_ptr<CDiaryPageGenerator> owner = m_Generator.Get();
    if (!owner || !objective)
        return;
    const std::string& name = objective->GetName();
    m_Title = reference_ptr<CLabel>(std::dynamic_pointer_cast<CLabel>(owner->CreateChild("CLabel", "title_" + name)));
    m_Description =
        reference_ptr<CLabel>(std::dynamic_pointer_cast<CLabel>(owner->CreateChild("CLabel", "desc_" + name)));
    if (std::shared_ptr<CLabel> title = m_Title.Get(); title && withState)
        m_State = reference_ptr<CPanel>(std::dynamic_pointer_cast<CPanel>(title->CreateChild("CPanel", "state_" + name)));
}

bool CObjective::Read(IStreamReader& reader, uint32_t qualifier)
{
    return ReadId(m_Title, reader, qualifier) && ReadId(m_Description, reader, qualifier) &&
           ReadId(m_Objective, reader, qualifier) && ReadId(m_Generator, reader, qualifier) &&
           ReadId(m_State, reader, qualifier);
}

uint32_t CObjective::Write(IStreamWriter& writer) const
{
    WriteId(m_Title, writer);
    WriteId(m_Description, writer);
    WriteId(m_Objective, writer);
    WriteId(m_Generator, writer);
    // The panel as it resolves: a panel that is gone is written as none.
    std::shared_ptr<CPanel> panel = m_State.Get();
    WriteId(panel ? reference_ptr<CPanel>(panel) : reference_ptr<CPanel>(), writer);
    return kRecordSize;
}

void CObjective::RemapIds(const GuidMap& idMap)
{
    if (idMap.empty())
        return;
    m_Title.ReplaceId(RemapGuid(idMap, m_Title.GetId()));
    m_Description.ReplaceId(RemapGuid(idMap, m_Description.GetId()));
    m_Objective.ReplaceId(RemapGuid(idMap, m_Objective.GetId()));
    m_Generator.ReplaceId(RemapGuid(idMap, m_Generator.GetId()));
    m_State.ReplaceId(RemapGuid(idMap, m_State.GetId()));
}

bool CObjective::IsFor(const std::shared_ptr<CDiaryObjective>& objective) const
{
    std::shared_ptr<CDiaryObjective> own = m_Objective.Get();
    return own && objective && own->GetGUID() == objective->GetGUID();
}

std::string CObjective::GetTitleText() const
{
    std::shared_ptr<CLabel> title = m_Title.Get();
    return title ? title->GetText() : std::string();
}

namespace {

void ApplyStyle(const std::shared_ptr<CLabel>& label, const std::shared_ptr<CDiaryObjectiveStyle>& style,
                const std::shared_ptr<CDiaryObjective>& objective, bool title)
{
    if (!label || !style)
        return;
    label->SetFontName(style->GetFontName());
    if (objective)
        label->SetTextKey(title ? objective->GetTitle() : objective->GetDescription());
    label->SetColor(style->GetColor());
}

} // namespace

void CObjective::ApplyTitleStyle(const std::shared_ptr<CDiaryObjectiveStyle>& style)
{
    ApplyStyle(m_Title.Get(), style, m_Objective.Get(), true);
}

void CObjective::ApplyDescriptionStyle(const std::shared_ptr<CDiaryObjectiveStyle>& style)
{
    ApplyStyle(m_Description.Get(), style, m_Objective.Get(), false);
}

bool CObjective::ResolveLabels(std::shared_ptr<CLabel>& title, std::shared_ptr<CLabel>& description) const
{
    title = m_Title.Get();
    description = m_Description.Get();
    return title && description;
}

void CObjective::SetWidth(float width)
{
    std::shared_ptr<CLabel> title;
    std::shared_ptr<CLabel> description;
    if (!ResolveLabels(title, description))
        return;
    title->SetWidth(width);
    description->SetWidth(width);
}

float CObjective::GetHeight() const
{
    std::shared_ptr<CLabel> title;
    std::shared_ptr<CLabel> description;
    return ResolveLabels(title, description) ? title->GetHeight() + description->GetHeight() : 0.0f;
}

void CObjective::SetPosition(const vec2& position)
{
    std::shared_ptr<CLabel> title;
    std::shared_ptr<CLabel> description;
    if (!ResolveLabels(title, description))
        return;
    title->SetPosition(position);
    description->SetPosition({position.x, position.y + title->GetHeight()});
}

void CObjective::AttachToArea(const std::shared_ptr<CDiaryPageGenerationArea>& area)
{
    std::shared_ptr<CLabel> title;
    std::shared_ptr<CLabel> description;
    if (!area || !ResolveLabels(title, description))
        return;
    area->SetPivot({0.0f, 0.0f});
    MoveUnderFreeName(title, area, false);
    MoveUnderFreeName(description, area, false);
    SetWidth(area->GetWidth());
}

void CObjective::SetVisible(bool visible)
{
    std::shared_ptr<CLabel> title;
    std::shared_ptr<CLabel> description;
    if (!ResolveLabels(title, description))
        return;
    title->SetVisible(visible);
    description->SetVisible(visible);
}

} // namespace Kelvo
