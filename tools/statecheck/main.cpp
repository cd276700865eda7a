// lexora-state-check: fails when a mutable class-wide variable under src/ is neither declared to the list
// of states (WatchState or WatchStateBy, app/core/ClassState.h) nor listed as exempt.
//
// Class-wide variables are the static data members of classes (inline or not) and the variables defined
// at namespace scope (named or unnamed namespaces, static, inline or neither). A variable declared const
// (the variable itself, not what it points to), constexpr or as a reference is not mutable and is not
// counted; nor are a function's own statics, nor `extern` declarations. A member is named by its classes
// ("GameController::correctNum", "deal::HardConfig::HardConfigId" below the lexora namespace), a
// namespace-scope variable by its file's name and its own ("ServerConfigManager.cpp gConfigRound").
//
// A variable counts as declared when a WatchState or WatchStateBy under src/ is given its name, or its
// name followed by a space and more words ("Tile3dView::OnMouseUpListner listeners"); a member's name
// may also leave out its namespaces ("HardConfig::HardConfigId"). The exemptions are listed in
// cmake/ClassStateExempt.txt, one "name  # reason" per line; a line no variable needs fails the check too.
//
// The reader is a small C++ tokenizer, not a compiler: it strips comments, literals and preprocessor
// lines and follows the braces of namespaces, classes and function bodies. A variable declared inside a
// macro, or initialised in parentheses at namespace scope (`static Foo x(1, 2);`, read as a function),
// is not seen.
//
// Run: lexora-state-check <repository>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Word, String, Number, Punct };

struct Token {
    Kind kind;
    std::string text;
    int line;
};

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The tokens of a source file, without comments and preprocessor lines. A string literal's token holds
// its text (escapes kept as written); adjacent literals stay separate tokens.
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    int line = 1;
    bool lineStart = true;
    const size_t n = s.size();
    auto advance = [&](size_t to) {
        for (; i < to && i < n; ++i) {
            if (s[i] == '\n') ++line;
        }
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            advance(end == std::string::npos ? n : end + 2);
            continue;
        }
        if (c == '#' && lineStart) {
            // A directive runs to the end of the line, continued by a backslash.
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++line;
                    i += 2;
                    continue;
                }
                if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
                    const size_t end = s.find("*/", i + 2);
                    advance(end == std::string::npos ? n : end + 2);
                    continue;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (IsWordStart(c)) {
            size_t j = i;
            while (j < n && IsWordChar(s[j])) ++j;
            const std::string word = s.substr(i, j - i);
            // A raw string: R"delim( ... )delim", with any encoding prefix.
            if (j < n && s[j] == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                const size_t open = s.find('(', j);
                const std::string delim = s.substr(j + 1, open - j - 1);
                const std::string close = ")" + delim + "\"";
                const size_t end = s.find(close, open);
                const size_t stop = end == std::string::npos ? n : end + close.size();
                out.push_back({Kind::String, s.substr(open + 1, (end == std::string::npos ? n : end) - open - 1), line});
                advance(stop);
                continue;
            }
            if (j < n && (s[j] == '"' || s[j] == '\'') && (word == "u8" || word == "u" || word == "U" || word == "L")) {
                i = j;  // an encoding prefix: the literal follows
                continue;
            }
            out.push_back({Kind::Word, word, line});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i + 1;
            while (j < n) {
                if (IsWordChar(s[j]) || s[j] == '.') {
                    ++j;
                } else if (s[j] == '\'' && j + 1 < n && IsWordChar(s[j + 1])) {
                    j += 2;  // a digit separator
                } else if ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E' || s[j - 1] == 'p' || s[j - 1] == 'P')) {
                    ++j;
                } else {
                    break;
                }
            }
            out.push_back({Kind::Number, s.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            out.push_back({c == '"' ? Kind::String : Kind::Number, s.substr(i + 1, std::min(j, n) - i - 1), line});
            i = std::min(j + 1, n);
            continue;
        }
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            out.push_back({Kind::Punct, "::", line});
            i += 2;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '>') {
            out.push_back({Kind::Punct, "->", line});
            i += 2;
            continue;
        }
        out.push_back({Kind::Punct, std::string(1, c), line});
        ++i;
    }
    return out;
}

struct Variable {
    std::string name;  // as a WatchState names it
    std::string shortName;  // a member's classes without the namespaces; "" for a namespace-scope variable
    std::string file;
    int line = 0;
};

enum class Scope { Namespace, Class };

class Reader {
public:
    Reader(const std::vector<Token>& tokens, std::string file) : t_(tokens), file_(std::move(file)) {}

    void Run() {
        for (size_t i = 0; i + 2 < t_.size(); ++i) {
            if (t_[i].kind == Kind::Word && (t_[i].text == "WatchState" || t_[i].text == "WatchStateBy") && Is(i + 1, "(")) {
                std::string name;
                for (size_t j = i + 2; j < t_.size() && t_[j].kind == Kind::String; ++j) name += t_[j].text;
                if (!name.empty()) stateNames.insert(name);
            }
        }
        size_t at = 0;
        ReadScope(at, Scope::Namespace, {}, {});
    }

    std::vector<Variable> variables;
    std::set<std::string> stateNames;  // the names given to WatchState and WatchStateBy

private:
    bool Is(size_t at, const char* text) const { return at < t_.size() && t_[at].text == text && t_[at].kind != Kind::String; }

    // The index after the bracket that closes the one at `at`.
    size_t SkipBalanced(size_t at) const {
        const std::string open = t_[at].text;
        const std::string close = open == "{" ? "}" : open == "(" ? ")" : "]";
        int depth = 0;
        for (size_t i = at; i < t_.size(); ++i) {
            if (t_[i].kind != Kind::Punct) continue;
            if (t_[i].text == open) ++depth;
            if (t_[i].text == close && --depth == 0) return i + 1;
        }
        return t_.size();
    }

    // The tokens of a scope's statements, up to its closing brace (consumed).
    void ReadScope(size_t& at, Scope scope, const std::vector<std::string>& namespaces, const std::vector<std::string>& classes) {
        std::vector<size_t> statement;  // indices of the current statement's tokens (brackets' insides left out)
        bool seenParens = false;        // a top-level ( ) in the statement: a function or a call
        while (at < t_.size()) {
            const Token& tok = t_[at];
            if (tok.kind == Kind::Punct && tok.text == "}") {
                ++at;
                return;
            }
            if (tok.kind == Kind::Punct && tok.text == ";") {
                Judge(statement, scope, namespaces, classes);
                statement.clear();
                seenParens = false;
                ++at;
                continue;
            }
            // An access label in a class.
            if (scope == Scope::Class && statement.empty() && tok.kind == Kind::Word &&
                (tok.text == "public" || tok.text == "private" || tok.text == "protected") && Is(at + 1, ":")) {
                at += 2;
                continue;
            }
            if (tok.kind == Kind::Punct && (tok.text == "(" || tok.text == "[")) {
                if (tok.text == "(" && AtTopOfHead(statement)) seenParens = true;
                statement.push_back(at);
                const size_t end = SkipBalanced(at);
                at = end;
                statement.push_back(at - 1);
                continue;
            }
            if (tok.kind == Kind::Punct && tok.text == "{") {
                const std::string first = FirstWord(statement);
                if (first == "namespace" || (first == "inline" && statement.size() > 1 && t_[statement[1]].text == "namespace")) {
                    std::vector<std::string> inner = namespaces;
                    for (size_t idx : statement) {
                        if (t_[idx].kind == Kind::Word && t_[idx].text != "namespace" && t_[idx].text != "inline") inner.push_back(t_[idx].text);
                    }
                    ++at;
                    ReadScope(at, Scope::Namespace, inner, {});
                    statement.clear();
                    seenParens = false;
                    continue;
                }
                if (first == "extern") {  // extern "C" { ... }
                    ++at;
                    ReadScope(at, scope, namespaces, classes);
                    statement.clear();
                    continue;
                }
                const std::string className = ClassHead(statement);
                if (!className.empty() && !seenParens) {
                    std::vector<std::string> inner = classes;
                    inner.push_back(className);
                    ++at;
                    ReadScope(at, Scope::Class, namespaces, inner);
                    // `struct X { ... } x;` goes on to its declarators.
                    statement.clear();
                    statement.push_back(at - 1);
                    continue;
                }
                const size_t open = at;
                // A function's body, or a braced initialiser (of a variable, or of a member in a
                // constructor's list: `X() : a{1}, b{2} {}`, where the body follows a bracket).
                const Token* before = statement.empty() ? nullptr : &t_[statement.back()];
                const bool memberInitialiser = seenParens && HasTopLevel(statement, ":") && before &&
                                               (before->kind == Kind::Word || before->text == ">");
                const bool body = statement.empty() || (seenParens && !HasTopLevel(statement, "=") && !memberInitialiser);
                at = SkipBalanced(at);
                if (body) {  // a function's body ends its statement
                    statement.clear();
                    seenParens = false;
                } else {
                    statement.push_back(open);
                    statement.push_back(at - 1);
                }
                continue;
            }
            statement.push_back(at);
            ++at;
        }
    }

    std::string FirstWord(const std::vector<size_t>& statement) const {
        const size_t start = HeadStart(statement);
        return start < statement.size() ? t_[statement[start]].text : "";
    }

    // The first index past a leading `template <...>` and attributes.
    size_t HeadStart(const std::vector<size_t>& statement) const {
        size_t k = 0;
        while (k < statement.size()) {
            const std::string& w = t_[statement[k]].text;
            if (w == "template" && k + 1 < statement.size() && t_[statement[k + 1]].text == "<") {
                int depth = 0;
                for (++k; k < statement.size(); ++k) {
                    const std::string& p = t_[statement[k]].text;
                    if (p == "<") ++depth;
                    if (p == ">" && --depth == 0) break;
                }
                ++k;
                continue;
            }
            if (w == "[" && k + 1 < statement.size() && t_[statement[k + 1]].text == "]" && statement[k + 1] > statement[k] + 1 &&
                t_[statement[k] + 1].text == "[") {
                k += 2;  // [[attribute]]
                continue;
            }
            break;
        }
        return k;
    }

    // Whether a ( here would stand in the declaration's head at the top level (not inside template
    // arguments or after an initialiser's =).
    bool AtTopOfHead(const std::vector<size_t>& statement) const {
        int angle = 0;
        for (size_t idx : statement) {
            const std::string& p = t_[idx].text;
            if (t_[idx].kind != Kind::Punct) continue;
            if (p == "<") ++angle;
            if (p == ">" && angle > 0) --angle;
            if (p == "=" && angle == 0) return false;
        }
        return angle == 0;
    }

    bool HasTopLevel(const std::vector<size_t>& statement, const char* text) const {
        int angle = 0;
        for (size_t idx : statement) {
            if (t_[idx].kind != Kind::Punct) continue;
            const std::string& p = t_[idx].text;
            if (p == "<") ++angle;
            if (p == ">" && angle > 0) --angle;
            if (p == text && angle == 0) return true;
        }
        return false;
    }

    // The name of the class a statement opens ("" when it opens none): `class X final : public Y`,
    // `template <class T> struct Z`, `struct hash<Foo>`.
    std::string ClassHead(const std::vector<size_t>& statement) const {
        size_t k = HeadStart(statement);
        while (k < statement.size() && (t_[statement[k]].text == "typedef" || t_[statement[k]].text == "friend")) ++k;
        if (k >= statement.size()) return "";
        const std::string& key = t_[statement[k]].text;
        if (key != "class" && key != "struct" && key != "union") return "";
        std::string name;
        int angle = 0;
        for (++k; k < statement.size(); ++k) {
            const Token& tok = t_[statement[k]];
            if (tok.text == "<") ++angle;
            if (tok.text == ">" && angle > 0) --angle;
            if (angle > 0) continue;
            if (tok.kind == Kind::Punct && tok.text == ":") break;  // the bases
            if (tok.kind == Kind::Word && tok.text != "final" && tok.text != "alignas") name = tok.text;
        }
        return name.empty() ? "<unnamed>" : name;
    }

    // A finished statement: a variable that counts is added.
    void Judge(const std::vector<size_t>& statement, Scope scope, const std::vector<std::string>& namespaces,
               const std::vector<std::string>& classes) {
        size_t k = HeadStart(statement);
        if (k >= statement.size()) return;
        bool isStatic = false, isConst = false;
        // The head: the tokens before the initialiser (=, { or the end), and whether it has a top-level ( ).
        std::vector<size_t> head;
        int angle = 0;
        size_t i = k;
        for (; i < statement.size(); ++i) {
            const Token& tok = t_[statement[i]];
            if (tok.kind == Kind::Punct) {
                if (tok.text == "<") ++angle;
                if (tok.text == ">" && angle > 0) --angle;
                if (angle == 0 && (tok.text == "=" || tok.text == "{" || tok.text == ",")) break;
                if (angle == 0 && tok.text == "(") return;  // a function, a call, a macro
                if (angle == 0 && tok.text == ":" && scope == Scope::Class) return;  // a bit-field
            }
            head.push_back(statement[i]);
        }
        if (head.size() < 2) return;
        static const std::set<std::string> kNotVariables = {"using", "typedef", "friend", "namespace", "class", "struct", "union",
                                                            "enum", "static_assert", "extern", "return", "template", "operator", "concept"};
        for (size_t idx : head) {
            const Token& tok = t_[idx];
            if (tok.kind != Kind::Word) continue;
            if (kNotVariables.count(tok.text)) return;
            if (tok.text == "constexpr") return;
        }
        // The declarator's name: the last word of the head, past any array bounds.
        size_t last = head.size();
        while (last > 0 && t_[head[last - 1]].kind != Kind::Word) {
            const std::string& p = t_[head[last - 1]].text;
            if (p != "]" && p != "[") return;  // `T&`, `T*`: not a declarator name
            // skip a bound [N]: the statement kept the two brackets only
            --last;
        }
        if (last == 0) return;
        const size_t nameIdx = head[last - 1];
        if (last >= 2 && t_[head[last - 2]].text == "::") return;  // a member defined outside its class
        // Decl-specifiers and const-ness: const after the last top-level * (or anywhere, with no *).
        bool pointer = false, reference = false, specifierConst = false;
        angle = 0;
        for (size_t h = 0; h + 1 < last; ++h) {
            const Token& tok = t_[head[h]];
            if (tok.text == "<") ++angle;
            if (tok.text == ">" && angle > 0) --angle;
            if (angle > 0) continue;
            if (tok.kind == Kind::Word) {
                if (tok.text == "static") isStatic = true;
                if (tok.text == "const") {
                    isConst = true;
                    if (!pointer) specifierConst = true;
                }
            }
            if (tok.kind == Kind::Punct && tok.text == "*") {
                pointer = true;
                isConst = false;
            }
            if (tok.kind == Kind::Punct && tok.text == "&") reference = true;
        }
        if (scope == Scope::Class && !isStatic) return;
        if (!isConst && !reference) Add(t_[nameIdx], scope, namespaces, classes);
        // The further declarators of `T a, *b = x, c;`.
        angle = 0;
        for (; i < statement.size(); ++i) {
            const Token& tok = t_[statement[i]];
            if (tok.kind != Kind::Punct) continue;
            if (tok.text == "<") ++angle;
            if (tok.text == ">" && angle > 0) --angle;
            if (tok.text != "," || angle > 0) continue;
            bool constant = specifierConst, ref = false;
            size_t j = i + 1;
            for (; j < statement.size() && t_[statement[j]].kind != Kind::Word; ++j) {
                if (t_[statement[j]].text == "&") ref = true;
                if (t_[statement[j]].text == "*") constant = false;
            }
            for (; j < statement.size() && t_[statement[j]].text == "const"; ++j) constant = true;
            if (j < statement.size() && t_[statement[j]].kind == Kind::Word && !constant && !ref) Add(t_[statement[j]], scope, namespaces, classes);
        }
    }

    void Add(const Token& nameToken, Scope scope, const std::vector<std::string>& namespaces, const std::vector<std::string>& classes) {
        const std::string& name = nameToken.text;
        Variable v;
        v.file = file_;
        v.line = nameToken.line;
        if (scope == Scope::Class) {
            std::string qualified;
            bool inLexora = false;
            for (const std::string& ns : namespaces) {
                if (!inLexora && ns == "lexora") {
                    inLexora = true;
                    qualified.clear();
                    continue;
                }
                qualified += ns + "::";
            }
            std::string classPart;
            for (const std::string& c : classes) classPart += c + "::";
            v.name = qualified + classPart + name;
            v.shortName = classPart + name;
        } else {
            v.name = fs::path(file_).filename().string() + " " + name;
        }
        variables.push_back(v);
    }

    const std::vector<Token>& t_;
    std::string file_;
};

struct Exemption {
    std::string name;
    int line = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // --list prints every class-wide variable found and how it is covered.
    const bool list = argc == 3 && std::string(argv[1]) == "--list";
    if (argc != 2 && !list) {
        std::cerr << "usage: lexora-state-check [--list] <repository>\n";
        return 2;
    }
    const fs::path root = argv[argc - 1];
    const fs::path src = root / "src";
    if (!fs::is_directory(src)) {
        std::cerr << "lexora-state-check: " << src.string() << " is not a folder\n";
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<Variable> variables;
    std::set<std::string> stateNames;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<Token> tokens = Tokenize(text.str());
        Reader reader(tokens, fs::relative(path, root).generic_string());
        reader.Run();
        variables.insert(variables.end(), reader.variables.begin(), reader.variables.end());
        stateNames.insert(reader.stateNames.begin(), reader.stateNames.end());
    }

    // The exemptions.
    std::vector<Exemption> exemptions;
    int failures = 0;
    const fs::path exemptFile = root / "cmake" / "ClassStateExempt.txt";
    if (fs::exists(exemptFile)) {
        std::ifstream in(exemptFile);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const size_t hash = line.find('#');
            std::string entry = line.substr(0, hash);
            const std::string reason = hash == std::string::npos ? "" : line.substr(hash + 1);
            entry.erase(0, entry.find_first_not_of(" \t"));
            entry.erase(entry.find_last_not_of(" \t\r") + 1);
            if (entry.empty()) continue;
            if (reason.find_first_not_of(" \t\r") == std::string::npos) {
                std::cerr << "ClassStateCheck: cmake/ClassStateExempt.txt:" << number << ": '" << entry
                          << "' has no reason (want: name  # reason)\n";
                ++failures;
            }
            exemptions.push_back({entry, number});
        }
    }
    std::set<std::string> usedExemptions;
    auto named = [&](const std::string& name) {
        if (stateNames.count(name)) return true;
        // The name followed by a space and more words.
        const auto it = stateNames.lower_bound(name + " ");
        return it != stateNames.end() && it->rfind(name + " ", 0) == 0;
    };

    int watched = 0, exempt = 0;
    for (const Variable& v : variables) {
        if (named(v.name) || (!v.shortName.empty() && named(v.shortName))) {
            if (list) std::cout << v.file << ":" << v.line << ": " << v.name << " watched\n";
            ++watched;
            continue;
        }
        const auto ex = std::find_if(exemptions.begin(), exemptions.end(), [&](const Exemption& e) { return e.name == v.name; });
        if (ex != exemptions.end()) {
            usedExemptions.insert(v.name);
            if (list) std::cout << v.file << ":" << v.line << ": " << v.name << " exempt\n";
            ++exempt;
            continue;
        }
        std::cerr << "ClassStateCheck: " << v.file << ":" << v.line << ": " << (v.shortName.empty() ? "the variable " : "")
                  << v.name << " is a mutable class-wide variable that no WatchState names; declare it with WatchState "
                  << "(app/core/ClassState.h) where its feature's other states are and put it back in its reset, or list it "
                  << "in cmake/ClassStateExempt.txt with the reason it needs no reset\n";
        ++failures;
    }
    for (const Exemption& e : exemptions) {
        if (!usedExemptions.count(e.name)) {
            std::cerr << "ClassStateCheck: cmake/ClassStateExempt.txt:" << e.line << ": '" << e.name
                      << "' is exempt, but no class-wide variable of that name needs it; remove the line\n";
            ++failures;
        }
    }
    if (failures > 0) {
        std::cerr << "ClassStateCheck: " << failures << " problem(s)\n";
        return 1;
    }
    std::cout << "ClassStateCheck: " << variables.size() << " class-wide variables in " << files.size() << " files, " << watched
              << " watched, " << exempt << " exempt\n";
    return 0;
}
