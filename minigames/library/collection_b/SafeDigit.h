// What the basement safe needs of its code digits. The digits are sliding
// symbol fields of another collection, which implements this interface on
// its class; the safe finds them by the registered name kSafeDigitClass.
#pragma once

namespace Kelvo {

inline constexpr const char* kSafeDigitClass = "CCipherSlideField";

class ISafeDigit
{
public:
    virtual ~ISafeDigit() = default;
    // Cyclic moves of the shown symbol by steps, animated; ignored while the
    // digit is still moving.
    virtual void SlideDigitUp(int steps) = 0;
    virtual void SlideDigitDown(int steps) = 0;
    virtual bool IsDigitMoving() = 0;
    // The shown symbol is one of the digit's accepted symbols.
    virtual bool IsDigitCorrect() = 0;
    // Animated slides back to the start symbol or to the first accepted one.
    virtual void MoveDigitToStart() = 0;
    virtual void MoveDigitToSolution() = 0;
    // Over the digit's own fade time; a hide is at once.
    virtual void FadeDigitIn() = 0;
    virtual void FadeDigitOut() = 0;
    virtual void HideDigit() = 0;
    // Every running slide and fade ends where it would end.
    virtual void FinishDigitAnimations() = 0;
};

} // namespace Kelvo
