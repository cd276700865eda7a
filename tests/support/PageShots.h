// A page the game drew in a headless run ended by "screenshot FILE", "placeholders" and "dump PAGE": the
// run went well, the page is open and drawn for the player, no image was left as a named placeholder
// or as a plain coloured rectangle, and the screenshot is kept beside the build under keptAs for a look.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Process.h"
#include "support/ScreenDump.h"

namespace lexora::testing {

inline void ExpectDrawnWithPictures(const ProcessResult& r, const std::string& page, const std::string& shot, const std::string& keptAs) {
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_TRUE(VisibleNode(AllNodes(r.out), page)) << page << " is not open:\n" << r.out.substr(0, 2000);
    const auto lists = PlaceholderLists(r.out);
    ASSERT_EQ(lists.size(), 1u) << r.out.substr(0, 2000);
    std::string drawn;
    for (const std::string& p : lists[0]) drawn += "\n  " + p;
    EXPECT_TRUE(lists[0].empty()) << page << " draws placeholders:" << drawn;
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::error_code ec;
    std::filesystem::copy_file(shot, std::string(LEXORA_BINARY_DIR) + "/" + keptAs, std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace lexora::testing
