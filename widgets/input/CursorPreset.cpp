#include "widgets/input/CursorPreset.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/FieldDeclaration.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCursorPreset, 0)

namespace {

template <size_t I, auto Member>
auto* EntryMember(CRttiClass* object)
{
    return &(CCursorPreset::EntryOf<I>(object)->*Member);
}

template <class T, size_t I, auto Member>
std::shared_ptr<CClassField> EntryField(const std::shared_ptr<CClassTypeInfo>& type, const std::string& name)
{
    return type->AddField(MakeField<cClassSimpleFieldImpl<T, 0>>("", name, &EntryMember<I, Member>));
}

template <size_t I>
void DeclareEntry(const std::shared_ptr<CClassTypeInfo>& type)
{
    using E = CCursorPreset::SEntry;
    const std::string name = CursorNameById(static_cast<int32_t>(I));
    SetFieldFileFilter(SetFieldFlags(EntryField<std::string, I, &E::m_ImageName>(type, name), FIELD_FLAG_FILE_NAME),
                       "Cur (*.cur)");
    EntryField<vec2, I, &E::m_HotSpot>(type, name + " HotSpot");
    EntryField<vec2, I, &E::m_HintContextOffset>(type, name + " Hint Context Offset");
    EntryField<int32_t, I, &E::m_HotSpotType>(type, name + " HotSpot Type");
}

template <size_t... I>
void DeclareEntries(const std::shared_ptr<CClassTypeInfo>& type, std::index_sequence<I...>)
{
    (DeclareEntry<I>(type), ...);
}

} // namespace

bool CCursorPreset::DeclareClass(const std::shared_ptr<CClassTypeInfo>& type)
{
    SetFieldDescription(DeclareField<&CCursorPreset::m_Custom>(type, "", "Custom Preset"),
                        "When this value is set, the preset will be marked as custom.");
    DeclareEntries(type, std::make_index_sequence<kCursorCount>());
    return true;
}

void CCursorPreset::Offer(const std::shared_ptr<CCursorPreset>& preset)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr;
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
