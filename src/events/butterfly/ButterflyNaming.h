// The naming rules of level-3 butterflies, kept apart from the pages so they can be checked alone.
#pragma once

#include <string>

namespace lexora {

// The name as it is stored and shown: longer than 10 characters, its spaces become line breaks, or
// without a space a line break follows the 10th character; 10 characters or fewer stay as typed.
// Characters are code points (an emoji is one), so no character is cut in half.
std::string ButterflyNameLines(const std::string& text);

// Whether a name from the configuration may be used as one part of a resource path: a plain name of
// letters, digits, "_", "-" and "." (not "." or ".." alone), nothing that leaves the folder it is put in.
bool IsPlainResourceName(const std::string& name);

// A relative path of plain names ("folder/model"), each part as IsPlainResourceName asks.
bool IsPlainResourcePath(const std::string& path);

// The level-name text ids of the merge pop-up: 80019 to 80021 for levels 1 to 3, 0 for any other.
int ButterflyLevelNameId(int level);

// The scene-list progress label: floor(hatches x 100 / total) limited to 0..100, "{0} %"; a scene whose
// upgrade steps need nothing shows "0 %" (or "100 %" once it has hatched).
std::string ButterflySceneProgressText(int hatchCount, int total);

}  // namespace lexora
