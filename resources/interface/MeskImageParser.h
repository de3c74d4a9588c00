// The animated image description reader (".meskimage"): frames cut out of
// source images, with their sizes, offsets and playback rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

class IXMLNode;

// One animation frame of an image description.
struct SImageFrameRecord
{
    int32_t source = 0;    // into the sources
    float duration = 0.0f; // seconds
    // Region of the source image as written: fractions of its width and height.
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    // Size and offset as fractions of the animation's width and height.
    float width = 1.0f;
    float height = 1.0f;
    float dx = 0.0f;
    float dy = 0.0f;
};

class IMeskImageParser
{
public:
    virtual ~IMeskImageParser() = default;
    // True when the whole description was read; after false the lists hold
    // what was read before the failure.
    virtual bool Parse(const std::string& fileName) = 0;
    // Distinct source image names in order of first use; every parse empties it first.
    virtual const std::vector<std::string>& GetSources() = 0;
    // The frames in file order.
    virtual const std::vector<SImageFrameRecord>& GetFrames() = 0;
    virtual bool GetBlendFrames() = 0;
    virtual bool GetRandomStart() = 0;
};

// Made by IMesk::CreateImageParser, a new one on every call. The reading
// lives with the image readers (resources/images).
class CMeskImageParser : public IMeskImageParser
{
public:
    // A root named "animatedimage" in any letter case with at least one child;
    // every child is a frame and needs a "source".
    bool Parse(const std::string& fileName) override;
    // The same for a document already read.
    bool ParseDocument(const IXMLNode& root);
    const std::vector<std::string>& GetSources() override { return m_Sources; }
    const std::vector<SImageFrameRecord>& GetFrames() override { return m_Frames; }
    bool GetBlendFrames() override { return m_BlendFrames; }
    bool GetRandomStart() override { return m_RandomStart; }
    virtual float GetFps() { return m_Fps; }
    virtual int32_t GetWidth() { return m_Width; }
    virtual int32_t GetHeight() { return m_Height; }

private:
    void Reset();

    std::vector<std::string> m_Sources;
    std::vector<SImageFrameRecord> m_Frames;
    bool m_BlendFrames = false;
    bool m_RandomStart = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    float m_Fps = 0.0f;
};

} // namespace Kelvo
