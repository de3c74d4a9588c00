// The JPEG encoder kit: pixels row after row from the top into a baseline
// JPEG file.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo::jpeg {

enum ESubsampling
{
    Y_ONLY = 0,
    H1V1 = 1, // 4:4:4
    H2V1 = 2, // 4:2:2
    H2V2 = 3, // 4:2:0
};

struct SJpegParams
{
    int m_Quality = 85;
    ESubsampling m_Subsampling = H2V2;
    bool m_NoChromaDiscrimination = false;
    bool m_TwoPass = false;
};

// 3 channels (red, green, blue). The kit writes one pass with its own luma
// and chroma tables, 4:2:0 up to quality 90 and 4:4:4 above; parameters it
// cannot honour are refused. The file is written under a
// temporary name and renamed over the target, so a failed write leaves an
// older file as it was. True when the whole file was written.
bool CompressImageToJpegFile(const std::string& fileName, int width, int height, int channels,
                             const uint8_t* pixels, const SJpegParams& params = SJpegParams());

} // namespace Kelvo::jpeg
