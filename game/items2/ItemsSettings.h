// The item system's settings object: a widget reference that maps author.
#pragma once

#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

namespace Kelvo {

class CWidget;

class CItemsSettings : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemsSettings, CHierarchyObject)

public:
    CItemsSettings();
    ~CItemsSettings() override;

private:
    reference_ptr<CWidget> m_ContextTemplate;
};

} // namespace Kelvo
