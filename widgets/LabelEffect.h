// Text effects a label steps in its update and deletes when they finish:
// the typing effect shows its text character by character over a typing
// time and hides the label after a display time counted from the start.
#pragma once

#include <string>
#include <vector>

namespace Kelvo {

class CBaseLabel;

class CLabelEffect
{
public:
    virtual ~CLabelEffect() = default;
    // Completes the effect at once.
    virtual void Finish(CBaseLabel& label) = 0;
    virtual bool IsFinished(CBaseLabel& label) = 0;
    virtual void Update(CBaseLabel&, float) {}
    virtual void Idle() {}
};

class CLabelTypingEffect : public CLabelEffect
{
public:
    // Times of 0 or less: typed at once, and never hidden.
    CLabelTypingEffect(std::string key, float typingTime, float displayTime);

    void Finish(CBaseLabel& label) override;
    bool IsFinished(CBaseLabel& label) override;
    void Update(CBaseLabel& label, float seconds) override;
    // Takes the label's current line texts as the text to type.
    void Start(CBaseLabel& label);
    void Step(CBaseLabel& label, float seconds);

    bool IsTyping() const { return m_Typing; }
    float GetDisplayTime() const { return m_DisplayTime; }

private:
    std::string m_Key;
    float m_TypingTime = 0.0f;
    float m_DisplayTime = 0.0f;
    bool m_Typing = true;
    float m_TimeLeft = 0.0f;
    float m_Elapsed = 0.0f;
    std::vector<std::string> m_LineTexts;
};

} // namespace Kelvo
