#include "platform/sys/jpeg/JpegDecoder.h"

#include "core/base/Log.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Kelvo::jpeg {
namespace {

constexpr size_t kNoStart = static_cast<size_t>(-1);

// Where the start-of-image marker's last 0xFF is, or kNoStart.
size_t StartOf(const uint8_t* data, size_t size)
{
    if (!data || size < 2 || data[0] != 0xFF)
        return kNoStart;
    size_t at = 0;
    while (at + 1 < size && data[at + 1] == 0xFF)
        ++at;
    return at + 1 < size && data[at + 1] == 0xD8 ? at : kNoStart;
}

// The library ends the process on an error unless its error handler leaves
// by a long jump; the jump lands back in Read.
struct SErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<SErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (damaged data the library decodes past) and traces stay quiet.
void Quiet(j_common_ptr, int) {}

// Each scan of a progressive file passes over the whole image, and a scan
// costs a file a few bytes: a quarter megabyte of repeated scans held the
// decoder for minutes. Real files have a dozen or so; the library's makers
// advise a limit for untrusted files and use this one.
constexpr int kMostScans = 500;

void LimitScans(j_common_ptr common)
{
    if (!common->is_decompressor || reinterpret_cast<j_decompress_ptr>(common)->input_scan_number <= kMostScans)
        return;
    auto* errors = reinterpret_cast<SErrors*>(common->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMostScans);
    std::longjmp(errors->jump, 1);
}

// Everything one read needs, outside the frames the long jump leaves.
struct SSession
{
    jpeg_decompress_struct info;
    SErrors errors;
    jpeg_progress_mgr progress;
    uint32_t width;
    uint32_t height;
};

enum class EOutcome
{
    Read,
    Refused,
    Failed,
};

// Adobe's CMYK as the library hands it over (inverted, 255 no ink) into red,
// green and blue, rounded as a product of two bytes is.
uint8_t Ink(uint8_t colour, uint8_t black)
{
    const unsigned product = unsigned{colour} * black + 128;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

void CmykToRgb(const uint8_t* cmyk, uint32_t width, int bytesPerPixel, uint8_t* out)
{
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, out += bytesPerPixel) {
        out[0] = Ink(cmyk[0], cmyk[3]);
        out[1] = Ink(cmyk[1], cmyk[3]);
        out[2] = Ink(cmyk[2], cmyk[3]);
        if (bytesPerPixel == 4)
            out[3] = 255;
    }
}

// The header alone without a target, else the whole image into it. Any
// library call may leave by the long jump instead of returning.
EOutcome Run(SSession& session, const uint8_t* data, size_t size, int bytesPerPixel, const JpegTarget* target)
{
    jpeg_decompress_struct& info = session.info;
    jpeg_create_decompress(&info);
    session.progress.progress_monitor = LimitScans;
    info.progress = &session.progress;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    session.width = info.image_width;
    session.height = info.image_height;
    if (!target)
        return EOutcome::Read;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : bytesPerPixel == 4 ? JCS_EXT_RGBA : JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    session.width = info.output_width;
    session.height = info.output_height;
    uint8_t* pixels = (*target)(session.width, session.height);
    if (!pixels)
        return EOutcome::Refused;
    jpeg_start_decompress(&info);
    const size_t pitch = size_t{info.output_width} * static_cast<size_t>(bytesPerPixel);
    JSAMPARRAY cmykRow =
        cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1)
             : nullptr;
    while (info.output_scanline < info.output_height) {
        uint8_t* row = pixels + info.output_scanline * pitch;
        JSAMPROW into = cmyk ? cmykRow[0] : row;
        // The memory source never suspends; a row short ends in the error
        // of too few rows below.
        if (jpeg_read_scanlines(&info, &into, 1) != 1)
            break;
        if (cmyk)
            CmykToRgb(cmykRow[0], info.output_width, bytesPerPixel, row);
    }
    jpeg_finish_decompress(&info);
    return EOutcome::Read;
}

// Nothing in this frame has a destructor, so the long jump back into it
// leaves nothing behind.
EOutcome Read(SSession& session, const uint8_t* data, size_t size, int bytesPerPixel, const JpegTarget* target)
{
    session.info.err = jpeg_std_error(&session.errors.manager);
    session.errors.manager.error_exit = Fail;
    session.errors.manager.emit_message = Quiet;
    if (setjmp(session.errors.jump)) {
        jpeg_destroy_decompress(&session.info);
        return EOutcome::Failed;
    }
    const EOutcome outcome = Run(session, data, size, bytesPerPixel, target);
    jpeg_destroy_decompress(&session.info);
    return outcome;
}

} // namespace

bool IsJpegFile(const uint8_t* data, size_t size)
{
    return StartOf(data, size) != kNoStart;
}

bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height)
{
    const size_t start = StartOf(data, size);
    if (start == kNoStart)
        return false;
    SSession session{};
    if (Read(session, data + start, size - start, 3, nullptr) != EOutcome::Read)
        return false;
    width = session.width;
    height = session.height;
    return true;
}

bool DecodeJpeg(const uint8_t* data, size_t size, int bytesPerPixel, const JpegTarget& target,
                const std::string& fileName)
{
    if (bytesPerPixel != 3 && bytesPerPixel != 4)
        return false;
    const size_t start = StartOf(data, size);
    if (start == kNoStart) {
        Log("JPEG: '%s' is no JPEG file", fileName.c_str());
        return false;
    }
    SSession session{};
    const EOutcome outcome = Read(session, data + start, size - start, bytesPerPixel, &target);
    if (outcome == EOutcome::Failed)
        Log("JPEG: '%s' does not decode: %s", fileName.c_str(), session.errors.message);
    return outcome == EOutcome::Read;
}

} // namespace Kelvo::jpeg
