// How the values of a sound tree combine on their way down to the files.
#pragma once

namespace Kelvo {

// The pan that results from a base pan and a pan, each clamped to -1..1: a
// pan of 0 leaves the other unchanged, 0.5 and 0.5 give 0.75, -0.5 and 0.5
// give 0.
float CombinePan(float basePan, float pan);

// The three fade times a node or file hands on. A time its script gave stays;
// the others follow what the parent hands down.
enum class ESoundTime { FadeIn, FadeOut, ForcedEnd };
constexpr ESoundTime kSoundTimes[] = {ESoundTime::FadeIn, ESoundTime::FadeOut, ESoundTime::ForcedEnd};

// Calls the node's or file's setter of that time.
template <typename Node>
void SetSoundTime(Node& node, ESoundTime time, float seconds)
{
    switch (time) {
    case ESoundTime::FadeIn: node.SetFadeInTime(seconds); break;
    case ESoundTime::FadeOut: node.SetFadeOutTime(seconds); break;
    case ESoundTime::ForcedEnd: node.SetForcedEndTime(seconds); break;
    }
}

class CSoundTimes
{
public:
    float Get(ESoundTime time) const { return m_Seconds[Index(time)]; }
    bool IsGiven(ESoundTime time) const { return m_Given[Index(time)]; }
    // The script's own value, kept against inherited ones.
    void Give(ESoundTime time, float seconds);
    // Takes an inherited value unless the time was given.
    void Inherit(ESoundTime time, float seconds);
    // Back to the value and mark of a node whose script gives no such time.
    void Forget(ESoundTime time);

private:
    static int Index(ESoundTime time) { return static_cast<int>(time); }
    static constexpr float kDefaults[3] = {0.0f, 0.0f, 2.0f};
    float m_Seconds[3] = {kDefaults[0], kDefaults[1], kDefaults[2]};
    bool m_Given[3] = {false, false, false};
};

} // namespace Kelvo
