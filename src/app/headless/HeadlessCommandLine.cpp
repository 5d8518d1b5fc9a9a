/*
 * Ties each word of the headless command line to a field of the caller's options when the object
 * is built; Parse, in the header, then fills those fields through the same line object. The
 * caller's options must therefore live until parsing is done.
 */
#include "app/headless/HeadlessCommandLine.h"

#include <limits>
#include <string>

namespace app {

HeadlessCommandLine::HeadlessCommandLine(HeadlessOptions& options)
    : _line("tidytrio --headless", "Tidy Trio: run without a window, following a script") {
    // The mode's own word is registered like the others, so the parser knows it when it meets it
    // among them.
    _line.AddFlag("--headless", _headless, "run without a window (this mode)");
    _line.AddEnvironment(
        options.environment, "the seed of every random draw, so a run can be repeated",
        "where progress is kept (default: $XDG_DATA_HOME/tidytrio or ~/.local/share/tidytrio)");
    _line.AddAds(options.environment,
                 "how the house ads fill: deterministic (default: every load fills at once unless a "
                 "script's adNetwork step says otherwise) or live (from the seed's own ads stream)");
    _line.AddNetwork(options.environment,
                     "whether the internet is reachable: online (default; a script's network step may "
                     "change it), offline, or live (asks the address of connectivity.json)");
    _line.AddText("--script", options.scriptFile, "FILE", "the steps to follow, one JSON object a line");
    _line.AddText("--dump", options.dumpFile, "FILE", "writes the whole observable state as JSON at the end");
    // The range runs from zero to the largest double, so a negative length is refused and there is
    // no practical upper limit.
    _line.AddSeconds("--seconds", options.secondsWithoutScript, 0.0, std::numeric_limits<double>::max(),
                     "a number of seconds", "without --script: game seconds to run (default 5)");
}

}  // namespace app
