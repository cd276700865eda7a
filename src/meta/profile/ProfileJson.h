// Reading the profile's stored JSON texts member by member: a text that is not an object gives nothing
// and one log line; a member whose name or value is not an integer is skipped with a log line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexora {

std::vector<std::pair<int, int>> ReadIntObject(const std::string& text, const std::string& what);

}  // namespace lexora
