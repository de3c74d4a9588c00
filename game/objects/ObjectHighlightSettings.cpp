#include "game/objects/ObjectHighlightSettings.h"

#include "core/base/WeakServiceSlot.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CObjectHighlightSettings, CLASS_FLAG_PROJECT_NODE)

namespace {

template <size_t I, auto Member>
auto* RecordMember(CRttiClass* object)
{
    return &(CObjectHighlightSettings::RecordOf<I>(object)->*Member);
}

// The record's name is the group that tells its fields from the other kinds'.
template <size_t I>
void DeclareRecord(CClassDeclaration<CObjectHighlightSettings>& c, const char* group, bool withFadeTimes)
{
    using S = SHighlightSettings;
    c.Group(group);
    c.Field<&RecordMember<I, &S::m_Enabled>>("Enabled");
    c.Field<&RecordMember<I, &S::m_Intensity>>("Intensity");
    if (withFadeTimes) {
        c.Field<&RecordMember<I, &S::m_FadeInTime>>("FadeIn Time");
        c.Field<&RecordMember<I, &S::m_FadeOutTime>>("FadeOut Time");
    }
}

} // namespace

bool CObjectHighlightSettings::DeclareClass(CClassDeclaration<CObjectHighlightSettings>& c)
{
    DeclareRecord<ACTIVE_ELEMENT>(c, "ActiveElement", true);
    DeclareRecord<PASSIVE_ELEMENT>(c, "PasiveElement", true);
    DeclareRecord<ZOOM_SWITCHER>(c, "ZoomSwitcher", true);
    // The minigame objects' fade times keep their defaults.
    DeclareRecord<MINIGAME_OBJECT>(c, "MinigameObject", false);
    c.Group("");
    return true;
}

CObjectHighlightSettings::CObjectHighlightSettings()
{
    m_Records[MINIGAME_OBJECT].m_Enabled = true;
    m_Records[MINIGAME_OBJECT].m_Intensity = 1.0f;
}

CObjectHighlightSettings::~CObjectHighlightSettings() = default;

void CObjectHighlightSettings::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyObject::SetHierarchy(hierarchy);
    // Set at attach, read by the highlighting objects.
    if (hierarchy)
        WeakServiceSlot<CObjectHighlightSettings>() = SelfAs<CObjectHighlightSettings>();
}

void CObjectHighlightSettings::Destroy()
{
    CHierarchyObject::Destroy();
    WeakServiceSlot<CObjectHighlightSettings>().reset();
}

std::shared_ptr<CObjectHighlightSettings> CObjectHighlightSettings::GetInstance()
{
    return WeakServiceSlot<CObjectHighlightSettings>().lock();
}

} // namespace Kelvo
