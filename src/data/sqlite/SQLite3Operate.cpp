/*
 * Runs SQL on one SQLite connection: texts are assembled from checked names, values are bound as
 * parameters, and the outcome is logged and returned. The internal calls borrow statements from a
 * cache keyed by the text, through a Loan that marks the entry as lent until it is given back.
 * ExecuteQuery and Prepare instead hand out statements that the caller owns and must release
 * before CloseDb can succeed. Errors from SQLite become false or an empty result, while a bad
 * name, operator or list length throws std::invalid_argument before the statement runs. A
 * SQLite3Batch puts the calls made during its lifetime into one transaction or savepoint.
 */
#include "data/sqlite/SQLite3Operate.h"

#include <algorithm>
#include <cctype>

#include "engine/WriteAheadLog.h"

namespace lexora {

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    // toupper is undefined for negative values, which a plain char holds for bytes above 127 on
    // many platforms; hence the cast to unsigned char.
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Names are put into SQL without quotes, so only ASCII letters, digits and underscores may pass,
// with no digit in front and at most 128 characters. "Level_2" passes; "2Level", "a b" and an
// empty name do not.
bool IsSqlName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

// The operator becomes part of the SQL text, so it must equal a list entry as a whole. "like"
// passes through the upper-casing, while "= " with a trailing space does not.
bool IsSqlOperator(std::string_view op) {
    static const char* const kOps[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">=", "LIKE"};
    std::string u = Upper(op);
    return std::any_of(std::begin(kOps), std::end(kOps), [&](const char* k) { return u == k; });
}

bool IsSqlConnector(std::string_view connector) {
    std::string u = Upper(connector);
    return u == "AND" || u == "OR";
}

bool SQLite3Query::Exists(const std::vector<Value>& params) {
    // A statement that failed to prepare was logged by Prepare, so this false is silent.
    if (!stmt_ || !owner_) return false;
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
    // comes first. Clearing the bindings keeps values of an earlier call from filling placeholders
    // that this call leaves out.
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
    if (!owner_->Bind(stmt_.get(), params)) {
        owner_->LogStatementError(text_, sqlite3_errcode(owner_->handle_));
        return false;
    }
    int rc = sqlite3_step(stmt_.get());
    bool row = rc == SQLITE_ROW;
    if (!row && rc != SQLITE_DONE) owner_->LogStatementError(text_, rc);
    // Resetting right after the one step ends the read, so an idle query does not hold a read
    // transaction open. The answer was already taken from rc.
    sqlite3_reset(stmt_.get());
    return row;
}

// An empty path throws, because SQLite would take it as a request for a private temporary
// database. Any other failure to open is logged and leaves the object with a null handle, which
// the methods below test for.
SQLite3Operate::SQLite3Operate(const std::string& databasePath, SQLite3OpenFlags flags) : path_(databasePath) {
    if (databasePath.empty()) throw std::invalid_argument("SQLite3Operate: the database path is empty");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(databasePath.c_str(), &db, static_cast<int>(flags), nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and that handle carries the
        // error text. The message is therefore read before the handle is closed. Without a handle
        // the text comes from the code alone, and closing null does nothing.
        engine::Debug::LogError(engine::Debug::Escape(databasePath) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        handle_ = nullptr;
        engine::Debug::LogError("Database failed to open.");
        return;
    }
    handle_ = db;
}

SQLite3Operate::~SQLite3Operate() {
    // A connection dropped without CloseDb is still released; close_v2 waits for nothing we hold.
    ClearCache();
    // With statements from ExecuteQuery or Prepare still alive, sqlite3_close would refuse and the
    // connection would leak. close_v2 accepts this and frees the connection together with the last
    // statement.
    if (handle_) sqlite3_close_v2(handle_);
}

void SQLite3Operate::CloseDb() {
    if (!handle_) return;
    // sqlite3_close reports Busy while any prepared statement exists, so the cached ones are
    // finalized first. If one is still lent or owned by a caller, the close fails, the handle is
    // kept, and CloseDb can be called again once that statement is gone.
    ClearCache();
    int rc = sqlite3_close(handle_);
    if (rc != SQLITE_OK) {
        engine::Debug::LogError(SQLite3ResultName(rc) + "\n" + ErrorMessage(rc));
        return;
    }
    handle_ = nullptr;
}

// Collects the first column of each row as text, with NULL as "". Failures go to *problem and not
// to the log, so that a caller such as OpenToRead can judge a file and word its own report.
bool SQLite3Operate::QuietRows(SqlText sql, std::vector<std::string>* rows, std::string* problem) {
    if (!handle_) {
        *problem = "the database is not open";
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql.View().data(), static_cast<int>(sql.View().size()), &raw, nullptr);
    Statement stmt(raw);
    // A failed prepare skips the loop and keeps its code. After each row rc is set back to OK so
    // that the condition lets the next step run; the loop ends with Done, or with the code of the
    // failing step.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt.get(), 0);
        rows->push_back(t ? reinterpret_cast<const char*>(t) : "");
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) return true;
    *problem = ErrorMessage(rc);
    return false;
}

// Reading sqlite_master makes SQLite load the file header and the schema, work that opening puts
// off. A file that is no database fails here for the first time.
bool SQLite3Operate::Probe(std::string* problem) {
    std::vector<std::string> rows;
    return QuietRows("SELECT count(*) FROM sqlite_master", &rows, problem);
}

bool SQLite3Operate::QuickCheck(std::string* problem) {
    std::vector<std::string> rows;
    if (!QuietRows("PRAGMA quick_check", &rows, problem)) return false;
    // An intact database answers with the single row "ok". Otherwise the rows describe problems,
    // and only the first is passed on.
    if (rows.size() == 1 && rows[0] == "ok") return true;
    *problem = rows.empty() ? "the check gave no answer" : "the check found: " + engine::Debug::Escape(rows[0]);
    return false;
}

std::string SQLite3Operate::ErrorMessage(int rc) const {
    if (!handle_) return "the database is not open";
    std::string message = sqlite3_errmsg(handle_);
    // The connection's message is "not an error" when a later call reset it: say what the result was.
    if (rc != SQLITE_OK && message == sqlite3_errstr(SQLITE_OK)) message = sqlite3_errstr(rc);
    // Messages name tables and columns of the file, which come from outside.
    return engine::Debug::Escape(message) + " (" + SQLite3ResultName(rc) + ")";
}

void SQLite3Operate::LogStatementError(const std::string& sql, int rc) {
    engine::Debug::LogError(sql + "\nError: " + ErrorMessage(rc));
}

void SQLite3Operate::LogReadError(const std::string& table, const std::string& sql, int rc) {
    // The message first: the table test runs a statement of its own, which resets it.
    const std::string message = ErrorMessage(rc);
    if (TableExists(table)) {
        engine::Debug::LogError(sql + "\nError: " + message);
    } else {
        engine::Debug::LogError("No such table : " + table);
    }
}

// Returns the same reference it was given, so the check can stand in the middle of a string
// expression. Values need no such check because they are bound.
const std::string& SQLite3Operate::Name(const std::string& name) {
    if (!IsSqlName(name)) throw std::invalid_argument("not a plain table or column name: \"" + name + "\"");
    return name;
}

SQLite3Operate::Loan& SQLite3Operate::Loan::operator=(Loan&& o) noexcept {
    if (this != &o) {
        // The statement held so far goes back before the other one is taken. Clearing the source
        // afterwards leaves one Loan responsible for the entry; with two, the first to finish
        // would free it for lending while the second still used it.
        reset();
        stmt_ = o.stmt_;
        cached_ = o.cached_;
        own_ = std::move(o.own_);
        o.stmt_ = nullptr;
        o.cached_ = nullptr;
    }
    return *this;
}

void SQLite3Operate::Loan::reset() {
    // A statement left stepped would hold its read snapshot (and keep the log from being emptied).
    if (cached_) {
        // Only a borrowed statement needs this; an owned one is finalized below. Clearing the
        // bindings keeps old values from the next borrower, and the lent mark falls last, when the
        // statement is ready for reuse.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        cached_->lent = false;
    }
    own_.reset();
    stmt_ = nullptr;
    cached_ = nullptr;
}

Statement SQLite3Operate::PrepareOwned(const std::string& sql) {
    if (!handle_) {
        LogStatementError(sql, SQLITE_MISUSE);
        return nullptr;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(handle_, sql.data(), GetUtf8ByteCount(sql), &raw, &tail);
    Statement stmt(raw);
    // A text of only spaces or comments prepares without error but yields no statement. It is
    // reported as Misuse so that callers do not get an empty statement without a log entry.
    if (rc != SQLITE_OK || !stmt) {
        LogStatementError(sql, rc != SQLITE_OK ? rc : SQLITE_MISUSE);
        return nullptr;
    }
    // One text is one statement: a second one would be dropped unseen while the call reports success.
    // Only spaces, semicolons and comments may follow.
    const char* end = sql.data() + sql.size();
    // Each turn compiles what follows without running it. For "BEGIN; " the rest is a space, no
    // statement comes out and the loop reaches the end. For "DELETE FROM A; DELETE FROM B" the
    // second statement turns up and the whole text is refused, as it is when the rest does not
    // parse.
    while (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        rc = sqlite3_prepare_v2(handle_, tail, static_cast<int>(end - tail), &next, &after);
        Statement extra(next);
        if (rc != SQLITE_OK || extra) {
            engine::Debug::LogError(engine::Debug::Escape(path_) + ": a statement text holds more than one statement; none is run: " +
                                    engine::Debug::Escape(sql.substr(0, 200)));
            return nullptr;
        }
        // A tail that does not advance would repeat this loop forever.
        if (after == tail) break;
        tail = after;
    }
    return stmt;
}

SQLite3Operate::Loan SQLite3Operate::PrepareText(const std::string& sql) {
    constexpr size_t kMaxCached = 256;  // statement texts come from the code and the record mappings
    // The key is the exact text, so two spellings of one query take two entries. A text may be
    // needed again while its statement is being stepped, for instance inside a loop over its rows;
    // the lent mark sends that second use to a statement of its own, which leaves the first cursor
    // undisturbed.
    auto found = cache_.find(sql);
    if (found != cache_.end() && !found->second.lent) {
        found->second.lent = true;
        return Loan(found->second.stmt.get(), &found->second, nullptr);
    }
    Statement stmt = PrepareOwned(sql);
    if (!stmt) return Loan();
    if (found != cache_.end()) return Loan(stmt.get(), nullptr, std::move(stmt));  // the cached one is in use
    // All idle statements go at once, and lent ones stay because a Loan points at them. With 256
    // entries of which 3 are lent, 253 are erased and the new one makes 4. If all are lent, the
    // cache grows past the limit.
    if (cache_.size() >= kMaxCached) {
        for (auto it = cache_.begin(); it != cache_.end();) it = it->second.lent ? std::next(it) : cache_.erase(it);
    }
    // The Loan keeps the address of this entry to clear its mark later, so no code may erase an
    // entry while it is lent.
    Cached& cached = cache_[sql];
    cached.stmt = std::move(stmt);
    cached.lent = true;
    return Loan(cached.stmt.get(), &cached, nullptr);
}

SQLite3Operate::Loan SQLite3Operate::PrepareBound(const std::string& sql, const std::vector<Value>& params) {
    Loan stmt = PrepareText(sql);
    if (stmt && !Bind(stmt.get(), params)) {
        // The code is read straight after the failing bind, before another call on the connection
        // can replace it. Callers see an empty Loan for a failed prepare and a failed bind alike,
        // both already logged.
        LogStatementError(sql, sqlite3_errcode(handle_));
        return Loan();
    }
    return stmt;
}

void SQLite3Operate::ClearCache() {
    // Lent entries survive, since their Loan would be left pointing at a finalized statement.
    for (auto it = cache_.begin(); it != cache_.end();) it = it->second.lent ? std::next(it) : cache_.erase(it);
}

bool SQLite3Operate::UseWriteAheadLog() {
    if (!handle_) return false;
    std::string problem;
    if (engine::WriteAheadLog::Use(handle_, &problem)) return true;
    engine::Debug::LogError(engine::Debug::Escape(path_) + ": the write-ahead log cannot be used: " + engine::Debug::Escape(problem));
    return false;
}

bool SQLite3Operate::Checkpoint() {
    if (!handle_) return false;
    std::string problem;
    if (engine::WriteAheadLog::Checkpoint(handle_, &problem)) return true;
    engine::Debug::LogError(engine::Debug::Escape(path_) + ": the log could not be copied into the database: " +
                            engine::Debug::Escape(problem));
    return false;
}

// The function is stored before the handle is tested, and an empty one removes the hook. SQLite
// keeps the address of this object, so the object must not move while the hook is set. The
// function runs in the middle of a commit and must not use this same connection.
void SQLite3Operate::SetBeforeCommit(std::function<void()> beforeCommit) {
    beforeCommit_ = std::move(beforeCommit);
    if (!handle_) return;
    if (!beforeCommit_) {
        sqlite3_commit_hook(handle_, nullptr, nullptr);
        return;
    }
    sqlite3_commit_hook(
        handle_,
        [](void* self) {
            auto* db = static_cast<SQLite3Operate*>(self);
            // An exception must not travel through the C code of SQLite, so it is caught and
            // logged here. A non-zero return value would turn the commit into a rollback.
            try {
                if (db->beforeCommit_) db->beforeCommit_();
            } catch (...) {
                engine::Debug::LogException(std::current_exception(), "before an archive commit");
            }
            return 0;  // the commit goes on
        },
        this);
}

// Fills consecutive placeholders from index first on; SQLite counts them from 1, so two values
// with first = 3 go to the third and fourth. It stops at the first value SQLite refuses, such as
// one more than there are placeholders. Placeholders without a value read as NULL.
bool SQLite3Operate::Bind(sqlite3_stmt* stmt, const std::vector<Value>& params, int first) {
    int index = first;
    for (const Value& raw : params) {
        Value v = ConvertTypeUtility::ChangeType(raw);
        int rc = std::visit(
            [&](const auto& x) -> int {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::monostate>) {
                    // A value that is still empty after the conversion is bound as empty text, not
                    // as NULL, so an IS NULL condition will not find a row stored this way.
                    return sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
                } else if constexpr (std::is_same_v<X, bool>) {
                    return sqlite3_bind_int(stmt, index, x ? 1 : 0);
                } else if constexpr (std::is_same_v<X, int32_t>) {
                    return sqlite3_bind_int(stmt, index, x);
                } else if constexpr (std::is_same_v<X, int64_t>) {
                    return sqlite3_bind_int64(stmt, index, x);
                } else if constexpr (std::is_floating_point_v<X>) {
                    return sqlite3_bind_double(stmt, index, static_cast<double>(x));
                } else if constexpr (std::is_same_v<X, std::string>) {
                    // SQLITE_TRANSIENT makes SQLite copy the bytes. It is needed because v ends
                    // with this turn of the loop, long before the statement is stepped. The
                    // explicit length keeps zero bytes inside the text.
                    return sqlite3_bind_text(stmt, index, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
                } else {
                    return sqlite3_bind_blob(stmt, index, x.bytes.data(), static_cast<int>(x.bytes.size()),
                                             SQLITE_TRANSIENT);
                }
            },
            v);
        if (rc != SQLITE_OK) return false;
        ++index;
    }
    return true;
}

// For statements that return no rows: only Done counts as success, and a first step that delivers
// a row is logged and gives false. True says that the statement ran, not that it changed a row.
bool SQLite3Operate::RunText(const std::string& sql, const std::vector<Value>& params) {
    Loan stmt = PrepareBound(sql, params);
    if (!stmt) return false;
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return true;
    LogStatementError(sql, rc);
    return false;
}

bool SQLite3Operate::Exec(SqlText sql, const std::vector<Value>& params) { return RunText(std::string(sql.View()), params); }

// Returns the statement bound but not yet stepped. It bypasses the cache because the caller
// decides how long it lives.
std::optional<Statement> SQLite3Operate::ExecuteQuery(SqlText sql, const std::vector<Value>& params) {
    const std::string text(sql.View());
    Statement stmt = PrepareOwned(text);
    if (!stmt) return std::nullopt;
    if (!Bind(stmt.get(), params)) {
        LogStatementError(text, sqlite3_errcode(handle_));
        return std::nullopt;
    }
    return stmt;
}

// The query remembers the address of this object and must not be used after it is gone. A failed
// prepare still returns a query, one without a statement.
SQLite3Query SQLite3Operate::Prepare(SqlText sql) {
    SQLite3Query q;
    q.owner_ = this;
    q.text_ = std::string(sql.View());
    q.stmt_ = PrepareOwned(q.text_);
    return q;
}

// One step settles the question, so further rows are not read. False stands for "no row" as well
// as for a logged error, and callers cannot tell the two apart.
bool SQLite3Operate::CheckExistsText(const std::string& sql, const std::vector<Value>& params) {
    Loan stmt = PrepareBound(sql, params);
    if (!stmt) return false;
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogStatementError(sql, rc);
    return false;
}

bool SQLite3Operate::CheckExists(SqlText sql, const std::vector<Value>& params) {
    return CheckExistsText(std::string(sql.View()), params);
}

// The table name is compared as a bound value here, so it needs no pass through Name.
bool SQLite3Operate::TableExists(const std::string& tableName) {
    return CheckExistsText("SELECT * FROM sqlite_master WHERE type = 'table' AND name = ?", {tableName});
}

bool SQLite3Operate::FieldExists(const std::string& tableName, const std::string& fieldName) {
    // An exact column-name test: a substring test of the CREATE text would find "Id" in "ExtraRewardId"
    // and skip adding a column that is missing.
    return CheckExistsText("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {tableName, fieldName});
}

bool SQLite3Operate::ValueExists(const std::string& tableName, const std::string& property, const Value& value) {
    return CheckExistsText("SELECT 1 FROM " + Name(tableName) + " WHERE " + Name(property) + " = ? LIMIT 1", {value});
}

// The SQL is rebuilt from checked words and the given definitions are not copied: "Id integer
// primary key" becomes "Id INTEGER PRIMARY KEY". A word outside the two lists, such as DEFAULT,
// throws.
bool SQLite3Operate::CreateTable(const std::string& tableName, const std::vector<std::string>& columnNameAndType,
                                 bool overWrite) {
    static const char* const kTypes[] = {"INTEGER", "REAL", "TEXT", "BLOB"};
    static const char* const kWords[] = {"PRIMARY", "KEY", "AUTOINCREMENT", "UNIQUE", "NOT", "NULL"};
    std::string sql = "CREATE TABLE " + Name(tableName) + " (";
    for (const auto& def : columnNameAndType) {
        // name, type word, then constraint words only
        std::vector<std::string> words;
        size_t start = 0;
        while (start < def.size()) {
            size_t end = def.find(' ', start);
            if (end == std::string::npos) end = def.size();
            // Runs of spaces add no empty words. In "Id  INTEGER" the first word ends at 2, the
            // search from 3 ends at 3 and is skipped, and the type starts at 4.
            if (end > start) words.push_back(def.substr(start, end - start));
            start = end + 1;
        }
        if (words.size() < 2) throw std::invalid_argument("column definition needs a name and a type: " + def);
        Name(words[0]);
        std::string type = Upper(words[1]);
        if (std::none_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return type == t; })) {
            throw std::invalid_argument("unknown column type in: " + def);
        }
        std::string line = words[0] + " " + type;
        for (size_t i = 2; i < words.size(); ++i) {
            std::string w = Upper(words[i]);
            if (std::none_of(std::begin(kWords), std::end(kWords), [&](const char* k) { return w == k; })) {
                throw std::invalid_argument("unknown constraint word in: " + def);
            }
            line += " " + w;
        }
        sql += line + ", ";
    }
    // Cuts the last ", ". Without columns there is none, and the cut would take the opening
    // bracket; SQLite then rejects the empty list and RunText logs it.
    if (!columnNameAndType.empty()) sql.resize(sql.size() - 2);
    sql += ")";
    // The old table is dropped only after each definition has passed, so a bad one throws while
    // the table still exists.
    if (overWrite && !DropTable(tableName)) return false;
    return RunText(sql, {});
}

namespace {
std::string AlterConstraintText(int c) {
    // The ALTER statements write the flags as words of the declared type name.
    std::string out;
    if (c & PrimaryKey) out += " PrimaryKey";
    if (c & Unique) out += " Unique";
    if (c & AutoIncrement) out += " AutoIncrement";
    if (c & NotNull) out += " NotNull";
    return out;
}
}  // namespace

void SQLite3Operate::AlterAdd(const std::string& tableName, const std::string& columnName, SQLite3DataType type,
                              const std::string& defaultClause, int constraint) {
    // A missing table or an existing column makes this a no-op, so the same upgrade calls can be
    // repeated at each start. The outcome of the ALTER itself reaches the caller only through the
    // log.
    if (!TableExists(tableName) || FieldExists(tableName, columnName)) return;
    RunText("ALTER TABLE " + Name(tableName) + " ADD " + Name(columnName) + " " + SQLite3DataTypeName(type) + defaultClause +
                AlterConstraintText(constraint),
            {});
}

void SQLite3Operate::AlterAddColumn(const std::string& tableName, const std::string& columnName, SQLite3DataType type,
                                    int constraint) {
    AlterAdd(tableName, columnName, type, "", constraint);
}

void SQLite3Operate::AlterAddColumnWithDefaultInt(const std::string& tableName, const std::string& columnName,
                                                  SQLite3DataType type, int64_t defaultInt, int constraint) {
    AlterAdd(tableName, columnName, type, " DEFAULT " + std::to_string(defaultInt), constraint);
}

void SQLite3Operate::AlterAddColumnWithDefaultString(const std::string& tableName, const std::string& columnName,
                                                     SQLite3DataType type, SqlText defaultStr, int constraint) {
    // The default is inserted as SQL and not bound, so a text default has to bring its own quotes,
    // as in 'none'.
    AlterAdd(tableName, columnName, type, " DEFAULT " + std::string(defaultStr.View()), constraint);
}

bool SQLite3Operate::Insert(const std::string& tableName, const std::vector<Value>& data) {
    // No columns are listed, so data needs one value for each column, in table order. Three values
    // give "VALUES(?,?,?)"; with no data there are no brackets and SQLite rejects the statement.
    return RunText("INSERT INTO " + Name(tableName) + " VALUES" + GetParameterTokens(static_cast<int>(data.size())), data);
}

bool SQLite3Operate::Update(const std::string& tableName, const std::string& updateField, const Value& updateValue,
                            const std::string& conditionField, const Value& conditionValue) {
    return RunText("UPDATE " + Name(tableName) + " SET " + Name(updateField) + " = ? WHERE " + Name(conditionField) + " = ?",
                   {updateValue, conditionValue});
}

bool SQLite3Operate::Update(const std::string& tableName, const std::string& updateField, const Value& updateValue,
                            SqlText condition, const std::vector<Value>& conditionValues) {
    // Placeholders are filled from left to right, and the one in SET precedes those of the
    // condition. For "SET Score = ? WHERE Id = ? AND Lang = ?" the order is score, id, language.
    std::vector<Value> params{updateValue};
    params.insert(params.end(), conditionValues.begin(), conditionValues.end());
    return RunText("UPDATE " + Name(tableName) + " SET " + Name(updateField) + " = ? WHERE " + std::string(condition.View()),
                   params);
}

bool SQLite3Operate::UpdateMultiValue(const std::string& tableName, const std::vector<std::string>& fields,
                                      const std::vector<Value>& values, SqlText condition,
                                      const std::vector<Value>& conditionValues) {
    if (fields.empty() || values.empty()) throw std::invalid_argument("UpdateMultiValue: no fields or values");
    if (fields.size() != values.size()) throw std::invalid_argument("Number of field can not matched value.");
    std::string sql = "UPDATE " + Name(tableName) + " SET ";
    for (const auto& f : fields) sql += Name(f) + " = ?, ";
    // Removes the ", " after the last field; the check above guarantees that there is one.
    sql.resize(sql.size() - 2);
    sql += " WHERE " + std::string(condition.View());
    std::vector<Value> params = values;
    params.insert(params.end(), conditionValues.begin(), conditionValues.end());
    return RunText(sql, params);
}

std::string SQLite3Operate::BuildCondition(const std::vector<std::string>& names, const std::vector<std::string>& operators,
                                           size_t valueCount, const std::vector<std::string>& connectors) {
    // For n conditions there are n names, operators and values but n - 1 connectors, which also
    // refuses n = 0. Names Id and Lang with "=", "LIKE" and "AND" give "Id = ? AND Lang LIKE ?".
    // No brackets are added, so AND binds tighter than OR.
    if (names.size() != operators.size() || names.size() != valueCount || names.size() != connectors.size() + 1) {
        throw std::invalid_argument("Parameter length does not match.");
    }
    std::string clause;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!IsSqlOperator(operators[i])) throw std::invalid_argument("not a comparison operator: \"" + operators[i] + "\"");
        clause += Name(names[i]) + " " + operators[i] + " ?";
        if (i < connectors.size()) {
            if (!IsSqlConnector(connectors[i])) throw std::invalid_argument("not a connector: \"" + connectors[i] + "\"");
            clause += " " + connectors[i] + " ";
        }
    }
    return clause;
}

std::optional<std::vector<std::vector<Value>>> SQLite3Operate::SelectObject(
    const std::string& columnName, const std::string& tableName, const std::vector<std::string>& conditionFields,
    const std::vector<std::string>& operators, const std::vector<Value>& conditionValues,
    const std::vector<std::string>& connectors) {
    // "*" is the one column text that is not a name and is let through unchecked.
    std::string column = columnName == "*" ? columnName : Name(columnName);
    std::string sql = "SELECT " + column + " FROM " + Name(tableName) + " WHERE " +
                      BuildCondition(conditionFields, operators, conditionValues.size(), connectors);
    Loan stmt = PrepareBound(sql, conditionValues);
    if (!stmt) return std::nullopt;
    const int columns = sqlite3_column_count(stmt.get());
    std::vector<std::vector<Value>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row.push_back(GetObject(stmt.get(), i));
        rows.push_back(std::move(row));
    }
    // No match gives an empty list, while nullopt means that the statement could not be prepared
    // or bound. After a failing step the rows read before it are still returned, and the error is
    // in the log.
    if (rc != SQLITE_DONE) LogStatementError(sql, rc);
    return rows;
}

Value SQLite3Operate::GetObject(sqlite3_stmt* stmt, int index) {
    // The type is that of the stored value, not the declared one of the column, so one column can
    // yield different kinds of Value from row to row.
    switch (sqlite3_column_type(stmt, index)) {
        case SQLITE_INTEGER: {
            // A 64-bit value stays whole; cutting it to 32 bits would corrupt large ids and ticks.
            int64_t v = sqlite3_column_int64(stmt, index);
            // 2147483647 comes back as int32_t and 2147483648 as int64_t, so readers of a Value
            // must be ready for both.
            if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int32_t>(v));
            return Value(v);
        }
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, index));
        case SQLITE_TEXT: {
            // The text is fetched before its length, since fetching may convert it to UTF-8 and
            // the byte count must match the converted form.
            const unsigned char* t = sqlite3_column_text(stmt, index);
            int n = sqlite3_column_bytes(stmt, index);
            return Value(std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)));
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, index));
            int n = sqlite3_column_bytes(stmt, index);
            // For a blob of length zero SQLite returns a null pointer; n is then 0 and the result
            // is an empty Blob.
            return Value(Blob{std::vector<uint8_t>(b, b + n)});
        }
        default:
            return Value();
    }
}

std::optional<Value> SQLite3Operate::SelectSingleObject(const std::string& columnName, const std::string& tableName,
                                                        const std::string& conditionField, const Value& conditionValue) {
    std::string column = columnName == "*" ? columnName : Name(columnName);
    std::string sql = "SELECT " + column + " FROM " + Name(tableName) + " WHERE " + Name(conditionField) + " = ?";
    Loan stmt = PrepareBound(sql, {conditionValue});
    if (!stmt) return std::nullopt;
    // With "*" this lets only a table of a single column through.
    if (sqlite3_column_count(stmt.get()) != 1) return std::nullopt;
    // Only the first row is read, and no row or a failed step gives nullopt. A stored NULL gives
    // an optional that holds an empty Value, which keeps it apart from a missing row.
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
    return GetObject(stmt.get(), 0);
}

bool SQLite3Operate::Vacuum() { return RunText("VACUUM", {}); }

bool SQLite3Operate::Delete(const std::string& tableName, const std::string& conditionField, const Value& conditionValue) {
    if (!RunText("DELETE FROM " + Name(tableName) + " WHERE " + Name(conditionField) + " = ?", {conditionValue})) return false;
    // The result is ignored because the rows are already deleted and Vacuum only shrinks the file.
    // SQLite refuses it inside an open transaction; that is logged and the delete still returns
    // true.
    Vacuum();
    return true;
}

bool SQLite3Operate::Delete(const std::string& tableName, const std::string& conditionField, const std::string& op,
                            const Value& conditionValue) {
    if (!IsSqlOperator(op)) throw std::invalid_argument("not a comparison operator: \"" + op + "\"");
    if (!RunText("DELETE FROM " + Name(tableName) + " WHERE " + Name(conditionField) + " " + op + " ?", {conditionValue})) {
        return false;
    }
    Vacuum();
    return true;
}

bool SQLite3Operate::DeleteAll(const std::string& tableName) {
    if (!RunText("DELETE FROM " + Name(tableName), {})) return false;
    Vacuum();
    return true;
}

// IF EXISTS makes a missing table a success, which CreateTable relies on when it is asked to
// overwrite.
bool SQLite3Operate::DropTable(const std::string& tableName) { return RunText("DROP TABLE IF EXISTS " + Name(tableName), {}); }

std::string SQLite3Operate::GetParameterTokens(int count) {
    if (count <= 0) return "";
    std::string out = "(";
    for (int i = 0; i < count; ++i) out += i ? ",?" : "?";
    return out + ")";
}

// Moves one result column into the record according to its Kind. When present is false, index is
// not read: most kinds are set to zero or empty, so a reused record keeps no old value, while Char
// and Array are left untouched.
void SQLite3Operate::ReadProperty(SyncBase& record, const SyncPropertyInfo& info, int index, sqlite3_stmt* stmt,
                                  bool present) {
    auto text = [&]() -> std::string {
        const unsigned char* t = sqlite3_column_text(stmt, index);
        if (!t) return "";
        return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, index)));
    };
    switch (info.Kind) {
        case ColumnKind::Int:
            info.Set(record, Value(present ? sqlite3_column_int(stmt, index) : 0));
            return;
        case ColumnKind::Long:
            info.Set(record, Value(present ? int64_t(sqlite3_column_int64(stmt, index)) : int64_t(0)));
            return;
        case ColumnKind::Bool: {
            // A stored bool may be text, integer or real. True is "true" in any letter case, the
            // integer 1, or a real that truncates to 1, such as 1.5. The text "1", the integer 2
            // and NULL are false.
            bool v = false;
            if (present) {
                switch (sqlite3_column_type(stmt, index)) {
                    case SQLITE_TEXT: {
                        std::string t = text();
                        for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                        v = t == "true";
                        break;
                    }
                    case SQLITE_FLOAT:
                        v = static_cast<int64_t>(sqlite3_column_double(stmt, index)) == 1;
                        break;
                    case SQLITE_INTEGER:
                        v = sqlite3_column_int64(stmt, index) == 1;
                        break;
                    default:
                        break;
                }
            }
            info.Set(record, Value(v));
            return;
        }
        case ColumnKind::Float:
            info.Set(record, Value(present ? static_cast<float>(sqlite3_column_double(stmt, index)) : 0.0f));
            return;
        case ColumnKind::Double:
            info.Set(record, Value(present ? sqlite3_column_double(stmt, index) : 0.0));
            return;
        case ColumnKind::Text:
            info.Set(record, Value(present ? text() : std::string()));
            return;
        case ColumnKind::Char: {
            if (!present) return;
            std::string t = text();
            // size() counts bytes, so a letter that takes two bytes in UTF-8 throws, as do empty
            // text and NULL.
            if (t.size() != 1) throw std::invalid_argument("a character column needs exactly one character: " + t);
            info.Set(record, Value(t));
            return;
        }
        case ColumnKind::Array:
            // An array arrives as one text, which the record takes in through OnSyncOne under its
            // SyncID instead of through Set.
            if (present) record.OnSyncOne(info.SyncID, Value(text()));
            return;
        case ColumnKind::Short:
            // Short has no conversion and leads to the exception below.
            break;
    }
    throw std::invalid_argument("Can not convert this type.");
}

void SQLite3Operate::NoteExtraColumns(const std::string& table, int resultColumns, int mapped) {
    // A table that gained columns the record does not know is read by the known ones (logged once).
    if (!extraColumnsLogged_.insert(table).second) return;
    engine::Debug::LogWarning("Table " + table + " has " + std::to_string(resultColumns) + " columns, the record maps " +
                              std::to_string(mapped) + "; the extra columns are ignored");
}

SQLite3Batch::SQLite3Batch(SQLite3Operate* connection) {
    // Without an open connection the batch does nothing. connection_ is set only after BEGIN or
    // SAVEPOINT succeeded, so the destructor never ends a transaction that this object did not
    // start.
    if (!connection || !connection->IsOpen()) return;
    // The outermost batch is a plain transaction; a batch inside another transaction a savepoint (a
    // savepoint of its own would keep a copy of every page it changes).
    outermost_ = !connection->InTransaction();
    if (outermost_ ? connection->Exec("BEGIN;") : connection->Exec("SAVEPOINT lexora_batch;")) connection_ = connection;
}

SQLite3Batch::~SQLite3Batch() {
    if (!connection_) return;
    // Releasing a savepoint hands its changes to the enclosing transaction; they last only if that
    // one commits. Nested batches share a name, and RELEASE takes the newest, so they must end in
    // reverse order of their creation.
    if (!outermost_) {
        connection_->Exec("RELEASE lexora_batch;");
    } else if (!connection_->Exec("COMMIT;")) {
        // A failed COMMIT, for example on Busy, can leave the transaction open. Without the
        // rollback the next batch would find itself inside it and open a mere savepoint.
        connection_->Exec("ROLLBACK;");  // said by the failed commit; the connection is not left in it
    }
}

}  // namespace lexora
