// A gesture sequence: the recognisers that watch one pointer (the mouse, or
// all touches together) from the moment it touches a target until every one
// of them has decided, with the arbitration between them.
#pragma once

#include "platform/input/IGestureRecognizer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class IWidgetsInputManager;

// The recogniser of a gesture kind, reporting to the widget input manager
// under the pointer key; empty for a kind without one.
std::shared_ptr<IGestureRecognizer> CreateGestureRecognizer(int32_t kind, int32_t pointerKey,
                                                            std::shared_ptr<IWidgetsInputManager> widgets);

class CGestureSequence
{
public:
    // Makes a recogniser for every kind the pointer's target and listeners want.
    CGestureSequence(int32_t pointerKey, std::shared_ptr<IWidgetsInputManager> widgets);
    // Ends the pointer in the widget input manager.
    ~CGestureSequence();
    CGestureSequence(const CGestureSequence&) = delete;
    CGestureSequence& operator=(const CGestureSequence&) = delete;

    void ProcessTouch(const STouchInfo& touch);
    void Update(uint32_t time);
    void Arbitrate();
    std::shared_ptr<IGestureRecognizer> FindRecognizer(int32_t kind) const;

    const std::vector<std::shared_ptr<IGestureRecognizer>>& GetRecognizers() const { return m_recognizers; }
    int32_t GetPointerKey() const { return m_pointerKey; }
    // True when no recogniser is left undecided or running (or there are none).
    bool AreAllFinal() const;

private:
    enum class Verdict
    {
        Accept,
        Fail,
        Wait,
    };
    Verdict Examine(const IGestureRecognizer& candidate) const;

    std::vector<std::shared_ptr<IGestureRecognizer>> m_recognizers;
    int32_t m_pointerKey;
};

} // namespace Kelvo
