#include "app/window/WindowApp.h"

#include "app/CommandLineWords.h"

#include <optional>
#include <string>

namespace app {
namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && CommandLineWords::ParseNumber(text.substr(0, x), width) &&
           CommandLineWords::ParseNumber(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
           width <= 8192 && height <= 8192;
}

}  // namespace

bool ParseWindowOptions(const std::vector<std::string_view>& args, WindowOptions& options,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string_view value = hasValue ? args[i + 1] : std::string_view{};
        auto need = [&](bool ok, const char* what) {
            if (!hasValue || !ok) {
                error = std::string(flag) + " needs " + what;
                return false;
            }
            ++i;
            return true;
        };
        uint64_t seed = 0;
        if (flag == "--report") {
            options.report = true;
        } else if (flag == "--console") {
            options.console = true;
        } else if (flag == "--seed") {
            if (!need(CommandLineWords::ParseNumber(value, seed), "a whole number")) {
                return false;
            }
            options.environment.seed = seed;
        } else if (flag == "--data" || flag == "--store" || flag == "--screenshot" ||
                   flag == "--state-file") {
            if (!need(!value.empty(), "a path")) {
                return false;
            }
            const std::filesystem::path path(value);
            if (flag == "--data") {
                options.environment.dataDir = path;
            } else if (flag == "--store") {
                options.environment.storeDir = path;
            } else if (flag == "--screenshot") {
                options.screenshotFile = path;
            } else {
                options.stateFile = path;
            }
        } else if (flag == "--after" || flag == "--warmup") {
            double seconds = 0.0;
            if (!need(CommandLineWords::ParseSeconds(value, seconds) && seconds >= 0.0,
                      "a number of seconds")) {
                return false;
            }
            if (flag == "--after") {
                options.screenshotAfterSeconds = seconds;
            } else {
                options.warmupSeconds = seconds;
            }
        } else if (flag == "--frames") {
            if (!need(CommandLineWords::ParseNumber(value, options.frames) && options.frames > 0,
                      "a number of frames")) {
                return false;
            }
        } else if (flag == "--size") {
            if (!need(ParseSize(value, options.width, options.height), "a size like 540x960")) {
                return false;
            }
        } else {
            error = "unknown option " + std::string(flag);
            return false;
        }
    }
    return true;
}

}  // namespace app
