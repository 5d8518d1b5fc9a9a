#pragma once

#include "game/stars/ClaimStarsViewLogicBase.h"

#include <vector>

namespace game::stars {

// The claim roulette: an arrow swings between the last of multipliersAngles and its negative, its
// angle a function of the game time since the swing began (so a scripted press repeats), and the
// zone under it is the multiplier a rewarded ad pays ("Claim x{0}"). The decline button fades in
// and takes clicks once its fade ends, except while the ad's reward is awaited (after the close of
// an ad watched to its end), when it shows disabled. An ad closed early swings the arrow anew at its
// close and claims nothing;
// one failing to display claims the stars as they are; a watched one multiplies them, counts them
// up, then claims. Each showing claims once.
class ClaimStarsRouletteViewLogic : public ClaimStarsViewLogicBase {
public:
    // The multiplier of an arrow angle in degrees: the first entry of angles (bounds of x5 down to
    // x1) at least the angle's size, taken within (-180, 180]; 1 beyond the last entry.
    static int MultiplierAt(float angleDegrees, const std::vector<float>& angles);

    // The arrow's local z angle in (-180, 180] and the multiplier it points at now.
    float ArrowAngle() const;
    int CurrentMultiplier() const;
    bool Swinging() const { return _swinging; }
    bool StarsClaimed() const { return _starsClaimed; }
    bool StarsMultiplied() const { return _starsMultiplied; }

protected:
    void OnEnable() override;
    void Update() override;

    void Show() override;
    engine::View& View() const override;
    engine::Button& MultiplyBtn() const override;
    bool MayMultiply() const override { return !_starsClaimed; }
    void OnAdRewarded() override;
    void OnAdEnded(bool displayed) override;

private:
    void FadeInDecline();
    void StartSwing();
    float SwingAngle(double seconds) const;
    void SetArrowAngle(float degrees);
    void OnMultiplyClicked();
    void Claim();
    void CountUp(int from, int to);

    bool _swinging = false;
    double _swingStart = 0.0;
    bool _declineFadedIn = false;
    bool _starsClaimed = false;
    bool _starsMultiplied = false;
    float _shownCount = 0.0f;
};

}  // namespace game::stars
