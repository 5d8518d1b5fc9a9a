/*
 * Turns alignment names into enum values for the two text axes, matching exact lower-case words. A
 * false result means the name was unknown and out still holds what the caller put there.
 */
#include "engine/ui/Label.h"

namespace engine {

bool FromName(std::string_view name, TextAlign& out) {
    if (name == "left") {
        out = TextAlign::Left;
    } else if (name == "center") {
        out = TextAlign::Center;
    } else if (name == "right") {
        out = TextAlign::Right;
    } else {
        return false;
    }
    return true;
}

bool FromName(std::string_view name, TextVerticalAlign& out) {
    if (name == "top") {
        out = TextVerticalAlign::Top;
    } else if (name == "middle") {
        out = TextVerticalAlign::Middle;
    } else if (name == "bottom") {
        out = TextVerticalAlign::Bottom;
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
