#pragma once

#include "engine/services/HouseAdFaults.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

// What an adNetwork step changes of the house network's faults (each key optional), and a tap it
// makes on the ad on screen.
struct AdNetworkChange {
    enum class Tap { None = 0, Close = 1, Creative = 2 };

    std::optional<bool> fill;
    std::optional<int> failNextLoads;
    std::optional<double> latencySeconds;
    std::optional<bool> displayFails;
    std::optional<engine::HouseAdFaults::RewardTiming> rewardTiming;
    std::optional<double> rewardDelaySeconds;
    std::optional<engine::HouseAdFaults::Player> player;
    std::optional<double> closeAfterSeconds;
    std::optional<bool> clickOnShow;
    // Whether consent rules apply to the user: the game asks when the network next initialises.
    std::optional<bool> consentDialogApplies;
    Tap tap = Tap::None;

    // Applies the fault keys given; the tap is the runner's.
    void ApplyTo(engine::HouseAdFaults& faults) const;
};

// One step of a scenario script. Scripts are JSON lines, one object per line with the verb under
// "do"; blank lines and lines starting with '#' are skipped.
struct ScenarioStep {
    enum class Verb {
        Tap,          // {"do":"tap","item":3}: taps the item where it shows
        TapGroup,     // {"do":"tapGroup","group":0}: taps a reachable free item of the group
        TapAt,        // {"do":"tapAt","x":540,"y":1300}
        PointerDown,  // {"do":"pointerDown","x":..,"y":..}
        PointerMove,  // {"do":"pointerMove","x":..,"y":..}
        PointerUp,    // {"do":"pointerUp"}
        Click,     // {"do":"click","path":"Canvas/Board/OpenPlaceBtn"}: at its centre, through the hit test
        Swipe,     // {"do":"swipe","x":900,"y":1000,"toX":200,"toY":1000,"frames":12}
        Key,       // {"do":"key","key":"Space"}
        Wait,      // {"do":"wait","seconds":1.5}: game time
        WaitReal,  // {"do":"waitReal","seconds":1.5}
        Frames,    // {"do":"frames","count":10}
        Settle,    // {"do":"settle"}: until the heap lies still (at most 15 s)
        ClockSet,  // {"do":"clock","set":"2027-01-01T12:00:00"} (UTC)
        ClockAdvance,  // {"do":"clock","advance":3600}
        Background,    // {"do":"background"}
        Foreground,    // {"do":"foreground"}
        Quit,          // {"do":"quit"}
        Relaunch,      // {"do":"relaunch"}
        Console,       // {"do":"console","line":"levels 5"}
        Type,          // {"do":"type","text":"Anna"}
        Dump,          // {"do":"dump","file":"mid.json"}
        AdRequest,     // {"do":"adRequest","type":"Rewarded","placement":"AdditionalPlace"}: through the gate
        // {"do":"adNetwork", any of: "fill":false, "failNextLoads":2, "latency":1.5, "displayFails":true,
        //  "rewardTiming":"after", "rewardDelay":0.5, "closeAfter":3 | "end" | null (nobody closes),
        //  "clickOnShow":true, "tap":"close" | "creative" (a finger on the ad on screen),
        //  "consentDialogApplies":true (read when the network next initialises: a relaunch)}
        AdNetwork,
        Network,  // {"do":"network","online":false} (under --network online or offline)
    };

    Verb verb = Verb::Frames;
    int line = 0;
    int number = 0;  // item, group, frame count
    double seconds = 0.0;
    glm::vec2 point{0.0f};
    glm::vec2 to{0.0f};   // swipe: where the finger is lifted
    std::string text;     // path, key, clock text, console line, typed text, file
    int adType = 0;       // adRequest: the ad type's value
    int adPlacement = 0;  // adRequest: the placement's value
    AdNetworkChange adNetwork;
    bool online = true;  // network
};

struct ScenarioScript {
    std::vector<ScenarioStep> steps;

    // The whole script, or nullopt with error "FILE:LINE: what is wrong".
    static std::optional<ScenarioScript> Parse(const std::string& text, const std::string& name,
                                               std::string& error);
    static std::optional<ScenarioScript> Load(const std::string& file, std::string& error);
    // The word a script writes for the verb.
    static std::string VerbName(ScenarioStep::Verb verb);
};

}  // namespace app
