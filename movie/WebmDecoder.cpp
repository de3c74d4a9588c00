#include "movie/WebmDecoder.h"

#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"

#include <vpx/vp8dx.h>
#include <webm/callback.h>
#include <webm/webm_parser.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Kelvo {

namespace {

const AlphaRampTable& WebmAlphaRamp()
{
    static const AlphaRampTable ramp = MakeAlphaRamp();
    return ramp;
}

// Stops the parser once the EBML header is read: the rest is Load's.
constexpr webm::Status::Code kHeaderDone = webm::Status::kWouldBlock;

// Refuses every element that claims to reach past the end of the file before
// the parser allocates for it.
class CBoundedCallback : public webm::Callback
{
public:
    explicit CBoundedCallback(std::uint64_t fileSize) : m_FileSize(fileSize) {}

protected:
    bool FitsInFile(const webm::ElementMetadata& metadata) const
    {
        if (metadata.size == webm::kUnknownElementSize || metadata.position == webm::kUnknownElementPosition)
            return true;
        const std::uint64_t start = metadata.position + metadata.header_size;
        return start <= m_FileSize && metadata.size <= m_FileSize - start;
    }

private:
    std::uint64_t m_FileSize;
};

class CHeaderCheck : public CBoundedCallback
{
public:
    using CBoundedCallback::CBoundedCallback;

    webm::Status OnElementBegin(const webm::ElementMetadata& metadata, webm::Action* action) override
    {
        // The file starts with the header; its children follow.
        if ((!m_Started && metadata.id != webm::Id::kEbml) || !FitsInFile(metadata))
            return webm::Status(webm::Status::kInvalidElementId);
        m_Started = true;
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnEbml(const webm::ElementMetadata& metadata, const webm::Ebml& ebml) override
    {
        const std::string& type = ebml.doc_type.value();
        if (ebml.ebml_read_version.value() > 1 || (type != "webm" && type != "matroska") ||
            ebml.doc_type_version.value() < 1 || ebml.doc_type_read_version.value() < 1 ||
            ebml.ebml_max_id_length.value() < 1 || ebml.ebml_max_id_length.value() > 4 ||
            ebml.ebml_max_size_length.value() < 1 || ebml.ebml_max_size_length.value() > 8 ||
            metadata.size == webm::kUnknownElementSize)
            return webm::Status(webm::Status::kInvalidElementValue);
        end = metadata.position + metadata.header_size + metadata.size;
        valid = true;
        return webm::Status(kHeaderDone);
    }

    bool valid = false;
    std::uint64_t end = 0;

private:
    bool m_Started = false;
};

// Collects the frames of the first video track of the first segment.
class CIndexBuilder : public CBoundedCallback
{
public:
    CIndexBuilder(std::vector<CWebmDecoder::SFrameEntry>& index, std::uint64_t fileSize)
        : CBoundedCallback(fileSize), m_Index(index)
    {
    }

    webm::Status OnElementBegin(const webm::ElementMetadata& metadata, webm::Action* action) override
    {
        if (!FitsInFile(metadata))
            return webm::Status(webm::Status::kElementOverflow);
        switch (metadata.id) {
        // Nothing of these is needed for playing forward.
        case webm::Id::kCues:
        case webm::Id::kTags:
        case webm::Id::kChapters:
        case webm::Id::kSeekHead:
            *action = webm::Action::kSkip;
            break;
        default:
            *action = webm::Action::kRead;
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnSegmentBegin(const webm::ElementMetadata&, webm::Action* action) override
    {
        *action = ++m_Segments == 1 ? webm::Action::kRead : webm::Action::kSkip;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override
    {
        m_Scale = static_cast<double>(info.timecode_scale.value()) / 1000000.0;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& track) override
    {
        if (!hasTrack && track.track_type.value() == webm::TrackType::kVideo) {
            hasTrack = true;
            m_Track = track.track_number.value();
            width = static_cast<std::uint32_t>(track.video.value().pixel_width.value());
            height = static_cast<std::uint32_t>(track.video.value().pixel_height.value());
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                webm::Action* action) override
    {
        m_ClusterTime = cluster.timecode.value();
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override
    {
        return BeginBlock(block, action);
    }

    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override
    {
        return BeginBlock(block, action);
    }

    webm::Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader,
                         std::uint64_t* remaining) override
    {
        // Further laced frames of a block are not played.
        if (m_InVideoBlock && metadata.size <= UINT32_MAX) {
            m_Index.push_back({m_BlockTime, metadata.position, static_cast<std::uint32_t>(metadata.size)});
            m_InVideoBlock = false;
        }
        return webm::Callback::OnFrame(metadata, reader, remaining);
    }

    bool hasTrack = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

private:
    webm::Status BeginBlock(const webm::Block& block, webm::Action* action)
    {
        m_InVideoBlock = hasTrack && block.track_number == m_Track;
        if (m_InVideoBlock) {
            // Milliseconds under the default scale; held within 32 bits.
            const double ms = (static_cast<double>(m_ClusterTime) + block.timecode) * m_Scale;
            m_BlockTime = ms >= INT32_MAX ? INT32_MAX : ms <= INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(ms);
        }
        *action = m_InVideoBlock ? webm::Action::kRead : webm::Action::kSkip;
        return webm::Status(webm::Status::kOkCompleted);
    }

    std::vector<CWebmDecoder::SFrameEntry>& m_Index;
    int m_Segments = 0;
    double m_Scale = 1.0;
    std::uint64_t m_Track = 0;
    std::uint64_t m_ClusterTime = 0;
    bool m_InVideoBlock = false;
    std::int32_t m_BlockTime = 0;
};

} // namespace

bool CWebmDecoder::MkvReader::Open(const std::string& path)
{
    m_Stream = CGfxFileSystem::OpenStream(path, false);
    m_Position = 0;
    return m_Stream != nullptr;
}

void CWebmDecoder::MkvReader::Release()
{
    m_Stream.reset();
    m_Position = 0;
}

int CWebmDecoder::MkvReader::Read(std::int64_t position, std::int32_t length, std::uint8_t* buffer)
{
    if (!m_Stream || position < 0 || length < 0)
        return -1;
    if (length == 0)
        return 0;
    if (static_cast<std::uint64_t>(position) >= m_Stream->GetSize())
        return -1;
    if (!m_Stream->Seek(static_cast<std::uint32_t>(position)))
        return -1;
    const auto wanted = static_cast<std::uint32_t>(length);
    return m_Stream->Read(buffer, wanted) == wanted ? 0 : -1;
}

int CWebmDecoder::MkvReader::Length(std::int64_t* total, std::int64_t* available)
{
    if (!m_Stream)
        return -1;
    const std::int64_t size = m_Stream->GetSize();
    if (total)
        *total = size;
    if (available)
        *available = size;
    return 0;
}

webm::Status CWebmDecoder::MkvReader::Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* read)
{
    *read = 0;
    if (!m_Stream || m_Position >= m_Stream->GetSize() || !m_Stream->Seek(static_cast<std::uint32_t>(m_Position)))
        return webm::Status(webm::Status::kEndOfFile);
    const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, m_Stream->GetSize() - m_Position));
    const std::uint32_t got = m_Stream->Read(buffer, wanted);
    m_Position += got;
    *read = got;
    if (got == 0)
        return webm::Status(webm::Status::kEndOfFile);
    return webm::Status(got == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

webm::Status CWebmDecoder::MkvReader::Skip(std::uint64_t count, std::uint64_t* skipped)
{
    *skipped = 0;
    const std::uint64_t size = m_Stream ? m_Stream->GetSize() : 0;
    if (m_Position >= size)
        return webm::Status(webm::Status::kEndOfFile);
    const std::uint64_t step = std::min(count, size - m_Position);
    m_Position += step;
    *skipped = step;
    return webm::Status(step == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

CWebmDecoder::~CWebmDecoder()
{
    CloseSide(m_Main);
    CloseSide(m_Alpha);
}

bool CWebmDecoder::OpenSide(SSide& side, const std::string& path)
{
    side.startPosition = 0;
    if (!side.reader.Open(path))
        return false;
    std::int64_t size = 0;
    side.reader.Length(&size, nullptr);
    CHeaderCheck check(static_cast<std::uint64_t>(size));
    webm::WebmParser parser;
    parser.Feed(&check, &side.reader);
    if (!check.valid) {
        side.reader.Release();
        return false;
    }
    side.startPosition = check.end;
    return true;
}

bool CWebmDecoder::Open(const std::string& path)
{
    CloseSide(m_Main);
    CloseSide(m_Alpha);
    m_Alpha.reader.Release();
    m_HasAlpha = false;
    m_Clock = 0.0f;
    if (!OpenSide(m_Main, path))
        return false;
    const std::string companion = AlphaCompanionName(path);
    m_HasAlpha = CGfxFileSystem::FileExists(companion);
    if (!m_HasAlpha)
        return true;
    // A companion that is there but unreadable fails the whole movie.
    return OpenSide(m_Alpha, companion);
}

bool CWebmDecoder::LoadSide(SSide& side, std::uint32_t& width, std::uint32_t& height)
{
    CloseSide(side);
    if (!side.reader.IsOpen())
        return false;
    std::int64_t size = 0;
    side.reader.Length(&size, nullptr);
    CIndexBuilder builder(side.index, static_cast<std::uint64_t>(size));
    side.reader.SetPosition(side.startPosition);
    webm::WebmParser parser;
    const webm::Status status = parser.Feed(&builder, &side.reader);
    if (!status.completed_ok() || !builder.hasTrack) {
        side.index.clear();
        return false;
    }
    width = builder.width;
    height = builder.height;
    if (vpx_codec_dec_init(&side.codec, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK) {
        side.index.clear();
        return false;
    }
    side.codecReady = true;
    side.lastDecoded = -1;
    side.failed = false;
    return true;
}

void CWebmDecoder::CloseSide(SSide& side)
{
    side.lastDecoded = -1;
    side.failed = false;
    side.index.clear();
    side.frameBuffer.clear();
    side.image = nullptr;
    if (side.codecReady)
        vpx_codec_destroy(&side.codec);
    side.codecReady = false;
}

bool CWebmDecoder::Load()
{
    WebmAlphaRamp();
    if (!LoadSide(m_Main, m_Width, m_Height))
        return false;
    if (!m_HasAlpha)
        return true;
    std::uint32_t width = 0, height = 0;
    if (!LoadSide(m_Alpha, width, height))
        return false;
    if (width != m_Width || height != m_Height) {
        // Another size: the movie plays opaque.
        CloseSide(m_Alpha);
        m_Alpha.reader.Release();
        m_Alpha.startPosition = 0;
        m_HasAlpha = false;
    }
    return true;
}

bool CWebmDecoder::Close()
{
    m_Clock = 0.0f;
    CloseSide(m_Main);
    if (m_HasAlpha)
        CloseSide(m_Alpha);
    return false;
}

bool CWebmDecoder::GetPictureSize(std::uint32_t& width, std::uint32_t& height)
{
    width = m_Width;
    height = m_Height;
    return true;
}

bool CWebmDecoder::GetFrameSize(std::uint32_t& width, std::uint32_t& height)
{
    return GetPictureSize(width, height);
}

void CWebmDecoder::GetFrameCount(std::uint32_t& count)
{
    count = 0xFFFFFFFF;
}

bool CWebmDecoder::Rewind()
{
    for (SSide* side : {&m_Main, &m_Alpha}) {
        side->lastDecoded = -1;
        side->failed = false;
    }
    m_Clock = 0.0f;
    return true;
}

bool CWebmDecoder::DecodeFrame(SSide& side, const SFrameEntry& entry, bool keepLast)
{
    side.image = nullptr;
    if (!side.codecReady || entry.size > INT32_MAX)
        return false;
    side.frameBuffer.resize(entry.size);
    if (side.reader.Read(static_cast<std::int64_t>(entry.position), static_cast<std::int32_t>(entry.size),
                         side.frameBuffer.data()) != 0)
        return false;
    // Key frames set the size: one the decoder would not play is not decoded.
    vpx_codec_stream_info_t info{};
    info.sz = sizeof(info);
    if (vpx_codec_peek_stream_info(vpx_codec_vp8_dx(), side.frameBuffer.data(), entry.size, &info) == VPX_CODEC_OK &&
        info.is_kf && !IsPlayableFrameSize(info.w, info.h))
        return false;
    const bool decoded =
        vpx_codec_decode(&side.codec, side.frameBuffer.data(), entry.size, nullptr, 1) == VPX_CODEC_OK;
    if (!decoded) {
        // Read and dropped: the decoder writes no log.
        (void)vpx_codec_error(&side.codec);
        (void)vpx_codec_error_detail(&side.codec);
    }
    vpx_codec_iter_t iterator = nullptr;
    while (vpx_image_t* image = vpx_codec_get_frame(&side.codec, &iterator)) {
        if (keepLast || !side.image)
            side.image = image;
    }
    // After a frame that did not decode the codec may still hand out the
    // picture before it: that is no picture of this frame.
    if (!decoded)
        side.image = nullptr;
    // Only 4:2:0 pictures can be copied.
    if (side.image && side.image->fmt != VPX_IMG_FMT_I420)
        side.image = nullptr;
    return side.image != nullptr;
}

bool CWebmDecoder::DecodeUpTo(SSide& side, std::int64_t targetMs, bool keepLast)
{
    if (side.failed)
        return false;
    const auto found = std::lower_bound(side.index.begin(), side.index.end(), targetMs,
                                        [](const SFrameEntry& entry, std::int64_t ms) { return entry.timecode < ms; });
    // A clock past every frame ends the movie on its last frame.
    const bool ended = found == side.index.end();
    const auto last = static_cast<std::int32_t>(found - side.index.begin()) - (ended ? 1 : 0);
    for (std::int32_t i = side.lastDecoded + 1; i <= last; ++i) {
        // Every frame given to the codec counts as decoded, so none is given twice.
        side.lastDecoded = i;
        if (!DecodeFrame(side, side.index[static_cast<std::size_t>(i)], keepLast)) {
            side.failed = true;
            return false;
        }
    }
    return !ended;
}

bool CWebmDecoder::Advance(float seconds, bool absolute)
{
    const float target = absolute ? seconds : m_Clock + seconds;
    if (m_Clock > target)
        Rewind();
    m_Clock = target;
    const double ms = std::trunc(static_cast<double>(target) * 1000.0);
    // Timecodes are 32-bit: a clock beyond them (or not a number) is past every frame.
    std::int64_t targetMs = INT64_MAX;
    if (ms < 4294967296.0)
        targetMs = ms <= -4294967296.0 ? INT64_MIN : static_cast<std::int64_t>(ms);
    // Both sides move, so that the companion ends with the movie.
    const bool movieGoesOn = DecodeUpTo(m_Main, targetMs, true);
    const bool companionGoesOn = !m_HasAlpha || DecodeUpTo(m_Alpha, targetMs, false);
    return movieGoesOn && companionGoesOn;
}

SYuvPicture CWebmDecoder::Picture(const vpx_image_t& image)
{
    SYuvPicture picture;
    picture.luma = image.planes[VPX_PLANE_Y];
    picture.cb = image.planes[VPX_PLANE_U];
    picture.cr = image.planes[VPX_PLANE_V];
    picture.lumaStride = image.stride[VPX_PLANE_Y];
    picture.chromaStride = image.stride[VPX_PLANE_U];
    picture.width = image.d_w;
    picture.height = image.d_h;
    return picture;
}

bool CWebmDecoder::CopyFrameToTexture(std::shared_ptr<ITexture> texture)
{
    if (!m_Main.image)
        return false;
    const SYuvPicture picture = Picture(*m_Main.image);
    SYuvPicture alpha;
    const bool withAlpha = m_HasAlpha && m_Alpha.image;
    if (withAlpha)
        alpha = Picture(*m_Alpha.image);
    return CopyPictureToTexture(texture.get(), picture, m_Width, m_Height, withAlpha ? &alpha : nullptr,
                                WebmAlphaRamp());
}

std::shared_ptr<CWebmDecoder> CreateWebmDecoder()
{
    return std::make_shared<CWebmDecoder>();
}

} // namespace Kelvo
