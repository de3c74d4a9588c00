#include "sound/backend/AudioCrashLog.h"

#include "core/base/TextConversions.h"
#include "platform/sys/crash/Crash.h"

#include <cstdio>

namespace Kelvo {

namespace {

// Far more than a player's folder will ever hold; only a bound on the probe.
constexpr int kMostAudioCrashLogs = 100000;

} // namespace

std::string FirstFreeAudioCrashLogName()
{
    for (int number = 0; number < kMostAudioCrashLogs; ++number) {
        std::string name = FormatString("./Out/AudioCrash%03d.txt", number);
        std::FILE* probe = std::fopen(name.c_str(), "rb");
        if (!probe)
            return name;
        std::fclose(probe);
    }
    return {};
}

bool WriteAudioCrashLog(const char* reason)
{
    const std::string name = FirstFreeAudioCrashLogName();
    std::FILE* file = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
    if (file)
        std::fputs("\n\n", file);
    WriteCrashCallstackTo(file, reason);
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

} // namespace Kelvo
