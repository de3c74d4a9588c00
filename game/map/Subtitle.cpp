#include "game/map/Subtitle.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "sound/interface/ISoundManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CSubtitle, 0)

bool CSubtitle::DeclareClass(CClassDeclaration<CSubtitle>&)
{
    return true;
}

CSubtitle::CSubtitle() = default;
CSubtitle::~CSubtitle() = default;

void CSubtitle::ShowDirect()
{
    CLabel::ShowDirect();
    const std::string& text = GetText();
    if (text.empty())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr;
    // A missing script is the sound manager's to report.
    if (sounds)
        sounds->PlaySound(text + ".snd");
}

void CSubtitle::Show(const SEventCallInfo&)
{
    CLabel::ShowDirect();
}

} // namespace Kelvo
