// A 1-bit mask of where a picture counts as inside for pointing: derived from
// an image's alpha, or read from and written to a 1-bit bitmap file.
#pragma once

#include "widgets/HitMask.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;
struct SImageData;
struct SImageHeader;

class CHitmapImage : public IHitMask
{
public:
    // 4 bytes per pixel with the alpha first; divisor 1 or 2 shrinks the mask.
    CHitmapImage(const std::shared_ptr<SImageData>& image, int divisor);
    // A 1-bit uncompressed bitmap; anything else gives an invalid mask.
    explicit CHitmapImage(const std::shared_ptr<IStreamReader>& stream);
    ~CHitmapImage() override;

    bool IsValid() const { return m_Valid; }
    int GetWidth() const;
    int GetHeight() const;
    const std::shared_ptr<SImageHeader>& GetHeader() const { return m_Header; }
    // Bytes per mask row: whole 32-bit groups.
    static int RowBytes(int width);

    bool WriteBmp(std::shared_ptr<IStreamWriter> stream) const;
    // (u, v) in 0..1; false on an invalid mask.
    bool Test(float u, float v) const;
    bool IsHit(float u, float v) const override { return Test(u, v); }
    int GetSetPixelCount() const;
    // The n-th set pixel: rows top to bottom, 32-bit groups left to right, pixels in a group right to left.
    bool FindSetPixel(int n, int& x, int& y) const;
    bool GetBit(int x, int y) const;

private:
    bool ReadBmp(IStreamReader& stream);
    void BuildFromAlpha(const SImageData& image, int divisor);
    void CountRows();
    uint32_t Group(int y, int group) const;

    std::shared_ptr<SImageHeader> m_Header;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Bits;
    bool m_Valid = false;
    std::vector<uint16_t> m_RowTotals;
};

} // namespace Kelvo
