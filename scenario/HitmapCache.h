// The program-wide hit masks by file name: each file is read once and shared
// by every widget that names it.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class CHitmapImage;

class CHitmapCache
{
public:
    static CHitmapCache& Instance();

    // Empty when the file cannot be opened or holds no usable mask; such
    // names are not remembered, so the next call opens the file again.
    std::shared_ptr<CHitmapImage> GetOrLoad(const std::string& name);
    // Engine teardown.
    void Clear() { m_Masks.clear(); }
    size_t GetSize() const { return m_Masks.size(); }

private:
    std::map<std::string, std::shared_ptr<CHitmapImage>> m_Masks;
};

} // namespace Kelvo
