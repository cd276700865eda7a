// The game account's side of the profile: the player's own id and name, the preferred head icon, and the
// cloud user record's fields. Answered by the account's profile once it exists; before that (tests, a
// start-up that failed early) the same archive keys are read and written without the server upload.
#pragma once

#include <string>

namespace lexora {

class ProfileAccount {
public:
    static std::string UserId();
    static std::string LocalName();
    // Ignores an empty name; stores "PreferName" and uploads the role info.
    static void SetPreferName(const std::string& name);
    static int EquipedHeadIconId();
    static void SetPreferHeadIcon(int iconId);
    // Queues the text as the value of a field of the cloud user record.
    static void UploadUserField(const std::string& key, const std::string& text);
};

}  // namespace lexora
