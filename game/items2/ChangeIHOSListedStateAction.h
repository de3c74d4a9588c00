// The script action that lists or unlists a hidden-object item definition
// and refills the slots of the hidden-object inventory of its own map.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/actions/ActionLogic.h"

namespace Kelvo {

class CIHOSItemDef;

class CChangeIHOSListedStateAction : public CActionLogic
{
    KELVO_DECLARE_CLASS(CChangeIHOSListedStateAction, CActionLogic)

public:
    CChangeIHOSListedStateAction();
    ~CChangeIHOSListedStateAction() override;

    // True also when nothing resolved.
    bool Execute() override;

private:
    reference_ptr<CIHOSItemDef> m_Definition;
    bool m_Listed = true;
};

} // namespace Kelvo
