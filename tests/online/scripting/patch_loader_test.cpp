// The code patch loader: version binding, the integrity check, unpacking, the wait and the restart,
// with a remote-resource service and a patch runtime that record what they are asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/helpers/PathUtils.h"
#include "app/startup/GameManager.h"
#include "data/remote/NetResources.h"
#include "engine/AtomicFile.h"
#include "engine/Md5.h"
#include "online/AccountService.h"
#include "online/hotfix/IFixManager.h"
#include "online/hotfix/PatchRuntime.h"
#include "support/HelpersFixture.h"
#include "support/ZipWriter.h"

namespace lexora::testing {
namespace {

namespace fs = std::filesystem;

// Load succeeds on every call, so a name absent from `loaded` means the loader never asked for
// that patch. Only file names are kept, in call order, so tests can compare the sequence without
// knowing the folder.
class RecordingRuntime : public PatchRuntime {
public:
    bool Load(const std::string& path, std::string* error) override {
        loaded.push_back(fs::path(path).filename().string());
        return true;
    }
    std::vector<std::string> loaded;
};

// Hands out one package: the test decides when the download finishes. As the remote-resource service
// does, the package lands at a temporary path, is checked there, and only a package that passes is put
// in place and recorded.
class FakeNetResources {
public:
    // Nothing is downloaded here: the call is counted and its callbacks are stored. A later
    // request overwrites them, so Deliver answers the latest Init.
    void DownloadResource(ResourceID id, const std::string& targetFolder, std::function<void(const std::string&)> onSuccess,
                          std::function<void()> onFaulted, NetResources::Validator check) {
        ++asked;
        folder = targetFolder;
        success = std::move(onSuccess);
        faulted = std::move(onFaulted);
        validate = std::move(check);
    }
    // Needs a request first, since the folder and callbacks come from it: "Fix/" and "fix1.zip"
    // give Fix/fix1.zip under the persistent path. Everything runs synchronously, so a test can
    // check the outcome on the next line.
    void Deliver(const std::string& name, const std::vector<ZipItem>& entries) {
        const std::string path = PathUtils::GetSpecialPath(folder + name, SpecialPathType::Persistent);
        const std::string temporary = engine::AtomicFile::TempPathFor(path);
        fs::create_directories(fs::path(path).parent_path());
        WriteZip(temporary, entries);
        // The check sees the temporary file, before the rename. Renaming first would let a refused
        // package overwrite an installed patch of the same name.
        if (validate && !validate(temporary)) {
            fs::remove(temporary);
            faulted();
            return;
        }
        fs::rename(temporary, path);
        // Recorded before `success` runs, so code reached from that callback already finds the
        // package's name and digest.
        NetResources::SetLocalResource(ResourceID::CodeFix, name, *engine::Sha256::HexOfFile(path));
        success(path);
    }
    int asked = 0;
    std::string folder;
    std::function<void(const std::string&)> success;
    std::function<void()> faulted;
    NetResources::Validator validate;
};

// The online services with the server configuration's digest of the package the test offers.
struct DigestAccount : AccountService {
    std::string digest;
    std::string PatchPackageDigest() override { return digest; }
};

class PatchLoaderTest : public HelpersTest {
protected:
    // The hooks are process-wide and the Download lambda captures this fixture. The fix folder is
    // created here so a test can plant a patch file before the first Init.
    PatchLoaderTest() {
        AccountApi::Install(account);
        IFixManager::Download = [this](ResourceID id, const std::string& folder, std::function<void(const std::string&)> onSuccess,
                                       std::function<void()> onFaulted, NetResources::Validator validate) {
            net->DownloadResource(id, folder, std::move(onSuccess), std::move(onFaulted), std::move(validate));
        };
        PatchRuntime::Install(runtime);
        fs::create_directories(IFixManager::FixFolder());
    }
    // Puts the real download function back, because the lambda would otherwise outlive the fixture
    // it points to.
    ~PatchLoaderTest() override {
        IFixManager::Download = &NetResources::DownloadResource;
        PatchRuntime::Install(nullptr);
        AccountApi::Install(nullptr);
    }
    // The entries of a good package, and its digest once written.
    static std::vector<ZipItem> Package(bool withPlugin = true) {
        std::vector<ZipItem> items = {{"Lexora.patch.bytes", "main patch"}};
        if (withPlugin) items.push_back({"LexoraPlugins.patch.bytes", "plugin patch"});
        return items;
    }
    // Expects the digest of the package the entries make.
    void ExpectPackage(const std::vector<ZipItem>& entries) {
        // Hashes a second archive of the same entries, written outside the fix folder. This relies
        // on WriteZip giving identical bytes for identical entries; otherwise good packages would
        // be refused too.
        const fs::path probe = dir_.Path() / "probe.zip";
        WriteZip(probe, entries);
        const std::string digest = *engine::Sha256::HexOfFile(probe.string());
        account->digest = digest;
    }
    engine::RoutineHandle StartWait() {
        engine::GameObject* go = engine::GameObject::Create("Waiter");
        return go->AddComponent<engine::Component>()->StartRoutine(IFixManager::Instance()->WattingInit());
    }
    static bool InFix(const std::string& name) { return fs::exists(IFixManager::FixFolder() + name); }

    std::shared_ptr<DigestAccount> account = std::make_shared<DigestAccount>();
    std::shared_ptr<FakeNetResources> net = std::make_shared<FakeNetResources>();
    std::shared_ptr<RecordingRuntime> runtime = std::make_shared<RecordingRuntime>();
};

TEST_F(PatchLoaderTest, PatchesOfAnotherAppVersionAreNeitherLoadedNorKept) {
    // The patch is planted directly, with no package delivered or recorded for it. The temporary
    // stream closes at the end of the statement, so the text is on disk before Init looks.
    std::ofstream(IFixManager::PATCH_CODE_PATH()) << "old";
    IFixManager::Instance()->Init();
    EXPECT_TRUE(runtime->loaded.empty());
    EXPECT_FALSE(InFix("Lexora.patch.bytes"));
    EXPECT_EQ(net->asked, 1);
    EXPECT_EQ(net->folder, "Fix/");
}

TEST_F(PatchLoaderTest, AQuickPackageIsLoadedAndRestartsTheScenesOnce) {
    LogCapture log;
    IFixManager::Instance()->Init();
    engine::RoutineHandle wait = StartWait();
    // Half a second at 60 frames a second, well inside the three-second limit, so only the package
    // can end the wait below.
    Frames(30);
    EXPECT_TRUE(wait.IsRunning());
    // The digest is set after Init, so the loader has to read it when the package arrives, not
    // when it asks.
    ExpectPackage(Package());
    net->Deliver("fix1.zip", Package());
    EXPECT_EQ(runtime->loaded, (std::vector<std::string>{"Lexora.patch.bytes", "LexoraPlugins.patch.bytes"}));
    // Two patches were loaded but the scene is loaded once: the restart belongs to the package,
    // not to each patch.
    EXPECT_EQ(log.Count("LoadScene(\"Empty\")"), 1u);
    Frames(2);
    EXPECT_FALSE(wait.IsRunning());

    // The next start loads the kept patches before asking for a newer package.
    runtime->loaded.clear();
    // No package is delivered after this Init, so both loads can only come from the files kept on
    // disk.
    IFixManager::Instance()->Init();
    EXPECT_EQ(runtime->loaded.size(), 2u);
}

TEST_F(PatchLoaderTest, ALatePackageLoadsWithoutARestartAndTheWaitEndsAfterThreeSeconds) {
    LogCapture log;
    IFixManager::Instance()->Init();
    engine::RoutineHandle wait = StartWait();
    Frames(170);  // 2.83 s
    EXPECT_TRUE(wait.IsRunning());
    // 182 frames in total, or 3.03 s, just past the limit.
    Frames(12);
    EXPECT_FALSE(wait.IsRunning());
    GameManager::Instance()->IsAlreadyEnterGame = true;
    ExpectPackage(Package(false));
    net->Deliver("fix2.zip", Package(false));
    EXPECT_EQ(runtime->loaded, (std::vector<std::string>{"Lexora.patch.bytes"}));
    EXPECT_EQ(log.Count("LoadScene(\"Empty\")"), 0u);
    // The package held no plugin patch, and a missing plugin must not be reported as a load error.
    EXPECT_EQ(log.Count("IFixManager LoadFixPatch Error"), 0u);
}

TEST_F(PatchLoaderTest, APackageThatFailsItsCheckIsDeletedAndNeverLoaded) {
    struct Case {
        const char* what;
        std::vector<ZipItem> entries;
        bool knownDigest;
    };
    const std::vector<Case> cases = {
        {"no digest", Package(), false},
        {"another digest", Package(), true},
        {"parent entry", {{"../Lexora.patch.bytes", "evil"}, {"Lexora.patch.bytes", "x"}}, true},
        {"absolute entry", {{"/tmp/Lexora.patch.bytes", "evil"}}, true},
        {"link entry", {{"Lexora.patch.bytes", "/etc/passwd", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime->loaded.clear();
        LogCapture log;
        IFixManager::Instance()->Init();
        // For "another digest" the server expects the one-patch package while the two-patch one is
        // delivered. The entry cases get their own matching digest, so only the check of the
        // entries can refuse them. The std::string makes this compare text rather than pointers.
        if (c.knownDigest) ExpectPackage(c.what == std::string("another digest") ? Package(false) : c.entries);
        net->Deliver("bad.zip", c.entries);
        EXPECT_TRUE(runtime->loaded.empty());
        EXPECT_FALSE(InFix("bad.zip"));
        EXPECT_FALSE(InFix("Lexora.patch.bytes"));
        // FixFolder ends in a separator, so the first parent_path only strips it and the second
        // reaches the folder above, where the "../" entry would land.
        EXPECT_FALSE(fs::exists(fs::path(IFixManager::FixFolder()).parent_path().parent_path() / "Lexora.patch.bytes"));
        EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::CodeFix), "");  // never recorded
        EXPECT_EQ(log.Count("LoadScene(\"Empty\")"), 0u);
        EXPECT_TRUE(log.Contains("IFixManager refused the patch package"));
        EXPECT_FALSE(IFixManager::Instance()->isDownloadingHotPatch());
        // Each case starts without a digest, so "no digest" holds wherever it stands in the list.
        account->digest.clear();
    }
}

TEST_F(PatchLoaderTest, AKeptPatchChangedOnDiskIsRemovedInsteadOfLoaded) {
    IFixManager::Instance()->Init();
    ExpectPackage(Package());
    net->Deliver("fix3.zip", Package());
    runtime->loaded.clear();
    // Replaces the installed main patch but leaves the package's record alone. The plugin patch
    // still loads below, which shows that each file is checked separately.
    std::ofstream(IFixManager::PATCH_CODE_PATH()) << "tampered";
    LogCapture log;
    IFixManager::Instance()->Init();
    EXPECT_EQ(runtime->loaded, (std::vector<std::string>{"LexoraPlugins.patch.bytes"}));
    EXPECT_FALSE(InFix("Lexora.patch.bytes"));
    EXPECT_TRUE(log.Contains("does not match its package"));
}

// A refused package, even one published under the name of an installed patch file, never touches the
// patches in use: they stay, keep their record and load at the next start.
TEST_F(PatchLoaderTest, ARefusedPackageLeavesTheInstalledPatchesInUse) {
    IFixManager::Instance()->Init();
    ExpectPackage(Package());
    net->Deliver("fix4.zip", Package());
    const std::string installed = *engine::Sha256::HexOfFile(IFixManager::PATCH_CODE_PATH());
    for (const char* name : {"Lexora.patch.bytes", "LexoraPlugins.patch.bytes", "fix5.zip"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        IFixManager::Instance()->Init();
        // Has the length of a real SHA-256 in hex, so the refusal comes from the mismatch and not
        // from a malformed digest.
        account->digest = std::string(64, 'a');  // another package's digest
        net->Deliver(name, {{"Lexora.patch.bytes", "evil patch"}});
        EXPECT_TRUE(log.Contains("IFixManager refused the patch package"));
        EXPECT_FALSE(IFixManager::Instance()->isDownloadingHotPatch());
        EXPECT_EQ(NetResources::GetLocalResourceName(ResourceID::CodeFix), "fix4.zip");
        EXPECT_EQ(*engine::Sha256::HexOfFile(IFixManager::PATCH_CODE_PATH()), installed);
        EXPECT_TRUE(InFix("LexoraPlugins.patch.bytes"));
        // The next start loads both, unchanged.
        runtime->loaded.clear();
        LogCapture next;
        IFixManager::Instance()->Init();
        EXPECT_EQ(runtime->loaded, (std::vector<std::string>{"Lexora.patch.bytes", "LexoraPlugins.patch.bytes"}));
        EXPECT_EQ(next.Count("IFixManager LoadFixPatch Error"), 0u);
    }
}

TEST_F(PatchLoaderTest, AFailedDownloadEndsTheWaitAndLoadsNothing) {
    IFixManager::Instance()->Init();
    engine::RoutineHandle wait = StartWait();
    // Calls the stored failure callback directly. Two frames are far short of three seconds, so it
    // is the failure that ends the wait.
    net->faulted();
    Frames(2);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_TRUE(runtime->loaded.empty());
}

}  // namespace
}  // namespace lexora::testing
