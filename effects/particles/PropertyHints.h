// The editor hints of one object's properties: which of them do not apply to
// its current settings. Every change goes to the property as well, for the
// editor's view; the object keeps the answer for itself and its callers.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace Kelvo {

class CRttiClass;

class CPropertyHints
{
public:
    void Set(CRttiClass& object, const std::string& group, const std::string& name, bool suppressed);
    bool IsSuppressed(const std::string& group, const std::string& name) const;

    // A parameter's fixed value applies without "Use Random", its bounds
    // with it; "Proportional Random" as the caller says.
    void ApplyRandomRule(CRttiClass& object, const std::string& group, bool useRandom, bool proportionalSuppressed);

private:
    std::set<std::pair<std::string, std::string>> m_Suppressed;
};

} // namespace Kelvo
