// Checks of the built data set.
#pragma once

#include <string>
#include <vector>

namespace lexora::content {

// The errors found in the databases of the assets folder; empty when the data set is valid.
std::vector<std::string> Validate(const std::string& assetsDir);

}  // namespace lexora::content
