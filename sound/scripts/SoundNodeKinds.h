// The node kinds a script element can name below a container.
#pragma once

#include <memory>

namespace Kelvo {

class ISoundInstance;

// A new node of the kind the element name selects, compared exactly; empty
// for any other name.
std::shared_ptr<ISoundInstance> MakeSoundNode(const char* typeName);

} // namespace Kelvo
