// Every line the engine log gets while a capture lives; the sink goes with it,
// so a test that stops early leaves no sink behind.
#pragma once

#include "core/base/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo::Test {

class CLogCapture
{
public:
    CLogCapture() { Install(); }
    ~CLogCapture() { SetLogSink({}); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // What was logged up to now, on any thread: a line another thread was
    // still handing on when the logging call returned is waited for.
    std::vector<std::string> Lines() const
    {
        Install();
        std::lock_guard lock(m_Mutex);
        return m_Lines;
    }
    // Forgets what was captured so far.
    void Clear()
    {
        Install();
        std::lock_guard lock(m_Mutex);
        m_Lines.clear();
    }

private:
    // Setting a sink returns once the one it replaces has had every line
    // logged before, so installing the capture again hands it what is queued.
    void Install() const
    {
        SetLogSink([this](const std::string& line) {
            std::lock_guard lock(m_Mutex);
            m_Lines.push_back(line);
        });
    }

    // Written by the sink, which the log runs.
    mutable std::mutex m_Mutex;
    mutable std::vector<std::string> m_Lines;
};

} // namespace Kelvo::Test
