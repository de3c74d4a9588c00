// Observer of the build tools' resource scans: progress, start and end of an
// update, and status texts. Managers keep plain pointers they do not own and
// call them on their caller's thread.
#pragma once

#include <string>

namespace Kelvo {

class IResourceInformationListener
{
public:
    virtual ~IResourceInformationListener() = default;
    // What the value measures is each manager's own.
    virtual void OnProgress(float value) = 0;
    virtual void OnFinished() = 0;
    virtual void OnStarted() = 0;
    virtual void OnMessage(const std::string& text) = 0;
};

} // namespace Kelvo
