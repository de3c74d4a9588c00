#include "widgets/input/CursorPreset.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassDeclaration.h"
#include "platform/input/InputServiceAccess.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCursorPreset, CLASS_FLAG_PROJECT_NODE)

namespace {

template <size_t I, auto Member>
auto* EntryMember(CRttiClass* object)
{
    return &(CCursorPreset::EntryOf<I>(object)->*Member);
}

// One image, hot spot, hint offset and hot spot kind per cursor, named after the cursor.
template <size_t I>
void DeclareEntry(CClassDeclaration<CCursorPreset>& c)
{
    using E = CCursorPreset::SEntry;
    const std::string name = CursorNameById(static_cast<int32_t>(I));
    c.Field<&EntryMember<I, &E::m_ImageName>>(name).Flags(FIELD_FLAG_FILE_NAME).FileFilter("Cur (*.cur)");
    c.Field<&EntryMember<I, &E::m_HotSpot>>(name + " HotSpot");
    c.Field<&EntryMember<I, &E::m_HintContextOffset>>(name + " Hint Context Offset");
    c.Field<&EntryMember<I, &E::m_HotSpotType>>(name + " HotSpot Type");
}

template <size_t... I>
void DeclareEntries(CClassDeclaration<CCursorPreset>& c, std::index_sequence<I...>)
{
    (DeclareEntry<I>(c), ...);
}

} // namespace

bool CCursorPreset::DeclareClass(CClassDeclaration<CCursorPreset>& c)
{
    c.Field<&CCursorPreset::m_Custom>("Custom Preset").Describe(
        "When this value is set, the preset will be marked as custom.");
    DeclareEntries(c, std::make_index_sequence<kCursorCount>());
    return true;
}

void CCursorPreset::Offer(const std::shared_ptr<CCursorPreset>& preset)
{
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (!cursor)
        return;
    if (m_Custom)
        cursor->SetCustomPreset(preset);
    else
        cursor->SetDefaultPreset(preset);
}

void CCursorPreset::OnLoad()
{
    CHierarchyObject::OnLoad();
    Offer(SelfAs<CCursorPreset>());
}

void CCursorPreset::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (!fromFile)
        Offer(SelfAs<CCursorPreset>());
}

void CCursorPreset::Destroy()
{
    CHierarchyObject::Destroy();
    Offer(nullptr);
}

bool CCursorPreset::FillRequest(SCursorRequest& request) const
{
    const int32_t id = CursorIdByName(request.m_PresetName);
    if (id < 0 || id >= kCursorCount)
        return false;
    const SEntry& entry = m_Entries[static_cast<size_t>(id)];
    request.m_ImageName = entry.m_ImageName;
    request.m_HotSpot = entry.m_HotSpot;
    request.m_HotSpotType = entry.m_HotSpotType;
    request.m_HintContextOffset = entry.m_HintContextOffset;
    return true;
}

} // namespace Kelvo
