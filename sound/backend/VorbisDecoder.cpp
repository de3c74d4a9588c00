#include "sound/backend/VorbisDecoder.h"

#include "core/base/Log.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kelvo {
namespace {

IAudioFile* FileOf(void* source)
{
    return static_cast<std::shared_ptr<IAudioFile>*>(source)->get();
}

size_t ReadCallback(void* destination, size_t size, size_t count, void* source)
{
    const int64_t read = FileOf(source)->Read(destination, static_cast<int64_t>(size * count));
    // vorbisfile takes an item count; a failure reads as nothing.
    return read < 0 ? 0 : static_cast<size_t>(read);
}

int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    return FileOf(source)->Seek(static_cast<int32_t>(offset), origin);
}

// The decoder releases the file itself.
int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<long>(FileOf(source)->Tell());
}

ov_callbacks Callbacks()
{
    ov_callbacks callbacks;
    callbacks.read_func = ReadCallback;
    callbacks.seek_func = SeekCallback;
    callbacks.close_func = CloseCallback;
    callbacks.tell_func = TellCallback;
    return callbacks;
}

} // namespace

cVorbisDecoder::cVorbisDecoder() : m_Callbacks(Callbacks())
{
    std::memset(&m_Vorbis, 0, sizeof m_Vorbis);
    std::memset(&m_Info, 0, sizeof m_Info);
}

cVorbisDecoder::~cVorbisDecoder()
{
    Close();
}

std::shared_ptr<IDecoder> cVorbisDecoder::NewInstance()
{
    return std::make_shared<cVorbisDecoder>();
}

bool cVorbisDecoder::CanDecode(const std::shared_ptr<IAudioFile>& file)
{
    if (!file)
        return false;
    const int64_t position = file->Tell();
    std::shared_ptr<IAudioFile> source = file;
    OggVorbis_File scratch;
    std::memset(&scratch, 0, sizeof scratch);
    const bool accepted = ov_test_callbacks(&source, &scratch, nullptr, 0, m_Callbacks) == 0;
    // A failed test clears its own state.
    if (accepted)
        ov_clear(&scratch);
    file->SeekSet(position);
    return accepted;
}

bool cVorbisDecoder::Open(const std::shared_ptr<IAudioFile>& file)
{
    if (!file)
        return false;
    Close();
    m_File = file;
    m_Callbacks = Callbacks();
    if (ov_open_callbacks(&m_File, &m_Vorbis, nullptr, 0, m_Callbacks) < 0) {
        Log("Vorbis file %s: not a Vorbis stream", file->GetName());
        std::memset(&m_Vorbis, 0, sizeof m_Vorbis);
        m_File.reset();
        return false;
    }
    m_Opened = true;
    const vorbis_info* info = ov_info(&m_Vorbis, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        Close();
        return false;
    }
    // The decoder announces one format for the whole file: a chain whose
    // links differ in it would be cut or misread.
    for (int link = 1; link < ov_streams(&m_Vorbis); ++link) {
        const vorbis_info* other = ov_info(&m_Vorbis, link);
        if (!other || other->channels != info->channels || other->rate != info->rate) {
            Log("Vorbis file %s: link %d has another format (%d channels, %ld Hz) than the first (%d, %ld); "
                "the file is refused",
                file->GetName(), link, other ? other->channels : 0, other ? other->rate : 0L, info->channels,
                info->rate);
            Close();
            return false;
        }
    }
    m_Info = *info;
    const ogg_int64_t samples = ov_pcm_total(&m_Vorbis, -1);
    const int64_t total = samples < 0 ? 0 : samples * info->channels * 2;
    m_Total = static_cast<uint32_t>(std::min<int64_t>(total, UINT32_MAX));
    m_Format = SWaveFormat();
    m_Format.formatTag = 1;
    m_Format.channels = static_cast<uint16_t>(info->channels);
    m_Format.samplesPerSec = static_cast<uint32_t>(info->rate);
    m_Format.avgBytesPerSec = static_cast<uint32_t>(info->channels * 2 * info->rate);
    m_Format.blockAlign = static_cast<uint16_t>(info->channels * 2);
    m_Format.bitsPerSample = 16;
    m_Format.extraSize = 20;
    return true;
}

void cVorbisDecoder::Close()
{
    if (m_Opened)
        ov_clear(&m_Vorbis);
    std::memset(&m_Vorbis, 0, sizeof m_Vorbis);
    m_Opened = false;
    m_File.reset();
    m_Total = 0;
}

bool cVorbisDecoder::Read(void* destination, uint32_t count, uint32_t& delivered)
{
    delivered = 0;
    if (!m_Opened)
        return false;
    count = std::min(count, m_Total);
    auto* out = static_cast<char*>(destination);
    while (count > 0) {
        const int chunk = static_cast<int>(std::min<uint32_t>(count, INT_MAX));
        const long answer = ov_read(&m_Vorbis, out, chunk, m_BigEndian, 2, 1, nullptr);
        if (answer < 0)
            return false;
        if (answer == 0)
            break;
        out += answer;
        delivered += static_cast<uint32_t>(answer);
        count -= static_cast<uint32_t>(answer);
    }
    return count == 0;
}

bool cVorbisDecoder::Seek(uint32_t position)
{
    if (!m_Opened)
        return false;
    const ogg_int64_t frame = position / (m_Info.channels * 2);
    // In a later link of a chained file vorbisfile may land some frames past
    // the one asked for, and tells where it landed: the seek then aims
    // further back each time until it lands at or before the frame, and
    // reads on to it, so that pieces read after seeks join up exactly.
    ogg_int64_t back = 0;
    for (;;) {
        const ogg_int64_t to = std::max<ogg_int64_t>(frame - back, 0);
        if (ov_pcm_seek(&m_Vorbis, to) != 0)
            return false;
        const ogg_int64_t at = ov_pcm_tell(&m_Vorbis);
        if (at < 0)
            return false;
        if (at <= frame)
            return SkipFrames(frame - at);
        if (to == 0)
            return false;
        back = back == 0 ? kFirstBackOff : back * 2;
    }
}

bool cVorbisDecoder::SkipFrames(int64_t frames)
{
    char scratch[4096];
    uint64_t left = static_cast<uint64_t>(frames) * static_cast<uint64_t>(m_Info.channels * 2);
    while (left > 0) {
        const int chunk = static_cast<int>(std::min<uint64_t>(left, sizeof scratch));
        const long answer = ov_read(&m_Vorbis, scratch, chunk, m_BigEndian, 2, 1, nullptr);
        if (answer <= 0)
            return false;
        left -= static_cast<uint64_t>(answer);
    }
    return true;
}

} // namespace Kelvo
