#include "core/reflection/RegistrationTable.h"

#include <algorithm>

namespace Kelvo {

namespace {

std::vector<const CRegistrationTable*>& Tables()
{
    static std::vector<const CRegistrationTable*> s_Tables;
    return s_Tables;
}

int& LastTypeNumber()
{
    static int s_Last = 0;
    return s_Last;
}

bool& NumberingStarted()
{
    static bool s_Started = false;
    return s_Started;
}

} // namespace

CRegistrationTable::CRegistrationTable(std::vector<std::string> names) : m_Names(std::move(names))
{
    Tables().push_back(this);
}

CRegistrationTable::~CRegistrationTable()
{
    std::erase(Tables(), this);
}

const std::vector<const CRegistrationTable*>& CRegistrationTable::GetTables()
{
    return Tables();
}

int TakeTypeNumber()
{
    return ++LastTypeNumber();
}

bool HasTypeNumberingStarted()
{
    return NumberingStarted();
}

void StartTypeNumbering()
{
    NumberingStarted() = true;
}

} // namespace Kelvo
