// What the cloud sync service asks of the account around it: the game server's sign-in (repeated with
// each new cloud user), the social sign-ins it links and logs out, the report of an archive choice and
// the range check of a downloaded user record. The composition root answers from the account's managers
// and the analytics interface; absent, nobody is signed in, nothing is reported and every record fits.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/core/Port.h"
#include "framework/sync/CloudUserSummary.h"

namespace lexora {

class CloudAccountHost : public Port<CloudAccountHost> {
public:
    virtual void StartGameLogin() = 0;
    // The Facebook sign-in's flag as the device keeps it, and the Google sign-in.
    virtual bool IsFacebookLoggedIn() = 0;
    virtual bool IsGoogleLoggedIn() = 0;
    virtual void LogoutFacebook() = 0;
    virtual void LogoutGoogle() = 0;
    // The archive choice of a sync: the local archive kept (true) or the cloud's taken.
    virtual void ReportOverwrite(bool useLocal, const CloudUserSummary& cloud) = 0;
    // The first field of the downloaded user record whose value is out of its range; none when all fit.
    virtual std::optional<std::string> UserRecordRangeProblem(const nlohmann::json& record) = 0;

    class Absent;
};

class CloudAccountHost::Absent : public CloudAccountHost {
public:
    void StartGameLogin() override {}
    bool IsFacebookLoggedIn() override { return false; }
    bool IsGoogleLoggedIn() override { return false; }
    void LogoutFacebook() override {}
    void LogoutGoogle() override {}
    void ReportOverwrite(bool, const CloudUserSummary&) override {}
    std::optional<std::string> UserRecordRangeProblem(const nlohmann::json&) override { return std::nullopt; }
};

}  // namespace lexora
