#include "movie/OggDecoder.h"

#include "core/engine/interface/IMesk.h"
#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"

namespace Kelvo {

namespace {

constexpr int kPageRead = 4096;

const AlphaRampTable& OggAlphaRamp()
{
    static const AlphaRampTable ramp = MakeAlphaRamp();
    return ramp;
}

std::shared_ptr<IStreamReader> OpenFile(const std::string& path)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    return files ? files->OpenFileEx(path, false) : nullptr;
}

} // namespace

STheoraDecoder::STheoraDecoder()
{
    th_info_init(&info);
    th_comment_init(&comment);
}

STheoraDecoder::~STheoraDecoder()
{
    th_setup_free(setup);
    if (context)
        th_decode_free(context);
    th_comment_clear(&comment);
    th_info_clear(&info);
}

COggStream::COggStream(std::int32_t serial) : m_Serial(serial)
{
    ogg_stream_init(&m_State, serial);
}

COggStream::~COggStream()
{
    ogg_stream_clear(&m_State);
}

std::shared_ptr<STheoraDecoder> COggStream::GetTheora()
{
    if (!m_Theora)
        m_Theora = std::make_shared<STheoraDecoder>();
    return m_Theora;
}

bool COggStream::HeaderIn(ogg_packet& packet)
{
    const std::shared_ptr<STheoraDecoder> theora = GetTheora();
    const int result = th_decode_headerin(&theora->info, &theora->comment, &theora->setup, &packet);
    if (result == TH_ENOTFORMAT)
        return false;
    if (result >= 1) {
        m_Kind = kKindTheora;
        return false;
    }
    return true;
}

COggDecoder::~COggDecoder()
{
    DropStreams(m_Main);
    DropStreams(m_Alpha);
    ClearSync(m_Main);
    ClearSync(m_Alpha);
}

bool COggDecoder::RestartSync(SSide& side)
{
    ClearSync(side);
    side.syncReady = ogg_sync_init(&side.sync) == 0;
    return side.syncReady;
}

void COggDecoder::ClearSync(SSide& side)
{
    if (side.syncReady)
        ogg_sync_clear(&side.sync);
    side.syncReady = false;
}

void COggDecoder::DropStreams(SSide& side)
{
    side.video.reset();
    side.streams.clear();
}

bool COggDecoder::Open(const std::string& path)
{
    DropStreams(m_Main);
    DropStreams(m_Alpha);
    m_Main.file.reset();
    m_Alpha.file.reset();
    ClearSync(m_Alpha);
    m_Alpha.path.clear();
    m_Clock = 0.0f;
    m_Main.granule = 0;
    m_Main.hasFrame = false;
    m_Main.hasPicture = false;
    m_HasAlpha = false;
    if (!RestartSync(m_Main))
        return false;
    m_Main.path = path;
    if (path.empty())
        return false;
    const std::string companion = AlphaCompanionName(path);
    m_HasAlpha = CGfxFileSystem::FileExists(companion);
    if (m_HasAlpha) {
        m_Alpha.granule = 0;
        m_Alpha.hasFrame = false;
        m_Alpha.hasPicture = false;
        if (!RestartSync(m_Alpha))
            return false;
        m_Alpha.path = companion;
    }
    return true;
}

bool COggDecoder::ReadPage(SSide& side, ogg_page& page)
{
    if (!side.syncReady || !side.file)
        return false;
    while (ogg_sync_pageout(&side.sync, &page) != 1) {
        char* buffer = ogg_sync_buffer(&side.sync, kPageRead);
        if (!buffer)
            return false;
        const int got = side.file->Read(buffer, kPageRead);
        if (got <= 0)
            return false;
        ogg_sync_wrote(&side.sync, got);
    }
    return true;
}

void COggDecoder::ReadHeaders(SSide& side)
{
    ogg_page page;
    while (ReadPage(side, page)) {
        const std::int32_t serial = ogg_page_serialno(&page);
        if (ogg_page_bos(&page))
            side.streams[serial] = std::make_shared<COggStream>(serial);
        const auto found = side.streams.find(serial);
        if (found == side.streams.end())
            continue;
        COggStream& stream = *found->second;
        ogg_stream_pagein(&stream.m_State, &page);
        ogg_packet packet;
        while (ogg_stream_packetpeek(&stream.m_State, &packet) == 1) {
            if (stream.HeaderIn(packet))
                return;
            ogg_stream_packetout(&stream.m_State, &packet);
        }
    }
}

bool COggDecoder::StartVideo(COggStream& stream)
{
    const std::shared_ptr<STheoraDecoder> theora = stream.GetTheora();
    const th_info& info = theora->info;
    if (!IsPlayableFrameSize(info.frame_width, info.frame_height) || info.fps_numerator == 0 ||
        info.fps_denominator == 0)
        return false;
    // Headers that ended before they were complete leave no setup: no decoder.
    theora->context = th_decode_alloc(&theora->info, theora->setup);
    if (!theora->context)
        return false;
    int maxLevel = 0;
    th_decode_ctl(theora->context, TH_DECCTL_GET_PPLEVEL_MAX, &maxLevel, sizeof(maxLevel));
    int level = 0;
    th_decode_ctl(theora->context, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
    return true;
}

void COggDecoder::ChooseVideo(SSide& side)
{
    side.video.reset();
    for (auto& [serial, stream] : side.streams) {
        if (!side.video && stream->m_Kind == COggStream::kKindTheora && StartVideo(*stream))
            side.video = stream;
        else
            stream->m_Active = false;
    }
}

bool COggDecoder::LoadSide(SSide& side)
{
    DropStreams(side);
    side.granule = 0;
    side.hasFrame = false;
    side.hasPicture = false;
    // Bytes buffered from an earlier load would be read as the file's start.
    if (side.path.empty() || !RestartSync(side))
        return false;
    side.file = OpenFile(side.path);
    if (!side.file)
        return false;
    ReadHeaders(side);
    ChooseVideo(side);
    return true;
}

void COggDecoder::DropCompanion()
{
    DropStreams(m_Alpha);
    m_Alpha.file.reset();
    m_HasAlpha = false;
}

bool COggDecoder::Load()
{
    OggAlphaRamp();
    if (!LoadSide(m_Main))
        return false;
    if (!m_HasAlpha)
        return true;
    if (!LoadSide(m_Alpha))
        return false;
    // Without a video on either side the sizes cannot be compared: the
    // companion is dropped, as one of another size is.
    if (!m_Main.video || !m_Alpha.video ||
        m_Main.video->GetTheora()->info.frame_width != m_Alpha.video->GetTheora()->info.frame_width ||
        m_Main.video->GetTheora()->info.frame_height != m_Alpha.video->GetTheora()->info.frame_height)
        DropCompanion();
    return true;
}

bool COggDecoder::NextPacket(SSide& side, ogg_packet& packet)
{
    // Pages already in the sync buffer are used up before the end of the
    // file ends the movie.
    while (ogg_stream_packetout(&side.video->m_State, &packet) != 1) {
        ogg_page page;
        if (!ReadPage(side, page))
            return false;
        const auto found = side.streams.find(ogg_page_serialno(&page));
        if (found != side.streams.end() && found->second->m_Active)
            ogg_stream_pagein(&found->second->m_State, &page);
    }
    return true;
}

bool COggDecoder::DecodeUpTo(SSide& side, float target)
{
    if (!side.video)
        return false;
    th_dec_ctx* context = side.video->GetTheora()->context;
    // Compared as the clock's floats, so a clock set to a frame's end time keeps that frame.
    auto time = static_cast<float>(th_granule_time(context, side.granule));
    while (time < target || (time == target && !side.hasFrame)) {
        ogg_packet packet;
        if (!NextPacket(side, packet))
            return false;
        if (th_decode_packetin(context, &packet, &side.granule) == 0)
            side.hasPicture = true;
        time = static_cast<float>(th_granule_time(context, side.granule));
        side.hasFrame = true;
    }
    return true;
}

bool COggDecoder::Advance(float seconds, bool absolute)
{
    if (!m_Main.video)
        return false;
    const float target = absolute ? seconds : m_Clock + seconds;
    if (m_Clock > target)
        Rewind();
    m_Clock = target;
    if (!DecodeUpTo(m_Main, target))
        return false;
    return !m_HasAlpha || DecodeUpTo(m_Alpha, target);
}

bool COggDecoder::Rewind()
{
    for (SSide* side : {&m_Main, &m_Alpha}) {
        if (side == &m_Alpha && !m_HasAlpha)
            break;
        DropStreams(*side);
        side->granule = 0;
        side->hasFrame = false;
        side->hasPicture = false;
        if (!side->file)
            continue;
        side->file->Seek(0);
        if (RestartSync(*side)) {
            ReadHeaders(*side);
            ChooseVideo(*side);
        }
    }
    m_Clock = 0.0f;
    return true;
}

bool COggDecoder::Close()
{
    for (SSide* side : {&m_Main, &m_Alpha}) {
        if (side == &m_Alpha && !m_HasAlpha)
            break;
        DropStreams(*side);
        side->file.reset();
        side->hasFrame = false;
        side->hasPicture = false;
        side->granule = 0;
    }
    return true;
}

bool COggDecoder::GetPictureSize(std::uint32_t& width, std::uint32_t& height)
{
    if (!m_Main.video)
        return false;
    const th_info& info = m_Main.video->GetTheora()->info;
    width = info.pic_width;
    height = info.pic_height;
    return true;
}

bool COggDecoder::GetFrameSize(std::uint32_t& width, std::uint32_t& height)
{
    if (!m_Main.video)
        return false;
    const th_info& info = m_Main.video->GetTheora()->info;
    width = info.frame_width;
    height = info.frame_height;
    return true;
}

void COggDecoder::GetFrameCount(std::uint32_t& count)
{
    count = 0xFFFFFFFF;
}

float COggDecoder::GetTime()
{
    if (!m_Main.video)
        return 0.0f;
    return static_cast<float>(th_granule_time(m_Main.video->GetTheora()->context, m_Main.granule));
}

bool COggDecoder::Picture(const SSide& side, SYuvPicture& picture)
{
    const std::shared_ptr<STheoraDecoder> theora = side.video->GetTheora();
    th_ycbcr_buffer buffer;
    if (th_decode_ycbcr_out(theora->context, buffer) != 0)
        return false;
    const th_info& info = theora->info;
    // 4:2:0 halves the chroma planes both ways, 4:2:2 only across, 4:4:4
    // not at all.
    const int shiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
    const int shiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
    // Nothing decoded yet gives empty planes; chroma planes must cover the
    // luma plane in their layout and share one stride, as the copy reads
    // them.
    const th_img_plane& luma = buffer[0];
    const th_img_plane& cb = buffer[1];
    const th_img_plane& cr = buffer[2];
    const int chromaWidth = (luma.width + (1 << shiftX) - 1) >> shiftX;
    const int chromaHeight = (luma.height + (1 << shiftY) - 1) >> shiftY;
    if (!luma.data || !cb.data || !cr.data || luma.width <= 0 || luma.height <= 0 ||
        static_cast<std::uint32_t>(luma.width) <= info.pic_x || static_cast<std::uint32_t>(luma.height) <= info.pic_y ||
        cb.stride != cr.stride || cb.width < chromaWidth || cb.height < chromaHeight || cr.width < chromaWidth ||
        cr.height < chromaHeight)
        return false;
    const std::uint32_t x = info.pic_x, y = info.pic_y;
    picture.luma = luma.data + std::ptrdiff_t{y} * luma.stride + x;
    picture.cb = cb.data + std::ptrdiff_t{y >> shiftY} * cb.stride + (x >> shiftX);
    picture.cr = cr.data + std::ptrdiff_t{y >> shiftY} * cr.stride + (x >> shiftX);
    picture.lumaStride = luma.stride;
    picture.chromaStride = cb.stride;
    picture.chromaShiftX = shiftX;
    picture.chromaShiftY = shiftY;
    // From the origin to the frame's edge: rows past it do not exist.
    picture.width = static_cast<std::uint32_t>(luma.width) - x;
    picture.height = static_cast<std::uint32_t>(luma.height) - y;
    return true;
}

bool COggDecoder::CopyFrameToTexture(std::shared_ptr<ITexture> texture)
{
    if (!texture || !m_Main.video || !m_Main.hasFrame || (m_HasAlpha && !m_Alpha.hasFrame) || !m_Main.hasPicture ||
        (m_HasAlpha && !m_Alpha.hasPicture))
        return false;
    SYuvPicture picture, alpha;
    if (!Picture(m_Main, picture))
        return false;
    const bool withAlpha = m_HasAlpha && m_Alpha.video && Picture(m_Alpha, alpha);
    const th_info& info = m_Main.video->GetTheora()->info;
    return CopyPictureToTexture(texture.get(), picture, info.frame_width, info.frame_height,
                                withAlpha ? &alpha : nullptr, OggAlphaRamp());
}

std::shared_ptr<COggDecoder> CreateOggDecoder()
{
    return std::make_shared<COggDecoder>();
}

} // namespace Kelvo
