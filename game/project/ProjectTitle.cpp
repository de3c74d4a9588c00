// The game's title, which the window and the program's own boxes carry.
#include "game/project/Project.h"

#include "core/base/Utf8.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"

#include <cwctype>
#include <locale.h>

namespace Kelvo {

namespace {

std::string CapitaliseFirst(const std::string& text)
{
    if (text.empty())
        return text;
    const char* position = text.data();
    const char* end = text.data() + text.size();
    const uint32_t first = Utf8DecodeNext(position, end);
    // Case mapping beyond ASCII needs a UTF-8 character table.
    static const locale_t s_Utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const uint32_t upper = s_Utf8 ? static_cast<uint32_t>(towupper_l(static_cast<wint_t>(first), s_Utf8))
                                  : static_cast<uint32_t>(std::towupper(static_cast<wint_t>(first)));
    std::string result;
    Utf8InsertAt(result, 0, upper);
    result.append(position, end);
    return result;
}

} // namespace

std::string CProject::GetGameTitle() const
{
    // An empty title would leave the window and its lock nameless.
    IMesk* core = GetMeskInstance();
    std::shared_ptr<ILocaleSystem> locale = core ? core->GetLocaleSystem() : nullptr;
    const char* id = IsCE() ? "GAME_TITLE" : "GAME_TITLE_SE";
    std::string text;
    if (locale && locale->GetText(id, text) && !text.empty() && text != id)
        return text;
    return CapitaliseFirst(GetName());
}

} // namespace Kelvo
