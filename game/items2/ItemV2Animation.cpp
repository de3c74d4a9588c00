#include "game/items2/ItemV2Animation.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/items2/ItemV2Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemV2Animation, 0)
KELVO_REGISTER_CLASS(CItemV2Flight, 0)

bool CItemV2Animation::DeclareClass(CClassDeclaration<CItemV2Animation>& c)
{
    using C = CItemV2Animation;
    c.Field<&C::m_Widget>("Widget").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Progress>("Progress").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_ProgressSpeed>("Progress Speed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Finished>("Finished").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CItemV2Flight::DeclareClass(CClassDeclaration<CItemV2Flight>&)
{
    return true;
}

CItemV2Animation::CItemV2Animation() = default;

CItemV2Animation::~CItemV2Animation() = default;

CItemV2Flight::CItemV2Flight() = default;

CItemV2Flight::~CItemV2Flight() = default;

void CItemV2Animation::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (m_Finished)
        return;
    if (!m_Widget.Get()) {
        m_Finished = true;
        return;
    }
    m_Progress = Clamp(m_Progress + seconds * m_ProgressSpeed, 0.0f, 1.0f);
    ApplyProgress(m_Progress);
    m_Finished = m_Progress >= 1.0f;
}

std::shared_ptr<CItemV2Widget> CItemV2Animation::GetWidget() const
{
    return m_Widget.Get();
}

bool CItemV2Animation::IsBusy(float& key)
{
    if (!m_Finished)
        return true;
    return CHierarchyObject::IsBusy(key);
}

void CItemV2Animation::FinishAnimations()
{
    CHierarchyObject::FinishAnimations();
    if (m_Finished)
        return;
    m_Finished = true;
    if (!m_Widget.Get())
        return;
    m_Progress = 1.0f;
    ApplyProgress(m_Progress);
}

} // namespace Kelvo
