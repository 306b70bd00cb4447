/*
 * Rebuilds one path by joining the arguments with single blanks, so "my" and "map.brx" give "my
 * map.brx".
 */
#include "app/StartupArguments.h"

#include <algorithm>

namespace brixa::app {

std::string MapPathFromArguments(const std::vector<std::string>& arguments) {
    std::string path;
    for (const std::string& argument : arguments) {
        if (!path.empty())
            path += ' ';
        path += argument;
    }
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    return path;
}

} // namespace brixa::app
