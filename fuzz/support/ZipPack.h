// Packs zip archives from a readable list, for the zip target's seeds: one entry per line,
// "name<TAB>data", where a name starting with "@" is stored as a symbolic link to its data, and a data of
// "#N" stands for N bytes of "a" (a large entry in a small seed). Names are stored as written.
#pragma once

#include <string>
#include <string_view>

namespace lexora::fuzz {

// Writes the archive of the list to the path; false when minizip could not write it.
bool PackZip(const std::string& path, std::string_view list);

}  // namespace lexora::fuzz
