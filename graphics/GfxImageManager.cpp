#include "graphics/GfxImageManager.h"

#include "core/base/Log.h"
#include "core/base/TextConversions.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"

namespace Kelvo {
namespace {

std::string LoweredImageName(std::string name)
{
    ToLowerAscii(name);
    return name;
}

} // namespace

CGfxImageManager::~CGfxImageManager() = default;

std::shared_ptr<CGfxImage> CGfxImageManager::Create(const std::string& name)
{
    auto image = std::make_shared<CGfxImage>();
    image->SetOwnerReference(image);
    if (!image->ReadInfo(name)) {
        // The placeholder stands in under the name, so this is told once.
        Log("image \"%s\": %s; the placeholder is drawn in its place", name.c_str(),
            CGfxFileSystem::FileExists(name) ? "not a picture the engine can read" : "no such file");
        return nullptr;
    }
    return image;
}

std::shared_ptr<CGfxImage> CGfxImageManager::CreateDefault()
{
    return CGfxImage::CreatePlaceholder();
}

bool CGfxImageManager::AddImage(const std::string& name, const std::shared_ptr<CGfxImage>& image)
{
    if (!image)
        return false;
    const std::string key = LoweredImageName(name);
    std::shared_ptr<CGfxImage> stored = Find(key);
    if (!stored) {
        stored = CreateDefault();
        if (!stored)
            return false;
        m_Resources[key] = stored;
    }
    if (!stored->IsDynamic() || stored->HasContent())
        return false;
    return stored->SetTexture(image->GetTexture(), image->GetWidth(), image->GetHeight());
}

bool CGfxImageManager::BindRenderTexture(const std::string& name, const std::shared_ptr<IRenderTarget>& renderTexture)
{
    const std::string key = LoweredImageName(name);
    // A render texture's name is no file: its image starts empty, untold.
    if (!key.empty() && !Find(key) && !CGfxFileSystem::FileExists(key))
        if (std::shared_ptr<CGfxImage> empty = CreateDefault())
            m_Resources[key] = empty;
    const std::shared_ptr<CGfxImage> image = Get(key);
    if (!image || !image->IsDynamic() || image->HasContent())
        return false;
    return image->AttachRenderTexture(renderTexture);
}

bool CGfxImageManager::ClearImage(const std::string& name)
{
    const std::shared_ptr<CGfxImage> image = Get(LoweredImageName(name));
    if (!image || !image->IsDynamic() || !image->HasContent())
        return false;
    return image->ResetContent();
}

} // namespace Kelvo
