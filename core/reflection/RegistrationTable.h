// Registration tables: lists of classes that take their running type numbers
// in the list's order. A class's record is made by the first call of its
// GetStaticTypeInfo, which a derived class's registration or any earlier use
// may make out of turn; so the records made before the class system first
// collects its classes (CollectTypes, start-up) take their numbers there, at
// one step: in the order they were made, except that the first record of a
// table to come up brings its whole table, in table order. Records made
// after that step take the next number when they are made.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class CRegistrationTable
{
public:
    // A static object of the module that owns the classes, made by a static
    // initialiser; the names are the classes' registered names.
    explicit CRegistrationTable(std::vector<std::string> names);
    ~CRegistrationTable();
    CRegistrationTable(const CRegistrationTable&) = delete;
    CRegistrationTable& operator=(const CRegistrationTable&) = delete;

    const std::vector<std::string>& GetNames() const { return m_Names; }
    // Every table of the program, in the order they were made.
    static const std::vector<const CRegistrationTable*>& GetTables();

private:
    std::vector<std::string> m_Names;
};

// The running type number: the next one, and whether the numbering step ran
// (before it, a new record waits for it without a number).
int TakeTypeNumber();
bool HasTypeNumberingStarted();
void StartTypeNumbering();

} // namespace Kelvo
