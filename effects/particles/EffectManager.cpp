#include "effects/particles/EffectManager.h"

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/ParticleSystem.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"

#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"
#include "core/hierarchy/MapFileSupport.h"

#include <algorithm>

namespace Kelvo {
namespace {

constexpr const char* kCompiledExtension = ".kelvoeffect";

unsigned char FoldAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

bool CEffectManager::SAsciiLess::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
}

std::shared_ptr<IEffectManager> CEffectManager::Create()
{
    return std::make_shared<CEffectManager>();
}

std::shared_ptr<CEffectManager> CEffectManager::GetInstance()
{
    return std::dynamic_pointer_cast<CEffectManager>(EffectManagerInstance());
}

std::string CEffectManager::KeyOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<CEffectInstance2D> CEffectManager::LoadDefinition(const std::string& name, bool load)
{
    const std::string key = KeyOf(name);
    if (key.empty())
        return nullptr;
    if (auto cached = m_Cache.find(key); cached != m_Cache.end())
        return cached->second;
    auto definition = std::make_shared<CEffectInstance2D>();
    definition->SetName(key);
    m_Cache.emplace(key, definition);
    if (!load)
        return definition;
    const std::shared_ptr<IFileSystem> files = GetFileSystem();
    if (const std::shared_ptr<IStreamReader> stream = files ? files->OpenFileDefault(key + kCompiledExtension) : nullptr) {
        definition->Read(*stream);
        return definition;
    }
    if (const std::shared_ptr<CEffectInstance2D> bound = LoadEditorForm(name); bound && bound != definition) {
        m_Cache[key] = bound;
        return bound;
    }
    return definition;
}

std::shared_ptr<CEffectInstance2D> CEffectManager::LoadEditorForm(const std::string& name)
{
    IMesk* core = GetMeskInstance();
    const std::shared_ptr<IHierarchy> map = core ? core->LoadParticleSystem(name, 0, false) : nullptr;
    if (!map)
        return nullptr;
    // The root bound the definition cached under its own name while loading.
    const auto system = map->HasRoot() ? std::dynamic_pointer_cast<CParticleSystem>(map->GetRoot()) : nullptr;
    std::shared_ptr<CEffectInstance2D> bound = system ? system->GetDefinition() : nullptr;
    map->Clear();
    return bound;
}

std::shared_ptr<IParticleEffect> CEffectManager::LoadEffect(const std::string& fileName, bool load)
{
    return LoadDefinition(fileName, load);
}

} // namespace Kelvo
