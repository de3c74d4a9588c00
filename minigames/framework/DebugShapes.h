// The editor-mode overlay record of the grid boards: made only while the
// engine runs inside the editor, kept alive by its board, drawn by nothing in
// the game.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject;

class CDebugShapes
{
public:
    // Stores both links weakly: the board alone decides the record's life.
    bool SetLinks(const std::shared_ptr<CDebugShapes>& self, const std::shared_ptr<CHierarchyObject>& owner);

    std::shared_ptr<CDebugShapes> GetSelf() const { return m_Self.lock(); }
    std::shared_ptr<CHierarchyObject> GetOwner() const { return m_Owner.lock(); }
    const std::vector<vec2>& GetPoints() const { return m_Points; }
    const std::vector<std::vector<vec2>>& GetShapes() const { return m_Shapes; }
    const matrix4& GetFirstTransform() const { return m_FirstTransform; }
    const matrix4& GetSecondTransform() const { return m_SecondTransform; }
    bool GetSwitch(int index) const { return index >= 0 && index < 3 && m_Switches[index]; }

private:
    std::weak_ptr<CDebugShapes> m_Self;
    std::weak_ptr<CHierarchyObject> m_Owner;
    bool m_Switches[3] = {true, true, true};
    matrix4 m_FirstTransform;
    matrix4 m_SecondTransform;
    std::vector<std::vector<vec2>> m_Shapes;
    // A cross: the ends of a horizontal and of a vertical unit segment.
    std::vector<vec2> m_Points = {vec2(-1.0f, 0.0f), vec2(1.0f, 0.0f), vec2(0.0f, -1.0f), vec2(0.0f, 1.0f)};
};

// Empty outside editor mode (or without the minigames library's core).
std::shared_ptr<CDebugShapes> CreateDebugShapes(std::shared_ptr<CHierarchyObject> owner);

} // namespace Kelvo
