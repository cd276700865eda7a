// The advert manager's report rows and the eCPM threshold events of the analytics configuration, as the
// adverts hand them to analytics: plain values.
// layer: plain record
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

// One value of an advert report row: a text, an int, or a common field of the report rows (named by its
// property, plus an amount for the advert rows that add to it).
struct AdReportField {
    enum class Kind { Text, Int, Common };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    int32_t number = 0;
    bool nullText = false;  // a text that is absent (JSON null)

    static AdReportField Txt(std::string key, std::string value) { return {std::move(key), Kind::Text, std::move(value), 0}; }
    static AdReportField Int(std::string key, int32_t value) { return {std::move(key), Kind::Int, "", value}; }
    // The common field of the property, plus add.
    static AdReportField Common(std::string key, std::string property = "", int32_t add = 0) {
        return {std::move(key), Kind::Common, std::move(property), add};
    }
};

struct AdReportRow {
    std::string table;
    std::vector<AdReportField> fields;  // in order, "table" first
    const AdReportField* Find(const std::string& key) const {
        for (const auto& f : fields)
            if (f.key == key) return &f;
        return nullptr;
    }
};

// An eCPM threshold event of the analytics configuration.
struct EcpmEvent {
    std::string eventName;
    int targetValue = 0;  // thousandths of a currency unit
    int limitTime = 0;    // hours since install
    int platforms = 0;    // 1 Firebase, 2 Facebook, 4 install attribution
    bool loopTrack = false;
};

}  // namespace lexora
