// What the player's input may reach on a map: for every widget under its
// root, its own "No Input" flag, whether the widget filter in force lets the
// pointer pick it and which gestures the filter lets through to it, and the
// filter's entry in force. Two runs of one play that differ here differ in
// what a click does, even when every stored field agrees.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Kelvo {
class CHierarchy;
} // namespace Kelvo

namespace Kelvo::Test {

struct SInputReach
{
    std::vector<std::string> lines;
    bool operator==(const SInputReach& other) const { return lines == other.lines; }
};

// Read through the filter's own questions, as the pointer's picking asks them.
SInputReach TakeInputReach(CHierarchy& map);
// The lines only one of the two has, as the map states tell them.
std::string DescribeReachDifference(const SInputReach& expected, const SInputReach& actual);
void PrintTo(const SInputReach& reach, std::ostream* out);

} // namespace Kelvo::Test
