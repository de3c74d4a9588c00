// While one lives on a thread, the objects that thread registers are found by
// that thread alone; the other threads find them once the outermost one ends.
// A job that loads a map holds one around the load, so no other thread
// reaches an object before its load step (OnLoad) has run, and what the job
// wrote then happens before the lookup that finds it. The ids are taken all
// the same. Implemented beside the registry (ObjectRegistry.cpp).
#pragma once

namespace Kelvo {

class CWithheldRegistrations
{
public:
    CWithheldRegistrations();
    ~CWithheldRegistrations();
    CWithheldRegistrations(const CWithheldRegistrations&) = delete;
    CWithheldRegistrations& operator=(const CWithheldRegistrations&) = delete;
};

} // namespace Kelvo
