// The links of a path point. Every kind of path point names the points that
// follow it; at load each link is made mutual, so a minigame walks the graph
// both ways, and while its map is open for editing the point draws a line to
// each point it names. The point classes keep their own declarations and
// stored names; these are the rules they share.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/Reference.h"
#include "minigames/framework/LinkedStations.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Kelvo {

class IGfxRenderer;
class IMesk;

// The white line from a point to one it names.
void DrawPathpointLine(IGfxRenderer& renderer, const vec2& from, const vec2& to);

// Point needs AddLinkedPathpoint(const std::shared_ptr<Point>&), which adds
// to the point's own links.
template <class Point>
class CPathpointLinks
{
public:
    using Named = std::vector<reference_ptr<Point>>;

    int Count() const { return static_cast<int>(m_Links.size()); }

    // Empty past the list or when the entry no longer resolves.
    std::shared_ptr<Point> Get(int index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return m_Links[static_cast<size_t>(index)].Get();
    }

    // Appends the point unless an entry already resolves to it.
    void Add(const std::shared_ptr<Point>& point)
    {
        if (!point)
            return;
        for (const reference_ptr<Point>& link : m_Links)
            if (link.Get() == point)
                return;
        m_Links.emplace_back(point);
    }

    // At load: every named point that resolves, and each of them links back
    // to self. No duplicate test here: two points naming each other leave
    // the second loaded holding the first twice.
    void LinkBothWays(const Named& named, const std::shared_ptr<Point>& self)
    {
        for (const reference_ptr<Point>& entry : named) {
            std::shared_ptr<Point> next = entry.Get();
            if (!next)
                continue;
            m_Links.push_back(entry);
            next->AddLinkedPathpoint(self);
        }
    }

    // After an edit of the named list: forward links only; the back links
    // come back with the next load.
    void LinkForward(const Named& named)
    {
        m_Links.clear();
        for (const reference_ptr<Point>& entry : named)
            if (entry.Get())
                m_Links.push_back(entry);
    }

    void Clear() { m_Links.clear(); }

    // Lines to the named points only, not to the back links, while the
    // point's map is open for editing.
    static void DrawLines(CHierarchyObject2D& point, const Named& named, IMesk* core)
    {
        DrawToEachLink(EditorMapRenderer(point, core), point, named, DrawPathpointLine);
    }

private:
    // Built at load; never saved.
    std::vector<reference_ptr<Point>> m_Links;
};

} // namespace Kelvo
