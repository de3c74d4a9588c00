#include "sound/scripts/SoundLog.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/filesystem/Stream.h"
#include "sound/interface/ISoundManager.h"

#include <cstdarg>

namespace Kelvo {

void SoundLogText(const std::string& line)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> manager = core ? core->GetSoundManager() : nullptr;
    std::shared_ptr<IStreamWriter> stream = manager ? manager->GetLogStream() : nullptr;
    if (!stream)
        return;
    stream->WriteStringData(line);
    stream->WriteCString("\r\n");
}

void SoundLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string line = FormatStringV(format, args);
    va_end(args);
    SoundLogText(line);
}

std::string SoundNodeLine(char tag, int serial, int depth, const std::string& message)
{
    return std::string(1, tag) + ":" + FormatString("[%d,%d]%*c ", serial, depth, 2 * depth, ' ') + message;
}

void SoundNodeLog(char tag, int serial, int depth, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string message = FormatStringV(format, args);
    va_end(args);
    SoundLogText(SoundNodeLine(tag, serial, depth, message));
}

} // namespace Kelvo
