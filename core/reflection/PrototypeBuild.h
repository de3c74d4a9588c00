// Marks the construction of a class's prototype object: type collection
// builds one object of every class to learn its defaults, and constructors
// that report their objects (a log line, a count) must not count it.
#pragma once

namespace Kelvo {

class CPrototypeBuild
{
public:
    CPrototypeBuild();
    ~CPrototypeBuild();
    CPrototypeBuild(const CPrototypeBuild&) = delete;
    CPrototypeBuild& operator=(const CPrototypeBuild&) = delete;

    // True on this thread while a prototype is being constructed.
    static bool IsActive();
};

} // namespace Kelvo
