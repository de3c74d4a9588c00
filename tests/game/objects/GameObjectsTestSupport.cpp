#include "tests/game/objects/GameObjectsTestSupport.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::test {

std::vector<std::string>& ObjectsJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

KELVO_REGISTER_CLASS(CObjectsJournalAction, 0)

bool CObjectsJournalAction::DeclareClass(CClassDeclaration<CObjectsJournalAction>& c)
{
    c.Function("Note", &CObjectsJournalAction::Note);
    return true;
}

bool CObjectsJournalAction::Fire()
{
    ObjectsJournal().push_back(GetName());
    return true;
}

void CObjectsJournalAction::Note()
{
    ObjectsJournal().push_back("note:" + GetName());
}

} // namespace Kelvo::test
