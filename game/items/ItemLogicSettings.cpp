#include "game/items/ItemLogicSettings.h"

#include "core/reflection/ClassDeclaration.h"

#include <memory>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemLogicSettings, CLASS_FLAG_PROJECT_NODE)

namespace {

// Observed only: the map owns the settings, and a destroyed one must not answer.
std::weak_ptr<CItemLogicSettings>& CurrentSettings()
{
    static std::weak_ptr<CItemLogicSettings> s_Current;
    return s_Current;
}

} // namespace

bool CItemLogicSettings::DeclareClass(CClassDeclaration<CItemLogicSettings>& c)
{
    c.Field<&CItemLogicSettings::m_DropItemOnWrongMove>("Drop Item On Wrong Move");
    return true;
}

CItemLogicSettings::CItemLogicSettings() = default;

CItemLogicSettings::~CItemLogicSettings() = default;

bool CItemLogicSettings::IsDropItemOnWrongMove()
{
    std::shared_ptr<CItemLogicSettings> current = CurrentSettings().lock();
    return current && current->m_DropItemOnWrongMove;
}

void CItemLogicSettings::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    if (std::shared_ptr<CItemLogicSettings> self = SelfAs<CItemLogicSettings>())
        CurrentSettings() = self;
}

void CItemLogicSettings::Destroy()
{
    CHierarchyObject::Destroy();
    std::shared_ptr<CItemLogicSettings> current = CurrentSettings().lock();
    if (!current || current.get() == this)
        CurrentSettings().reset();
}

} // namespace Kelvo
