// The small text helpers of the content commands that read their own setting files: options, words of a
// line, numbers, files, CSV cells.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Number.h"

namespace lexora::content::text {

inline std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole decimal integer in int's range (surrounding blanks and a sign allowed); false for anything else.
inline bool ToInt(const std::string& text, int& v) {
    int32_t value = 0;
    if (!engine::Number::TryParseInt32(Trim(text), value)) return false;
    v = value;
    return true;
}

inline bool ToFloat(const std::string& text, float& v) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    size_t used = 0;
    try {
        v = std::stof(t, &used);
    } catch (...) {
        return false;
    }
    return used == t.size();
}

inline bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

inline bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

inline std::string CsvCell(const std::string& v) {
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string q = "\"";
    for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

inline std::string Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace lexora::content::text
