// One listed objective on a page generator: the title and description labels
// the generator made for it, the optional state picture in front of the title
// (a child of the title label, so it moves and shows with it), and links back
// to the objective and the generator. Every link is resolved when used; an
// operation that needs both labels does nothing without them.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/MeskGuid.h"
#include "core/reflection/Reference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CDiaryObjective;
class CDiaryObjectiveStyle;
class CDiaryPageGenerationArea;
class CDiaryPageGenerator;
class CLabel;
class CPanel;
class IStreamReader;
class IStreamWriter;

class CObjective
{
public:
    // The stored form: five 16-byte ids.
    static constexpr uint32_t kRecordSize = 80;

    // Makes the labels (and with a state the panel) below the generator.
    void Create(const std::shared_ptr<CDiaryObjective>& objective, const std::shared_ptr<CDiaryPageGenerator>& generator,
                bool withState);
    // The ids get the qualifier of the map they are read into; false for a
    // short read.
    bool Read(IStreamReader& reader, uint32_t qualifier);
    uint32_t Write(IStreamWriter& writer) const;
    // The ids a load gave fresh ones follow them.
    void RemapIds(const GuidMap& idMap);

    bool IsFor(const std::shared_ptr<CDiaryObjective>& objective) const;
    std::shared_ptr<CDiaryObjective> GetObjective() const { return m_Objective.Get(); }
    std::shared_ptr<CLabel> GetTitleLabel() const { return m_Title.Get(); }
    std::shared_ptr<CLabel> GetDescriptionLabel() const { return m_Description.Get(); }
    std::shared_ptr<CPanel> GetStatePanel() const { return m_State.Get(); }
    std::string GetTitleText() const;

    void ApplyTitleStyle(const std::shared_ptr<CDiaryObjectiveStyle>& style);
    void ApplyDescriptionStyle(const std::shared_ptr<CDiaryObjectiveStyle>& style);
    void SetWidth(float width);
    float GetHeight() const;
    void SetPosition(const vec2& position);
    void AttachToArea(const std::shared_ptr<CDiaryPageGenerationArea>& area);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

private:
    void SetVisible(bool visible);
    // Both labels resolved, or false.
    bool ResolveLabels(std::shared_ptr<CLabel>& title, std::shared_ptr<CLabel>& description) const;

    reference_ptr<CLabel> m_Title;
    reference_ptr<CLabel> m_Description;
    reference_ptr<CDiaryObjective> m_Objective;
    reference_ptr<CDiaryPageGenerator> m_Generator;
    reference_ptr<CPanel> m_State;
};

} // namespace Kelvo
