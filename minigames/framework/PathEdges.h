// Undirected edges between path points, as the path-following minigames
// keep them: one record per pair, found by the identity of its ends.
#pragma once

#include <memory>
#include <vector>

namespace Kelvo {

// t runs from 0 at the first end to 1 at the second. The first is the point
// whose list of next points produced the edge.
template <class Point>
struct SPathEdge
{
    std::weak_ptr<Point> first;
    std::weak_ptr<Point> second;
};

// The first edge joining a and b either way; empty when none.
template <class Point>
std::shared_ptr<SPathEdge<Point>> FindPathEdge(const std::vector<std::shared_ptr<SPathEdge<Point>>>& edges,
                                               const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b)
{
    for (const std::shared_ptr<SPathEdge<Point>>& edge : edges) {
        const std::shared_ptr<Point> first = edge->first.lock();
        const std::shared_ptr<Point> second = edge->second.lock();
        if ((first == a && second == b) || (first == b && second == a))
            return edge;
    }
    return {};
}

// The first edge with the point at either end; empty when none.
template <class Point>
std::shared_ptr<SPathEdge<Point>> FindPathEdgeWith(const std::vector<std::shared_ptr<SPathEdge<Point>>>& edges,
                                                   const std::shared_ptr<Point>& point)
{
    if (!point)
        return {};
    for (const std::shared_ptr<SPathEdge<Point>>& edge : edges)
        if (edge->first.lock() == point || edge->second.lock() == point)
            return edge;
    return {};
}

} // namespace Kelvo
