// How the close-ups reach other objects: by exact class name, and through
// the reflected "Visible" and "Enabled" switches, so that each change is
// told to the object like an edit.
#pragma once

#include <memory>
#include <string>

namespace Kelvo {

class CRttiClass;

// Whose class is exactly the named one (a derived class is none of the kinds).
bool IsExactlyClass(const CRttiClass* object, const char* className);
// Nothing without the object or the field.
void SetBoolField(const std::shared_ptr<CRttiClass>& object, const std::string& name, bool value);

} // namespace Kelvo
