// The engine-wide cache of particle effect definitions: one definition per
// effect name for the whole run, read at most once from its compiled file and
// shared by every effect object that shows it.
#pragma once

#include "effects/interface/IEffectManager.h"

#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class CEffectInstance2D;

class CEffectManager : public IEffectManager
{
public:
    // The singleton lives in the process-wide slot, which engine creation
    // fills through the maker and teardown empties.
    static std::shared_ptr<IEffectManager> Create();
    // Empty before creation and after teardown.
    static std::shared_ptr<CEffectManager> GetInstance();

    // The name up to its last "."; empty for an empty name or a bare
    // extension.
    static std::string KeyOf(const std::string& name);

    // The cached definition of the name's key, else a new cached one, read
    // from the key's ".kelvoeffect" file when load is set. Without that file
    // the name's editor form (".mesk_effect") is loaded: its root fills the
    // definition cached under the root's name (which has no folder), and the
    // key's entry becomes that one. A key that did not load stays cached
    // empty and is not tried again.
    std::shared_ptr<CEffectInstance2D> LoadDefinition(const std::string& name, bool load);
    std::shared_ptr<IParticleEffect> LoadEffect(const std::string& fileName, bool load) override;

    size_t GetCachedCount() const { return m_Cache.size(); }

private:
    // The definition the editor form's root bound; empty when none.
    std::shared_ptr<CEffectInstance2D> LoadEditorForm(const std::string& name);

    // A-Z equal a-z; other bytes compare by value.
    struct SAsciiLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::map<std::string, std::shared_ptr<CEffectInstance2D>, SAsciiLess> m_Cache;
};

} // namespace Kelvo
