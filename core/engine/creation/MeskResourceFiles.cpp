// Which files an editor resource loads at run time: image descriptions,
// particle effects, movies and sound scripts.
#include "core/engine/creation/Mesk.h"

#include "core/engine/MovieDescription.h"
#include "core/base/PathUtils.h"
#include "core/base/TextConversions.h"
#include "effects/interface/IEffectManager.h"
#include "resources/interface/MeskImageParser.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {
namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

bool CMesk::ResolveResourcePath(const std::string& name, std::vector<std::string>& files)
{
    std::string lower = name;
    ToLowerAscii(lower);

    if (Contains(lower, ".meskimage")) {
        const std::shared_ptr<CMeskImageParser> parser = CreateImageParser();
        if (!parser || !parser->Parse(lower))
            return false;
        const std::vector<std::string>& textures = parser->GetSources();
        files.insert(files.end(), textures.begin(), textures.end());
        return true;
    }
    if (Contains(lower, ".kelvoeffect") || Contains(lower, ".mesk_effect")) {
        const std::shared_ptr<IEffectManager> effects = EffectManagerInstance();
        const std::shared_ptr<IParticleEffect> effect = effects ? effects->LoadEffect(lower, true) : nullptr;
        if (!effect)
            return false;
        for (int i = 0; i < effect->GetEmitterCount(); ++i)
            files.push_back(effect->GetEmitterFileName(i));
        return true;
    }
    if (Contains(lower, ".kelvomovie")) {
        std::string movie;
        if (!ResolveMoviePath(lower, movie))
            return false;
        files.push_back(movie);
        return true;
    }
    if (Contains(lower, ".ogv") || Contains(lower, ".webm")) {
        files.push_back(lower);
        return true;
    }
    return false;
}

bool CMesk::IsSoundScriptFile(const std::string& name, std::vector<std::string>& files)
{
    const std::shared_ptr<ISoundManager> sounds = GetSoundManager();
    if (!sounds || GetFileExtension(name) != "snd")
        return false;
    return sounds->CollectScriptFileNames(name, files);
}

} // namespace Kelvo
