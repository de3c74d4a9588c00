#include "game/diary/DiaryObjective.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "game/diary/DiaryPage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryObjective, 0)
KELVO_REGISTER_CLASS(CDiaryObjectiveStyle, 0)

bool CDiaryObjective::DeclareClass(CClassDeclaration<CDiaryObjective>& c)
{
    using C = CDiaryObjective;
    c.Field<&C::m_Title>("Title").EditAs(FIELD_FLAG_STRING_14).Describe("Localized title of the objective.");
    c.Field<&C::m_Description>("Description")
        .EditAs(FIELD_FLAG_STRING_14)
        .Describe("Localized brief description of the objective.");
    c.Field<&C::m_State>("Stan zadania").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AssociatedPage>("Associated page");
    c.Field<&C::m_UseInLiveTile>("Use in live tile")
        .Describe("Whether objective can be used in live tiles notifications. Currently used on Metro platform");
    c.Field<&C::m_LiveTileGraphic>("Associated live tile graphic")
        .Describe("Graphic file which is associated with objective. Max size is 2KB, 1024x1024. Currently used in live "
                  "tile notifications on Metro platform");
    return true;
}

bool CDiaryObjectiveStyle::DeclareClass(CClassDeclaration<CDiaryObjectiveStyle>&)
{
    return true;
}

CDiaryObjective::CDiaryObjective() = default;

CDiaryObjective::~CDiaryObjective() = default;

bool CDiaryObjective::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    const char* kind = fieldName == "Title" ? "Title" : fieldName == "Description" ? "Description" : nullptr;
    if (!kind)
        return CHierarchyObject::CollectTextKeys(fieldName, edition, keys);
    const std::string& suffix = GetEditionSuffix(edition);
    keys.push_back(std::string("DiaryObjective") + kind + "Active" + suffix);
    keys.push_back(std::string("DiaryObjective") + kind + "Inactive" + suffix);
    return true;
}

} // namespace Kelvo
