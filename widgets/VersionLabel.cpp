#include "widgets/VersionLabel.h"

#include "core/base/TextConversions.h"
#include "core/engine/DeviceTypeInfo.h"
#include "core/engine/interface/IJSONManager.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "widgets/BuildVersionSource.h"

#include <cstdio>
#include <cstring>

namespace Kelvo {

KELVO_REGISTER_CLASS(CVersionLabel, 0)

namespace {

constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
// Handhelds show the store's version from the game's variables.
constexpr int kStoreDeviceClass = 2;
// Every character a version text can hold, for the fonts' character sets.
constexpr const char* kVersionCharacters[] = {
    kMonths, "(error: no project)", "0123456789", "+-. /_!:;=@*[]()#%^&vVeErRsion", "Full", "SE", "CE",
};

struct SBuildDate
{
    int m_Year = 0;
    int m_Month = 0;
    int m_Day = 0;
};

// An unknown month name gives month 0.
SBuildDate ParseBuildDate(const std::string& text)
{
    SBuildDate date;
    char month[16] = {};
    if (std::sscanf(text.c_str(), "%15s %d %d", month, &date.m_Day, &date.m_Year) != 3)
        return {};
    const char* found = std::strlen(month) == 3 ? std::strstr(kMonths, month) : nullptr;
    if (found && (found - kMonths) % 3 == 0)
        date.m_Month = static_cast<int>(found - kMonths) / 3 + 1;
    return date;
}

std::shared_ptr<IBuildVersionSource> VersionSourceOf(const CHierarchyObject& object)
{
    return std::dynamic_pointer_cast<IBuildVersionSource>(object.GetOwnerProject());
}

} // namespace

bool CVersionLabel::DeclareClass(CClassDeclaration<CVersionLabel>& c)
{
    c.Field<&CVersionLabel::m_Prefix>("Version label prefix").EditAs(FIELD_FLAG_STRING_14);
    return true;
}

void CVersionLabel::BuildVersionText(std::string& out)
{
    out.clear();
    IMesk* core = GetMeskInstance();
    if (core && core->IsEditorMode()) {
        out = "(Runtime generated value)";
        return;
    }
    const SBuildDate date = ParseBuildDate(m_BuildDate);
    const std::string stamp = FormatString("%04d%02d%02d", date.m_Year, date.m_Month, date.m_Day);
    std::shared_ptr<IBuildVersionSource> project = VersionSourceOf(*this);
    if (!project) {
        FormatStringInto(out, "%s (error: no project) %s", m_Prefix.c_str(), stamp.c_str());
        return;
    }
    if (IsDeviceType(kStoreDeviceClass)) {
        std::shared_ptr<IJSONManager> variables = core ? core->GetJSONManager() : nullptr;
        const std::string version = variables ? variables->FindString("version") : std::string();
        out = m_Prefix + "Full " + version + "  " + stamp;
        return;
    }
    out = m_Prefix + (project->IsCE() ? "CE" : "SE") + "_" + project->GetVersion() + "_" + stamp;
}

void CVersionLabel::RebuildLines()
{
    BuildVersionText(m_Text);
    CBaseLabel::RebuildLines();
}

void CVersionLabel::RefreshAppearance()
{
    CBaseLabel::RefreshAppearance();
    MarkLayoutDirty();
}

void CVersionLabel::CollectFontTexts(FontTextList& texts)
{
    CBaseLabel::CollectFontTexts(texts);
    for (const char* characters : kVersionCharacters)
        texts.emplace_back(m_FontName, characters);
    if (std::shared_ptr<IBuildVersionSource> project = VersionSourceOf(*this))
        texts.emplace_back(m_FontName, project->GetVersion());
}

} // namespace Kelvo
