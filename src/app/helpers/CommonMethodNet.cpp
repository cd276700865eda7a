// The city of an IP address from the IP-location service.
#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConfigData.h"
#include "platform/HttpClient.h"

namespace lexora {

void CommonMethod::GetIPCitys(const std::string& strIP, std::function<void(const std::string&)> callback) {
    const std::string url = ConfigData::IPLocationURL() + "?ip=" + platform::HttpClient::Escape(strIP);
    if (!platform::HttpClient::SecureOrLoopback(url)) {
        // The address is the player's: it is only sent over an encrypted connection.
        Log::Error("GetIPCitys: the IP-location service address is not https: " + ConfigData::IPLocationURL());
        if (callback) callback("Unknow");
        return;
    }
    platform::HttpClient::Get(url, 2000, [callback](const platform::HttpResponse& response) {
        std::string city = "Unknow";
        if (response.ok && response.status == 200) {
            nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
            if (!reply.is_discarded() && reply.is_object() && reply.value("code", nlohmann::json()) == "0") {
                const nlohmann::json& data = reply.value("data", nlohmann::json::object());
                if (data.is_object() && data.contains("city") && data["city"].is_string()) {
                    city = data["city"].get<std::string>();
                    const std::string shi = "\xE5\xB8\x82";  // the suffix "city" of a city's name
                    size_t at = city.find(shi);
                    if (at != std::string::npos) city.erase(at, shi.size());
                }
            }
        }
        if (callback) callback(city);
    });
}

}  // namespace lexora
