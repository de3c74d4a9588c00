// Stations joined by links the editor sets, and the movers that travel one
// link at a time between them (harbors and ships, slots and tokens): the
// link lists' cleaning and their arrows in the editor, the mover's
// pointer-over cursor, its drag held on the link, its turn back home and its
// sailing.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CHierarchyObject;
class CHierarchyObject2D;
class IGfxRenderer;
class IMesk;

// Drops the links to the station itself and the repeated links, keeping the
// order of the rest. Unresolved entries count as one and the same (empty)
// target.
template <class T>
void DropSelfAndRepeatedLinks(std::vector<reference_ptr<T>>& links, const std::shared_ptr<CHierarchyObject>& self)
{
    for (size_t i = 0; i < links.size();) {
        std::shared_ptr<T> target = links[i].Get();
        if (target && target == self) {
            links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        links.erase(std::remove_if(links.begin() + static_cast<std::ptrdiff_t>(i) + 1, links.end(),
                                   [&target](const reference_ptr<T>& other) { return other.Get() == target; }),
                    links.end());
        ++i;
    }
}

// Makes every link of the station mutual: each linked station gets a link
// back, and then `tidy` cleans its list.
template <class T, class Tidy>
void LinkBackFromEachLink(const std::shared_ptr<T>& station, Tidy tidy)
{
    // A copy: a link back to the station itself would change the list being walked.
    const std::vector<reference_ptr<T>> links = station->Links();
    for (const reference_ptr<T>& link : links) {
        if (std::shared_ptr<T> other = link.Get()) {
            other->Links().emplace_back(station);
            tidy(*other);
        }
    }
}

// The renderer while the object stands in a map the editor shows; empty
// otherwise, or without a renderer. The engine's core unless one is given.
std::shared_ptr<IGfxRenderer> EditorMapRenderer(const CHierarchyObject& object);
std::shared_ptr<IGfxRenderer> EditorMapRenderer(const CHierarchyObject& object, IMesk* core);

// An arrow from one station to the other, set off to its left side, so that
// a two-way link shows as two parallel arrows.
void DrawLinkArrow(IGfxRenderer& renderer, const vec2& from, const vec2& to);

// draw(renderer, from, to) from the station to each of its resolved links;
// nothing without a renderer (EditorMapRenderer gives one in the editor only).
template <class S, class T, class Draw>
void DrawToEachLink(const std::shared_ptr<IGfxRenderer>& renderer, S& station,
                    const std::vector<reference_ptr<T>>& links, Draw draw)
{
    if (!renderer)
        return;
    const vec2 from = station.GetGlobalPosition();
    for (const reference_ptr<T>& link : links)
        if (std::shared_ptr<T> other = link.Get())
            draw(*renderer, from, other->GetGlobalPosition());
}

// The station's arrows to its resolved links, in the editor only.
template <class S, class T>
void DrawLinkArrows(S& station, const std::vector<reference_ptr<T>>& links)
{
    DrawToEachLink(EditorMapRenderer(station), station, links, DrawLinkArrow);
}

// The priority of a mover's pointer-over cursor request.
inline constexpr int32_t kMoverCursorPriority = 6;
// Asks for the cursor of the table id; nothing for the id 0 or without a
// cursor service.
void RequestMoverCursor(int32_t cursorId);
// Takes the request back; nothing for the id 0 or without a cursor service.
void ReleaseMoverCursor(int32_t cursorId);

// Where a mover dragged on the link from a to b stands: the pointer's
// projection on the link, held between its ends.
vec2 PointAlongLink(const vec2& pointer, const vec2& a, const vec2& b);

// A mover let go at the point turns back to its origin when it covered less
// than half of the way to the goal; never on a link without length.
bool TurnsBackHome(const vec2& origin, const vec2& goal, const vec2& at);

// Moves the mover a step straight towards the goal. True when the goal lies
// within the step: the mover then stands on it.
bool SailTowards(CHierarchyObject2D& mover, const vec2& goal, float step);

} // namespace Kelvo
