// What a hierarchy switcher needs of the project and the HUD, which live on
// higher floors. The project is found through the objects themselves (the
// target node's ancestors, the switcher's map); the HUD registers its hint
// template here while it exists. A missing answer means the switcher's
// fallback applies.
#pragma once

#include <memory>

namespace Kelvo {

class CHierarchyObject;
class CScenario;
class IHierarchy;

// The project: the map a project node names, loaded when needed.
class IHierarchyInstanceSource
{
public:
    virtual ~IHierarchyInstanceSource() = default;
    // Empty when the node names no map that can be had.
    virtual std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) = 0;
};

// The project: the two-tap setting of the object it tracks.
class ITapPreviewSetting
{
public:
    virtual ~ITapPreviewSetting() = default;
    // True when the project tracks no object.
    virtual bool IsTapPreviewOn() = 0;
};

// The HUD: the scenario whose copies show a touch hint at a switcher.
class IHintTemplateSource
{
public:
    virtual ~IHintTemplateSource() = default;
    // Empty when the HUD has none.
    virtual std::shared_ptr<CScenario> GetHintScenarioTemplate() = 0;
};

void SetHintTemplateSource(const std::weak_ptr<IHintTemplateSource>& source);
std::shared_ptr<IHintTemplateSource> GetHintTemplateSource();

} // namespace Kelvo
