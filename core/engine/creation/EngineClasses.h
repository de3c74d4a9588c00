// The start-up class registration list: run once by engine creation, before
// modules and projects load, so every engine class can be found and created
// by name from then on.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CClassTypeInfo;

// A class's static type record accessor (GetStaticTypeInfo).
using TypeRecordAccessor = const std::shared_ptr<CClassTypeInfo>& (*)();

// The engine's classes by name, in the fixed registration order.
const std::vector<std::string>& GetEngineClassOrder();
// The accessors of the listed classes built into the program, in that order.
const std::vector<TypeRecordAccessor>& GetEngineClassList();

// Running it again changes nothing: every record then exists.
void RegisterEngineClasses();

// Classes of the subsystems above the engine core join the list through
// their install function: each accessor once, in the fixed order. An
// accessor of a class the order does not name is refused with a log line.
void AddEngineClasses(const std::vector<TypeRecordAccessor>& accessors);

} // namespace Kelvo
