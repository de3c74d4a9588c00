#include "resources/interface/MeskImageParser.h"

#include "core/base/TextConversions.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/IXMLNode.h"
#include "core/filesystem/IFileSystem.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace Kelvo {
namespace {

// Formatted stream input in the C locale: leading white space skipped, the
// longest valid prefix taken; the default when no value can be read.
template <typename T>
T ReadValue(const char* text, T fallback)
{
    std::istringstream in(text ? text : "");
    in.imbue(std::locale::classic());
    T value{};
    return (in >> value) ? value : fallback;
}

// Booleans are integers: 0 and 1, anything else the default.
bool ReadFlag(const char* text, bool fallback)
{
    const int value = ReadValue<int>(text, -1);
    return value == 0 || value == 1 ? value == 1 : fallback;
}

// Width or dx over the animation's size; without one, the whole and no offset.
void Scale(float& size, float& offset, int32_t whole)
{
    if (whole != 0) {
        size /= static_cast<float>(whole);
        offset /= static_cast<float>(whole);
    } else {
        size = 1.0f;
        offset = 0.0f;
    }
}

} // namespace

bool CMeskImageParser::Parse(const std::string& fileName)
{
    Reset();
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IFileSystem> files = core ? core->GetFileSystem() : nullptr;
    std::shared_ptr<IStreamReader> stream = files ? files->OpenFileEx(fileName, false) : nullptr;
    if (!stream)
        return false;
    const std::shared_ptr<IXMLNode> root = core->LoadXMLNode(std::move(stream));
    // A cut file would show some of its frames as the whole animation; the
    // user falls back to the whole image instead.
    return root && root->GetReadOutcome() == XML_READ_WHOLE && ParseDocument(*root);
}

void CMeskImageParser::Reset()
{
    m_Sources.clear();
    m_Frames.clear();
    m_BlendFrames = false;
    m_RandomStart = false;
}

bool CMeskImageParser::ParseDocument(const IXMLNode& root)
{
    Reset();
    if (!StrIEquals(root.GetName(), "animatedimage") || root.GetChildCount() == 0)
        return false;

    m_Fps = ReadValue<float>(root.GetAttribute("fps"), 1.0f);
    m_BlendFrames = ReadFlag(root.GetAttribute("blendframes"), false);
    m_RandomStart = ReadFlag(root.GetAttribute("randomstart"), false);
    m_Width = ReadValue<int32_t>(root.GetAttribute("width"), 0);
    m_Height = ReadValue<int32_t>(root.GetAttribute("height"), 0);

    for (int i = 0; i < root.GetChildCount(); ++i) {
        const std::shared_ptr<IXMLNode> child = root.GetChild(i);
        if (!child)
            return false;
        const std::string source = ReadValue<std::string>(child->GetAttribute("source"), std::string());
        if (source.empty())
            return false;
        const auto known = std::find(m_Sources.begin(), m_Sources.end(), source);
        SImageFrameRecord frame;
        frame.source = static_cast<int32_t>(known - m_Sources.begin());
        if (known == m_Sources.end())
            m_Sources.push_back(source);
        const auto number = [&child](const char* name, float fallback) {
            return ReadValue<float>(child->GetAttribute(name), fallback);
        };
        frame.left = number("left", 0.0f);
        frame.top = number("top", 0.0f);
        frame.right = number("right", 1.0f);
        frame.bottom = number("bottom", 1.0f);
        frame.dx = number("dx", 0.0f);
        frame.dy = number("dy", 0.0f);
        frame.width = number("width", static_cast<float>(m_Width));
        frame.height = number("height", static_cast<float>(m_Height));
        Scale(frame.width, frame.dx, m_Width);
        Scale(frame.height, frame.dy, m_Height);
        m_Frames.push_back(frame);
    }
    for (SImageFrameRecord& frame : m_Frames)
        frame.duration = 1.0f / m_Fps;
    return true;
}

} // namespace Kelvo
