// The code patch loader. At start-up it loads the patch files kept from the last package downloaded
// for this app version, then asks for a newer package (resource 17) into "Fix/". A new package is
// loaded only after its SHA-256 matches the digest the server configuration names for it
// (AccountApi::PatchPackageDigest; a package with no expected digest, or another one, is deleted and
// never unpacked); the check runs on the package's temporary download, so a refused package never
// touches the patches in use. A package that passes is unpacked into a temporary folder by the confined
// extractor and its top-level "<module>.patch.bytes" files move into "Fix/" with their digests
// recorded, which every later load checks again. A package that arrives before the game is entered
// restarts the scenes once; entering the game waits at most 3 s for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/remote/NetResources.h"
#include "app/startup/StartupTasks.h"
#include "engine/Routine.h"

namespace lexora {

class IFixManager : public Singleton<IFixManager>, public InitWaittingInterface {
public:
    static constexpr int RESOURCE_ID = 17;
    static constexpr const char* DOWNLOAD_TO_PATH = "Fix/";
    static constexpr float kWaitSeconds = 3.0f;
    // The code modules, each with its patch file "<module>.patch.bytes": the game, then its plug-in glue.
    static inline std::vector<std::string> CodeModules = {"Lexora", "LexoraPlugins"};
    // How a package is fetched: the remote-resource download (tests put their own in its place).
    using Downloader = std::function<void(ResourceID, const std::string& folder, std::function<void(const std::string&)> onSuccess,
                                          std::function<void()> onFaulted, NetResources::Validator validate)>;
    static inline Downloader Download = &NetResources::DownloadResource;

    static std::string FixFolder();
    static std::string PatchPath(const std::string& module);
    static std::string PATCH_CODE_PATH() { return PatchPath(CodeModules[0]); }
    static std::string PATCH_PLUGIN_PATH() { return PatchPath(CodeModules[1]); }

    bool isDownloadingHotPatch() const { return isDownloadingHotPatch_; }

    // The start-up task: loads the kept patches, then starts the download.
    void Init();
    // Ends when no download runs, or after 3 s.
    engine::Routine WattingInit() override;

private:
    void LoadFixPatch();
    void DownloadFixPatch();
public:
    // Checks a downloaded package at its temporary path and unpacks it aside; false (logged) when it
    // is refused, which leaves the patches in use alone.
    static bool CheckPackage(const std::string& path);

private:
    // Moves the patches of the checked package into place with their digests.
    static void InstallPackage();
    static std::string UnpackFolder();
    static std::string DigestKey(const std::string& module);

    bool isDownloadingHotPatch_ = false;
};

}  // namespace lexora
