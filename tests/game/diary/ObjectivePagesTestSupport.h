// A diary tab holding an objective page generator, for the objective tests:
// labels measured with a font of 10-pixel characters and 20-pixel lines, a
// dictionary, and a hint display, cursor and profile that note what they are
// asked in the diary journal.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Trigger.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryObjectiveEntry.h"
#include "game/diary/DiaryPageGenerator.h"
#include "tests/game/diary/DiaryTestSupport.h"
#include "tests/support/CursorStub.h"
#include "tests/support/ProfileDoubles.h"
#include "tests/support/TableLocale.h"
#include "tests/widgets/LabelTestSupport.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// The first object of the name in the subtree, the object itself first.
std::shared_ptr<CHierarchyObject> FindObjectiveNamedBelow(const std::shared_ptr<CHierarchyObject>& object,
                                                          const std::string& name);

// Notes "hint <key>" and "unhint".
class CNotingHintDisplay : public ICursorContextDisplay
{
public:
    void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override { return "HintFont"; }
};

// Notes "cursor <priority> <name>".
class CNotingCursor : public CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
};

// Notes "last+<objective>" and "last-<objective>".
class CObjectiveProfile : public CDifficultyProfile
{
public:
    void AddLastObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
    void RemoveLastObjective(const std::shared_ptr<CHierarchyObject>& objective) override;
};

class ObjectivePagesTest : public DiaryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The diary, its tab (noting its page events) and the generator below
    // it with its styles and the given number of areas, 200 wide and 100
    // high, loaded.
    void MakeGenerator(size_t areas);
    // An objective under the generator, its title one line and its
    // description the given number of lines: 20 high per line.
    std::shared_ptr<CDiaryObjective> MakeObjective(const std::string& name, int descriptionLines = 1);
    // The four styles, referred to by the generator: active in "Active",
    // inactive in "Inactive". The labels have their texts from them.
    void MakeStyles();
    std::shared_ptr<CLabel> Label(const std::string& name) const;
    // The map written in its compiled form and read back in place of the old one.
    void Reload();
    // The generator's entries as "title label@parent:y", one per entry.
    std::vector<std::string> Placement() const;

    std::shared_ptr<CLabelRenderer> m_Renderer = std::make_shared<CLabelRenderer>();
    std::shared_ptr<Kelvo::Test::CTableLocale> m_Dictionary = std::make_shared<Kelvo::Test::CTableLocale>();
    std::shared_ptr<CNotingHintDisplay> m_HintDisplay = std::make_shared<CNotingHintDisplay>();
    std::shared_ptr<CNotingCursor> m_Cursor = std::make_shared<CNotingCursor>();
    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();
    std::shared_ptr<CObjectiveProfile> m_Profile = std::make_shared<CObjectiveProfile>();

    std::shared_ptr<CDiaryTab> m_Tab;
    std::shared_ptr<CDiaryPageGenerator> m_Generator;
    std::vector<std::shared_ptr<CDiaryPageGenerationArea>> m_Areas;
};

} // namespace Kelvo::test
