// Every line the engine log gets while a capture lives; the sink goes with it,
// so a test that stops early leaves no sink behind.
#pragma once

#include "core/base/Log.h"

#include <string>
#include <vector>

namespace Kelvo::Test {

class CLogCapture
{
public:
    CLogCapture()
    {
        SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });
    }
    ~CLogCapture() { SetLogSink({}); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    std::vector<std::string> m_Lines;
};

} // namespace Kelvo::Test
