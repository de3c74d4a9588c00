// How power spreads over the wiring of a circuit board, for the circuit
// puzzles of both minigame collections: power leaves a source through every
// connector with an open side facing it; a connector hands it to the
// fragments its other open sides face, in the order up, down, left, right;
// a fragment passes it on once per spread, through its other connectors.
//
// A connector class offers IsOpenToward(side) and SideFragment(side); a
// fragment class offers ReceivePower(connector) and keeps a CCircuitReach.
#pragma once

#include "core/base/MathTypes.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/CircuitParts.h"

#include <memory>
#include <vector>

namespace Kelvo {

// The order in which power leaves a connector and finds its fragment.
inline constexpr ECircuitSide kCircuitPowerOrder[] = {ECircuitSide::Up, ECircuitSide::Down, ECircuitSide::Left,
                                                      ECircuitSide::Right};
// The order of the side fields, as registered, wired and drawn.
inline constexpr ECircuitSide kCircuitFieldOrder[] = {ECircuitSide::Up, ECircuitSide::Right, ECircuitSide::Down,
                                                      ECircuitSide::Left};

// An open side of the connector's current state names the fragment; never
// for none.
template <class Connector, class Fragment>
bool CircuitConnectsTo(const Connector& connector, const std::shared_ptr<Fragment>& fragment)
{
    if (!fragment)
        return false;
    for (ECircuitSide side : kCircuitPowerOrder)
        if (connector.IsOpenToward(side) && connector.SideFragment(side) == fragment)
            return true;
    return false;
}

// The connector hands the power to each fragment an open side names, but
// the one it came from.
template <class Connector, class Fragment>
void PassCircuitPower(const std::shared_ptr<Connector>& connector, const std::shared_ptr<Fragment>& from)
{
    for (ECircuitSide side : kCircuitPowerOrder) {
        if (!connector->IsOpenToward(side))
            continue;
        std::shared_ptr<Fragment> fragment = connector->SideFragment(side);
        if (fragment && fragment != from)
            fragment->ReceivePower(connector);
    }
}

// The connector's load: each fragment a side names learns of it, in field order.
template <class Connector>
void WireCircuitConnector(const std::shared_ptr<Connector>& connector)
{
    for (ECircuitSide side : kCircuitFieldOrder)
        if (auto fragment = connector->SideFragment(side))
            fragment->AddConnector(connector);
}

// The editor's view of the wiring: while the connector is shown in a map
// the editor opens, a line from it to each fragment a side names, in field
// order, drawn by the core's renderer; nothing without one.
template <class Connector>
void DrawCircuitWiring(IMesk* core, Connector& connector)
{
    std::shared_ptr<IHierarchy> map = connector.GetHierarchy();
    if (!map || !map->IsEditorHierarchy() || !connector.IsVisibleInTree())
        return;
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    const vec2 from = connector.GetGlobalPosition();
    for (ECircuitSide side : kCircuitFieldOrder)
        if (auto fragment = connector.SideFragment(side))
            renderer->DrawDebugLine(from, fragment->GetGlobalPosition(), color(1.0f, 1.0f, 1.0f, 1.0f));
}

// A fragment's part in the spread: the connectors wired to it and whether
// the spread under way reached it.
template <class Fragment, class Connector>
class CCircuitReach
{
public:
    void AddConnector(const std::shared_ptr<Connector>& connector) { m_Connectors.push_back(connector); }
    bool IsReached() const { return m_Reached; }
    // The start of a spread: not reached yet.
    void Clear() { m_Reached = false; }
    // A source: reached, and the power leaves through every connector facing it.
    void Start(const std::shared_ptr<Fragment>& self)
    {
        m_Reached = true;
        PassOn(self, nullptr);
    }
    // Reached through the connector: the power passes on through the others,
    // the first time in a spread only.
    void Reach(const std::shared_ptr<Fragment>& self, const Connector* through)
    {
        if (m_Reached)
            return;
        m_Reached = true;
        PassOn(self, through);
    }

private:
    void PassOn(const std::shared_ptr<Fragment>& self, const Connector* except)
    {
        // A copy: a connector's load may add to the list meanwhile.
        const std::vector<std::weak_ptr<Connector>> connectors = m_Connectors;
        for (const std::weak_ptr<Connector>& weak : connectors) {
            std::shared_ptr<Connector> connector = weak.lock();
            if (connector && connector.get() != except && CircuitConnectsTo(*connector, self))
                PassCircuitPower(connector, self);
        }
    }

    bool m_Reached = false;
    std::vector<std::weak_ptr<Connector>> m_Connectors;
};

} // namespace Kelvo
