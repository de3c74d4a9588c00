// A call of an object's reflected function by name, made as an event
// connection makes it.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CRttiClass;

// Calls the object's reflected function of that name that takes the event
// record, with the sender as the calling object; false when the object has
// no such function.
bool CallReflectedFunction(CRttiClass& object, const std::string& name, const std::shared_ptr<CRttiClass>& sender);

} // namespace Kelvo
