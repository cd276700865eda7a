/*
 * Loads code patch files whose digest matches the recorded one and replaces them from a downloaded
 * package. Init loads the kept files and starts the download; CheckPackage validates and unpacks
 * the package aside, then InstallPackage moves its files into place and LoadFixPatch runs again.
 * The digests in UPlayerPrefs tie the steps together: InstallPackage writes them and LoadFixPatch
 * demands them. `isDownloadingHotPatch_` stays set until the new patches are loaded or the
 * download fails, and WattingInit polls it.
 */
#include "online/hotfix/IFixManager.h"

#include <chrono>
#include <filesystem>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/PathUtils.h"
#include "app/startup/GameManager.h"
#include "app/startup/TestSceneChange.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/remote/NetResources.h"
#include "online/AccountApi.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Md5.h"
#include "engine/Time.h"
#include "engine/ZipArchive.h"
#include "online/hotfix/PatchRuntime.h"

namespace lexora {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative char values other than
    // EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string IFixManager::FixFolder() { return PathUtils::GetSpecialPath(DOWNLOAD_TO_PATH, SpecialPathType::Persistent); }

std::string IFixManager::PatchPath(const std::string& module) { return FixFolder() + module + ".patch.bytes"; }

// The app version is part of the key: version 1.2.0 and module Lexora give
// "CodeFixPatchDigest1.2.0Lexora". A digest recorded under another version is therefore not found.
std::string IFixManager::DigestKey(const std::string& module) {
    return "CodeFixPatchDigest" + engine::Application::Version() + module;
}

void IFixManager::Init() {
    isDownloadingHotPatch_ = false;
    // The kept patches load before the download starts, so they are in effect even if it fails.
    LoadFixPatch();
    DownloadFixPatch();
}

void IFixManager::LoadFixPatch() {
    const bool kept = !NetResources::GetLocalResourceName(ResourceID::CodeFix).empty();
    for (const std::string& module : CodeModules) {
        const std::string path = PatchPath(module);
        if (!FileUtils::Exists(path)) continue;
        // Files of another app version (no package recorded for this one) are never loaded.
        if (!kept) {
            engine::Debug::Log("IFixManager removes a patch of another app version: " + path);
            FileUtils::DeleteFile(path);
            continue;
        }
        const std::string recorded = UPlayerPrefs::GetString(DigestKey(module));
        const std::optional<std::string> actual = engine::Sha256::HexOfFile(path);
        // No recorded digest, an unreadable file and a different digest are treated alike: the
        // file is deleted and the next module gets its turn.
        if (recorded.empty() || !actual || *actual != recorded) {
            Log::Error("IFixManager LoadFixPatch Error: " + path + " does not match its package; removed");
            FileUtils::DeleteFile(path);
            continue;
        }
        engine::Debug::Log("IFixManager loads the patch of " + module);
        const auto started = std::chrono::steady_clock::now();
        std::string error;
        // A patch that matches its digest but fails to load is only logged; its file stays and is
        // tried again at the next load.
        if (!PatchRuntime::Current().Load(path, &error)) {
            Log::Error("IFixManager LoadFixPatch Error: " + error);
            continue;
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        engine::Debug::Log("IFixManager loaded " + module + " in " + std::to_string(ms.count()) + " ms");
    }
}

std::string IFixManager::UnpackFolder() { return FixFolder() + ".unpack/"; }

bool IFixManager::CheckPackage(const std::string& path) {
    const std::string folder = FixFolder();
    // Normalising folds the dot segments first: "Fix/sub/../p.zip" becomes "Fix/p.zip" and counts
    // as inside, while "Fix/../p.zip" becomes "p.zip" and does not. The folder ends in a slash, so
    // its own parent_path merely drops that slash.
    const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
    // The package must be a plain file directly in the patch folder.
    const bool inFolder = file.parent_path().lexically_normal() == std::filesystem::path(folder).lexically_normal().parent_path() &&
                          engine::ZipArchive::SafeRelativePath(file.filename().string()) == file.filename().string();
    // The expected SHA-256 (hexadecimal) of the package now offered; empty refuses every package.
    const std::string expected = Lower(AccountApi::Current().PatchPackageDigest());
    // A file outside the folder is not even hashed.
    const std::optional<std::string> actual = inFolder ? engine::Sha256::HexOfFile(path) : std::nullopt;
    std::string refusal;
    if (!inFolder) {
        refusal = "the package is not in " + folder;
    } else if (expected.empty()) {
        refusal = "no digest is known for the package";
    } else if (!actual || *actual != expected) {
        refusal = "the package does not match its digest";
    }
    const std::string unpack = UnpackFolder();
    if (refusal.empty()) {
        try {
            // Emptied first, so that leftovers of an interrupted run cannot be installed as part
            // of this package.
            FileUtils::DeleteDirectory(unpack);
            FileUtils::UnzipToDirectory(path, unpack);
        } catch (const std::exception& e) {
            refusal = std::string("the package cannot be unpacked: ") + e.what();
        }
    }
    if (!refusal.empty()) {
        // The patches in use stay as they are: the package never reached them.
        Log::Error("IFixManager refused the patch package " + path + ": " + refusal);
        // Unpacking may have failed halfway, so the partial result is removed too.
        FileUtils::DeleteDirectory(unpack);
        return false;
    }
    return true;
}

void IFixManager::InstallPackage() {
    const std::string unpack = UnpackFolder();
    for (const std::string& module : CodeModules) {
        const std::string unpacked = unpack + module + ".patch.bytes";
        const std::string target = PatchPath(module);
        // The old patch goes even when the package has none for this module: a package holding
        // only Lexora.patch.bytes thereby withdraws the LexoraPlugins patch.
        FileUtils::DeleteFile(target);
        // Dropped before the move, so if the work stops before the new digest is recorded, the
        // file has none and the next load removes it.
        UPlayerPrefs::DeleteKey(DigestKey(module));
        if (!FileUtils::Exists(unpacked)) continue;
        try {
            FileUtils::MoveFile(unpacked, target);
        } catch (const std::exception& e) {
            Log::Error("IFixManager cannot place " + target + ": " + e.what());
            continue;
        }
        if (const std::optional<std::string> digest = engine::Sha256::HexOfFile(target)) {
            UPlayerPrefs::SetString(DigestKey(module), *digest);
        }
    }
    FileUtils::DeleteDirectory(unpack);
}

void IFixManager::DownloadFixPatch() {
    // Set before the call, since a download that finished at once would otherwise have its reset
    // overwritten.
    isDownloadingHotPatch_ = true;
    // The package is checked (and unpacked aside) at its temporary path; only a package that passes
    // replaces the patches in use.
    Download(
        ResourceID::CodeFix, DOWNLOAD_TO_PATH,
        [this](const std::string&) {
            // LoadFixPatch needs the files and digests placed by InstallPackage. The flag falls
            // only after both, so the waiting start-up task does not go on with the patches half
            // installed.
            InstallPackage();
            LoadFixPatch();
            isDownloadingHotPatch_ = false;
            if (!GameManager::Instance()->IsAlreadyEnterGame) TestSceneChange::LoadEmpty();
        },
        [this] { isDownloadingHotPatch_ = false; }, &IFixManager::CheckPackage);
}

engine::Routine IFixManager::WattingInit() {
    float waited = 0;
    // Frame times are summed, so the wait can pass the limit by part of a frame: 2.9 s plus a 0.2
    // s frame ends at 3.1 s. Running out of time does not cancel the download.
    while (isDownloadingHotPatch_ && waited < kWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
}

}  // namespace lexora
