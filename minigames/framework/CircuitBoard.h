// The pieces of a circuit board as its minigame finds them below itself, and
// the power pass over them: the spread from the sources, then each
// fragment's change raised in board order. Shared by the circuit puzzles of
// both minigame collections; the fragment class offers IsPowerSource,
// ClearReached, EmitPower and ApplyPower.
#pragma once

#include "core/hierarchy/HierarchyObject.h"

#include <memory>
#include <vector>

namespace Kelvo {

template <class Fragment, class Connector>
class CCircuitBoard
{
public:
    // The connectors and fragments below the minigame, in tree order, and
    // the power sources among the fragments.
    void Collect(CHierarchyObject& minigame)
    {
        m_Connectors.clear();
        m_Fragments.clear();
        m_Sources.clear();
        minigame.CollectDescendants(m_Connectors);
        minigame.CollectDescendants(m_Fragments);
        for (const std::shared_ptr<Fragment>& fragment : m_Fragments)
            if (fragment->IsPowerSource())
                m_Sources.push_back(fragment);
    }

    // Spreads power from the sources, then raises each fragment's change.
    void SpreadPower()
    {
        for (const std::shared_ptr<Fragment>& fragment : m_Fragments)
            if (!fragment->IsPowerSource())
                fragment->ClearReached();
        for (const std::shared_ptr<Fragment>& source : m_Sources)
            source->EmitPower();
        // A copy: the events may change the board.
        const std::vector<std::shared_ptr<Fragment>> fragments = m_Fragments;
        for (const std::shared_ptr<Fragment>& fragment : fragments)
            fragment->ApplyPower();
    }

    // The solved board: no connector takes input any more.
    void BlockInput()
    {
        for (const std::shared_ptr<Connector>& connector : m_Connectors)
            connector->SetNoInput(true);
    }

    bool IsAnyTurning() const
    {
        for (const std::shared_ptr<Connector>& connector : m_Connectors)
            if (connector->IsTurning())
                return true;
        return false;
    }

    void Clear()
    {
        m_Fragments.clear();
        m_Sources.clear();
        m_Connectors.clear();
    }

    const std::vector<std::shared_ptr<Fragment>>& GetFragments() const { return m_Fragments; }
    const std::vector<std::shared_ptr<Connector>>& GetConnectors() const { return m_Connectors; }

private:
    std::vector<std::shared_ptr<Fragment>> m_Fragments;
    std::vector<std::shared_ptr<Fragment>> m_Sources;
    std::vector<std::shared_ptr<Connector>> m_Connectors;
};

} // namespace Kelvo
