#pragma once

namespace engine {

// How a path tween joins its waypoints. The values are stable: they may be stored in data.
enum class PathType {
    Linear = 0,      // straight lines, corners at the waypoints
    CatmullRom = 1,  // a smooth curve through every waypoint
};

}  // namespace engine
