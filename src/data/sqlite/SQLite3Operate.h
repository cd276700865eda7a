// One open SQLite connection: statement execution, existence checks, schema changes, untyped row access,
// and the typed record operations (SelectTbyId<T>, InsertT<T>, UpdateOrInsert<T>, ...).
//
// Statement text and values are kept apart. Table and column names are written into the text; they come
// from record mappings or from the code and are checked to be plain identifiers. Operators come from a
// fixed list. Every value is a bound parameter. Texts that the caller writes into a statement (a whole
// statement, a WHERE clause, a column default) are SqlText, which can only be built from a literal at
// compile time.
//
// Failures are logged (the statement text, a line break, "Error: " and SQLite's message) and the
// operation returns false or none. Argument errors of the caller are thrown.
//
// Each statement text is prepared once per connection and reused (reset after every use), so the
// writes of the frame loop do not parse their statements again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records/OrderedMap.h"
#include "data/records/SyncBase.h"
#include "data/records/Value.h"
#include "data/sqlite/SQLite3.h"
#include "engine/Debug.h"

namespace lexora {

// A text of the code that goes into statement text: only buildable from a compile-time constant.
class SqlText {
public:
    consteval SqlText() : text_("") {}
    consteval SqlText(const char* text) : text_(text) {}  // NOLINT: implicit from literals on purpose
    std::string_view View() const { return text_; }
    bool Empty() const { return text_[0] == '\0'; }

private:
    const char* text_;
};

// Whether a name may be written into statement text: a plain identifier ([A-Za-z_][A-Za-z0-9_]*).
bool IsSqlName(std::string_view name);
// Whether an operator of a built condition is one of =, ==, <>, !=, <, <=, >, >=, LIKE.
bool IsSqlOperator(std::string_view op);
// Whether a connector of a built condition is AND or OR.
bool IsSqlConnector(std::string_view connector);

class SQLite3Operate;

// A statement prepared once and run many times (the word check runs one per swipe).
class SQLite3Query {
public:
    SQLite3Query() = default;
    bool Valid() const { return stmt_ != nullptr; }
    // Binds the values, steps once and tells whether a row came back; false (logged) on failure.
    bool Exists(const std::vector<Value>& params);

private:
    friend class SQLite3Operate;
    SQLite3Operate* owner_ = nullptr;
    std::string text_;
    Statement stmt_;
};

class SQLite3Operate {
public:
    // Opens the connection. An empty path throws std::invalid_argument. A failed open logs SQLite's
    // message and "Database failed to open." and gives an object that is not open.
    SQLite3Operate(const std::string& databasePath, SQLite3OpenFlags flags);
    ~SQLite3Operate();
    SQLite3Operate(const SQLite3Operate&) = delete;
    SQLite3Operate& operator=(const SQLite3Operate&) = delete;

    sqlite3* Handle() const { return handle_; }
    bool IsOpen() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Closes the connection; a failure (for example Busy) is logged and the connection stays open.
    void CloseDb();
    // Write-ahead-log mode for a database of the player's (see engine/WriteAheadLog.h): commits that
    // do not wait for the disk. False (logged) when the mode cannot be set.
    bool UseWriteAheadLog();
    // Copies the log into the database file and flushes it; false (logged) when it could not.
    bool Checkpoint();
    // Whether a transaction (or a batch) is open on the connection.
    bool InTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }
    // Called just before each commit of the connection (nothing may use this connection inside); an
    // empty function removes it.
    void SetBeforeCommit(std::function<void()> beforeCommit);
    // Health checks that log nothing (the caller reports): false with the problem in *problem.
    // Probe reads the schema (cheap: a file that is no database fails); QuickCheck runs PRAGMA quick_check
    // over every page.
    bool Probe(std::string* problem);
    bool QuickCheck(std::string* problem);
    // Runs a statement of the code and collects the first column of its rows as texts, logging nothing;
    // false with the problem in *problem.
    bool QuietRows(SqlText sql, std::vector<std::string>* rows, std::string* problem);

    // --- untyped operations -------------------------------------------------------------------------
    // Runs the first statement of the text with the values bound; true when it ran to its end (a query
    // that returns a row counts as a failure).
    bool Exec(SqlText sql, const std::vector<Value>& params = {});
    // Prepares a query; the caller steps it.
    std::optional<Statement> ExecuteQuery(SqlText sql, const std::vector<Value>& params = {});
    SQLite3Query Prepare(SqlText sql);
    // True when the query returns at least one row.
    bool CheckExists(SqlText sql, const std::vector<Value>& params = {});
    bool TableExists(const std::string& tableName);
    // True when the table has a column of exactly that name (SQLite compares names without case).
    bool FieldExists(const std::string& tableName, const std::string& fieldName);
    bool ValueExists(const std::string& tableName, const std::string& property, const Value& value);
    bool ValueExists(SqlText sql, const std::vector<Value>& params = {}) { return CheckExists(sql, params); }
    bool CreateTable(SqlText sql) { return Exec(sql); }
    bool Update(SqlText sql, const std::vector<Value>& params = {}) { return Exec(sql, params); }
    // Column definitions are "name TYPE"; the name must be an identifier and the type one of INTEGER,
    // REAL, TEXT, BLOB (optionally followed by constraint words).
    bool CreateTable(const std::string& tableName, const std::vector<std::string>& columnNameAndType, bool overWrite);
    // ALTER TABLE {table} ADD {column} {type}[ DEFAULT {default}]{constraint}; nothing when the table is
    // missing or the column exists.
    void AlterAddColumn(const std::string& tableName, const std::string& columnName, SQLite3DataType type, int constraint);
    void AlterAddColumnWithDefaultInt(const std::string& tableName, const std::string& columnName, SQLite3DataType type,
                                      int64_t defaultInt, int constraint);
    // The default is written into the statement as it stands ("[]" gives an empty text to existing
    // rows), so it must be a literal of the code.
    void AlterAddColumnWithDefaultString(const std::string& tableName, const std::string& columnName,
                                         SQLite3DataType type, SqlText defaultStr, int constraint);
    bool Insert(const std::string& tableName, const std::vector<Value>& data);
    bool Update(const std::string& tableName, const std::string& updateField, const Value& updateValue,
                const std::string& conditionField, const Value& conditionValue);
    bool Update(const std::string& tableName, const std::string& updateField, const Value& updateValue,
                SqlText condition, const std::vector<Value>& conditionValues);
    bool UpdateMultiValue(const std::string& tableName, const std::vector<std::string>& fields,
                          const std::vector<Value>& values, SqlText condition, const std::vector<Value>& conditionValues);
    std::optional<std::vector<std::vector<Value>>> SelectObject(const std::string& columnName, const std::string& tableName,
                                                                const std::vector<std::string>& conditionFields,
                                                                const std::vector<std::string>& operators,
                                                                const std::vector<Value>& conditionValues,
                                                                const std::vector<std::string>& connectors);
    // One column of the current row: Integer (32-bit when it fits, else 64-bit), Real, Text, Blob, or
    // absent for Null.
    static Value GetObject(sqlite3_stmt* stmt, int index);
    std::optional<Value> SelectSingleObject(const std::string& columnName, const std::string& tableName,
                                            const std::string& conditionField, const Value& conditionValue);
    bool Delete(const std::string& tableName, const std::string& conditionField, const Value& conditionValue);
    bool Delete(const std::string& tableName, const std::string& conditionField, const std::string& op,
                const Value& conditionValue);
    bool DeleteAll(const std::string& tableName);
    bool DropTable(const std::string& tableName);
    static int GetUtf8ByteCount(std::string_view text) { return static_cast<int>(text.size()); }
    // "(?)", "(?,?)", ...; "" for 0.
    static std::string GetParameterTokens(int count);

    // --- typed operations (the table is the record class's name) ------------------------------------
    template <class T> bool CreateTable(bool overWrite);
    template <class T> bool DropTable();
    template <class T> bool TableExists();
    template <class T> bool FieldExists(const std::string& fieldName);
    template <class T> bool FieldExists(int index);
    template <class T> bool InsertT(const T& value);
    template <class T> bool InsertAllT(const std::vector<std::shared_ptr<T>>& values);
    template <class T> bool UpdateT(const T& value);
    template <class T> bool UpdateTByKeyValue(int index, const T& value);
    // Update when a row with the record's key exists, else insert; false when the write failed.
    template <class T> bool UpdateOrInsert(const T& value);
    template <class T> bool ValueExists(const T& record, int propertyIndex);
    template <class T> bool ValueExists(const Value& value, int propertyIndex);
    template <class T> std::shared_ptr<T> SelectTbyId(const Value& id, const std::string& extraName = "");
    template <class T> std::shared_ptr<T> SelectTByIndex(int index);
    template <class T> std::shared_ptr<T> SelectTByKeyValue(int propertyIndex, const Value& expected);
    template <class T> std::shared_ptr<T> SelectTByKeyValue(const std::string& propertyName, const Value& expected);
    template <class T> std::shared_ptr<T> SelectTbySqlCommand(SqlText sql, const std::vector<Value>& params = {});
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> SelectArrayT(SqlText condition = {}, const std::vector<Value>& params = {},
                                                               const std::string& extraName = "");
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> SelectArrayT(const std::vector<std::string>& propertyNames,
                                                               const std::vector<std::string>& operators,
                                                               const std::vector<Value>& expectedValues,
                                                               const std::vector<std::string>& connectors,
                                                               const std::string& extraName = "");
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> SelectArrayT(const std::vector<int>& indexes,
                                                               const std::vector<std::string>& operators,
                                                               const std::vector<Value>& expectedValues);
    template <class T>
    std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SelectDictT(SqlText condition = {},
                                                                       const std::vector<Value>& params = {});
    template <class T>
    std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SelectDictT(const std::vector<std::string>& propertyNames,
                                                                       const std::vector<std::string>& operators,
                                                                       const std::vector<Value>& expectedValues,
                                                                       const std::vector<std::string>& connectors);
    template <class T>
    std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SelectDictTWithExtraName(SqlText condition,
                                                                                    const std::string& extraName,
                                                                                    const std::vector<Value>& params = {});
    template <class T>
    std::optional<OrderedMap<std::string, std::shared_ptr<T>>> SelectDictT_S(SqlText condition = {},
                                                                             const std::vector<Value>& params = {});
    template <class T> bool DeleteT(const T* value);
    template <class T> bool DeleteAllT();
    // Fills the record from the current row, columns 0 .. count-1.
    template <class T> static void GetT(T& record, sqlite3_stmt* stmt, int count);

private:
    friend class SQLite3Query;
    struct Cached {
        Statement stmt;
        bool lent = false;
    };
    // A statement of the cache lent for one use: reset and unbound when the loan ends. When the
    // cached one is lent already (a nested use of the same text), the loan holds a statement of its own.
    class Loan {
    public:
        Loan() = default;
        Loan(sqlite3_stmt* stmt, Cached* cached, Statement own) : stmt_(stmt), cached_(cached), own_(std::move(own)) {}
        Loan(Loan&& o) noexcept : stmt_(o.stmt_), cached_(o.cached_), own_(std::move(o.own_)) { o.stmt_ = nullptr, o.cached_ = nullptr; }
        Loan& operator=(Loan&& o) noexcept;
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() { reset(); }
        sqlite3_stmt* get() const { return stmt_; }
        explicit operator bool() const { return stmt_ != nullptr; }
        void reset();

    private:
        sqlite3_stmt* stmt_ = nullptr;
        Cached* cached_ = nullptr;
        Statement own_;
    };
    // Prepares the text (once: later calls reuse the statement); logs and gives none on failure.
    Loan PrepareText(const std::string& sql);
    // ... and binds the values; logs and gives none when either fails.
    Loan PrepareBound(const std::string& sql, const std::vector<Value>& params);
    // A statement of the caller's own, not kept.
    Statement PrepareOwned(const std::string& sql);
    void ClearCache();
    bool Bind(sqlite3_stmt* stmt, const std::vector<Value>& params, int first = 1);
    bool RunText(const std::string& sql, const std::vector<Value>& params);
    bool CheckExistsText(const std::string& sql, const std::vector<Value>& params);
    // One error line: the statement text, a line break, "Error: " and what failed (the result's message).
    void LogStatementError(const std::string& sql, int rc);
    // SQLite's message for the failure just returned (rc); never "not an error" for a failing result.
    std::string ErrorMessage(int rc = SQLITE_ERROR) const;
    // Throws std::invalid_argument unless the name is a plain identifier.
    static const std::string& Name(const std::string& name);
    static std::string BuildCondition(const std::vector<std::string>& names, const std::vector<std::string>& operators,
                                      size_t valueCount, const std::vector<std::string>& connectors);
    bool Vacuum();
    // ALTER TABLE ... ADD with the DEFAULT clause given ("" for none); nothing when the table is missing
    // or the column exists.
    void AlterAdd(const std::string& tableName, const std::string& columnName, SQLite3DataType type,
                  const std::string& defaultClause, int constraint);
    // Rows of a select-all statement, read into records.
    template <class T, class Add>
    bool SelectAll(const std::string& table, const std::string& sql, const std::vector<Value>& params, Add add);
    template <class T>
    std::shared_ptr<T> SelectFirst(const std::string& table, const std::string& sql, const std::vector<Value>& params);
    // Rows of a select-all statement keyed by their key column as an integer.
    template <class T>
    std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SelectIntDict(const std::string& table, const std::string& sql,
                                                                         const std::vector<Value>& params);
    // A read that stopped before its last row: the statement and SQLite's message, or "No such table : {table}".
    void LogReadError(const std::string& table, const std::string& sql, int rc);
    static void ReadProperty(SyncBase& record, const SyncPropertyInfo& info, int index, sqlite3_stmt* stmt, bool present);
    void NoteExtraColumns(const std::string& table, int resultColumns, int mapped);

    sqlite3* handle_ = nullptr;
    std::string path_;
    std::set<std::string> extraColumnsLogged_;
    std::unordered_map<std::string, Cached> cache_;
    std::function<void()> beforeCommit_;
};

// ---------------------------------------------------------------------------------------------------
// Typed operations.

namespace detail {
template <class T>
const SyncProperty& MappingOf() {
    return SyncFactory::GetSyncProperty<T>();
}
inline std::vector<Value> RowValues(const SyncBase& record, const SyncProperty& p, int from = 0) {
    std::vector<Value> values;
    values.reserve(p.InfosLength);
    for (int i = from; i < p.InfosLength; ++i) values.push_back(p.Infos[i]->Get(record));
    return values;
}
}  // namespace detail

template <class T>
bool SQLite3Operate::CreateTable(bool overWrite) {
    const SyncProperty& p = detail::MappingOf<T>();
    if (overWrite && !DropTable(p.ClassName)) return false;
    std::string sql = "CREATE TABLE " + Name(p.ClassName) + "(";
    for (int i = 0; i < p.InfosLength; ++i) {
        const SyncPropertyInfo& info = *p.Infos[i];
        sql += Name(info.Name) + " " + ColumnTypeWord(info.Kind) + " " + info.Constraint + ", ";
    }
    if (p.InfosLength > 0) sql.resize(sql.size() - 2);
    sql += ")";
    return RunText(sql, {});
}

template <class T>
bool SQLite3Operate::DropTable() {
    return DropTable(detail::MappingOf<T>().ClassName);
}

template <class T>
bool SQLite3Operate::TableExists() {
    return TableExists(detail::MappingOf<T>().ClassName);
}

template <class T>
bool SQLite3Operate::FieldExists(const std::string& fieldName) {
    return FieldExists(detail::MappingOf<T>().ClassName, fieldName);
}

template <class T>
bool SQLite3Operate::FieldExists(int index) {
    const SyncProperty& p = detail::MappingOf<T>();
    if (index < 0 || index >= p.InfosLength) return false;
    return FieldExists(p.ClassName, p.Infos[index]->Name);
}

template <class T>
bool SQLite3Operate::InsertT(const T& value) {
    const SyncProperty& p = SyncFactory::GetSyncProperty(value);
    std::string sql = "INSERT INTO " + Name(p.ClassName) + " VALUES" + GetParameterTokens(p.InfosLength);
    return RunText(sql, detail::RowValues(value, p));
}

template <class T>
bool SQLite3Operate::InsertAllT(const std::vector<std::shared_ptr<T>>& values) {
    if (values.empty()) return true;
    const SyncProperty& p = detail::MappingOf<T>();
    RunText("BEGIN TRANSACTION;", {});
    std::string sql = "INSERT INTO " + Name(p.ClassName) + " VALUES" + GetParameterTokens(p.InfosLength);
    Loan stmt = PrepareText(sql);
    if (!stmt) {
        RunText("COMMIT TRANSACTION;", {});
        return false;
    }
    for (const auto& record : values) {
        if (!record) continue;
        if (!Bind(stmt.get(), detail::RowValues(*record, p))) {
            LogStatementError(sql, sqlite3_errcode(handle_));
            stmt.reset();
            RunText("COMMIT TRANSACTION;", {});
            return false;
        }
        int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            LogStatementError(sql, rc);
            stmt.reset();
            RunText("COMMIT TRANSACTION;", {});
            return false;
        }
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
    }
    stmt.reset();
    RunText("COMMIT TRANSACTION;", {});
    return true;
}

template <class T>
bool SQLite3Operate::UpdateT(const T& value) {
    const SyncProperty& p = SyncFactory::GetSyncProperty(value);
    if (p.InfosLength < 2) return true;  // nothing but the key: no column to set
    std::string sql = "UPDATE " + Name(p.ClassName) + " SET ";
    for (int i = 1; i < p.InfosLength; ++i) sql += Name(p.Infos[i]->Name) + " = ?, ";
    sql.resize(sql.size() - 2);
    sql += " WHERE " + Name(p.Infos[0]->Name) + " = ?";
    std::vector<Value> params = detail::RowValues(value, p, 1);
    params.push_back(p.Infos[0]->Get(value));
    return RunText(sql, params);
}

template <class T>
bool SQLite3Operate::UpdateTByKeyValue(int index, const T& value) {
    const SyncProperty& p = SyncFactory::GetSyncProperty(value);
    if (index < 0 || index >= p.InfosLength) throw std::out_of_range("UpdateTByKeyValue: column index out of range");
    std::string sql = "UPDATE " + Name(p.ClassName) + " SET " + Name(p.Infos[index]->Name) + " = ? WHERE " +
                      Name(p.Infos[0]->Name) + " = ?";
    return RunText(sql, {p.Infos[index]->Get(value), p.Infos[0]->Get(value)});
}

template <class T>
bool SQLite3Operate::UpdateOrInsert(const T& value) {
    if (ValueExists<T>(value, 0)) return UpdateT(value);
    return InsertT(value);
}

template <class T>
bool SQLite3Operate::ValueExists(const T& record, int propertyIndex) {
    const SyncProperty& p = SyncFactory::GetSyncProperty(record);
    if (propertyIndex < 0 || propertyIndex >= p.InfosLength) throw std::out_of_range("ValueExists: column index out of range");
    return ValueExists(p.ClassName, p.Infos[propertyIndex]->Name, p.Infos[propertyIndex]->Get(record));
}

template <class T>
bool SQLite3Operate::ValueExists(const Value& value, int propertyIndex) {
    const SyncProperty& p = detail::MappingOf<T>();
    if (propertyIndex < 0 || propertyIndex >= p.InfosLength) throw std::out_of_range("ValueExists: column index out of range");
    return ValueExists(p.ClassName, p.Infos[propertyIndex]->Name, value);
}

template <class T>
void SQLite3Operate::GetT(T& record, sqlite3_stmt* stmt, int count) {
    const SyncProperty& p = SyncFactory::GetSyncProperty(record);
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < count && i < p.InfosLength; ++i) ReadProperty(record, *p.Infos[i], i, stmt, i < columns);
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectFirst(const std::string& table, const std::string& sql,
                                               const std::vector<Value>& params) {
    Loan stmt = PrepareBound(sql, params);
    if (!stmt) return nullptr;
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        auto record = std::make_shared<T>();
        GetT(*record, stmt.get(), SyncFactory::GetSyncProperty(*record).InfosLength);
        return record;
    }
    if (rc != SQLITE_DONE) LogReadError(table, sql, rc);
    return nullptr;
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectTbyId(const Value& id, const std::string& extraName) {
    const SyncProperty& p = detail::MappingOf<T>();
    std::string table = p.ClassName + extraName;
    std::string sql = "SELECT * FROM " + Name(table) + " Where " + Name(p.Infos[0]->Name) + " = ?";
    return SelectFirst<T>(table, sql, {id});
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectTByIndex(int index) {
    const SyncProperty& p = detail::MappingOf<T>();
    std::string sql = "SELECT * FROM " + Name(p.ClassName) + " WHERE rowid = ?";
    return SelectFirst<T>(p.ClassName, sql, {Value(int64_t(index) + 1)});
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectTByKeyValue(int propertyIndex, const Value& expected) {
    const SyncProperty& p = detail::MappingOf<T>();
    if (propertyIndex < 0 || propertyIndex >= p.InfosLength) throw std::out_of_range("SelectTByKeyValue: column index out of range");
    std::string sql = "SELECT * FROM " + Name(p.ClassName) + " WHERE " + Name(p.Infos[propertyIndex]->Name) + " = ?";
    return SelectFirst<T>(p.ClassName, sql, {expected});
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectTByKeyValue(const std::string& propertyName, const Value& expected) {
    const SyncProperty& p = detail::MappingOf<T>();
    std::string sql = "SELECT * FROM " + Name(p.ClassName) + " WHERE " + Name(propertyName) + " = ?";
    return SelectFirst<T>(p.ClassName, sql, {expected});
}

template <class T>
std::shared_ptr<T> SQLite3Operate::SelectTbySqlCommand(SqlText sql, const std::vector<Value>& params) {
    return SelectFirst<T>(detail::MappingOf<T>().ClassName, std::string(sql.View()), params);
}

template <class T, class Add>
bool SQLite3Operate::SelectAll(const std::string& table, const std::string& sql, const std::vector<Value>& params, Add add) {
    Loan stmt = PrepareBound(sql, params);
    if (!stmt) return false;
    const int columns = sqlite3_column_count(stmt.get());
    const int mapped = detail::MappingOf<T>().InfosLength;
    if (columns > mapped) NoteExtraColumns(table, columns, mapped);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto record = std::make_shared<T>();
        GetT(*record, stmt.get(), columns);
        add(std::move(record));
    }
    if (rc != SQLITE_DONE) LogReadError(table, sql, rc);
    return true;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> SQLite3Operate::SelectArrayT(SqlText condition,
                                                                          const std::vector<Value>& params,
                                                                          const std::string& extraName) {
    std::string table = detail::MappingOf<T>().ClassName + extraName;
    std::string sql = "SELECT * FROM " + Name(table);
    if (!condition.Empty()) sql += " WHERE " + std::string(condition.View());
    std::vector<std::shared_ptr<T>> rows;
    if (!SelectAll<T>(table, sql, params, [&](std::shared_ptr<T> r) { rows.push_back(std::move(r)); })) return std::nullopt;
    return rows;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> SQLite3Operate::SelectArrayT(const std::vector<std::string>& propertyNames,
                                                                          const std::vector<std::string>& operators,
                                                                          const std::vector<Value>& expectedValues,
                                                                          const std::vector<std::string>& connectors,
                                                                          const std::string& extraName) {
    std::string table = detail::MappingOf<T>().ClassName + extraName;
    std::string sql = "SELECT * FROM " + Name(table) + " WHERE " +
                      BuildCondition(propertyNames, operators, expectedValues.size(), connectors);
    std::vector<std::shared_ptr<T>> rows;
    if (!SelectAll<T>(table, sql, expectedValues, [&](std::shared_ptr<T> r) { rows.push_back(std::move(r)); })) {
        return std::nullopt;
    }
    return rows;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> SQLite3Operate::SelectArrayT(const std::vector<int>& indexes,
                                                                          const std::vector<std::string>& operators,
                                                                          const std::vector<Value>& expectedValues) {
    const SyncProperty& p = detail::MappingOf<T>();
    std::vector<std::string> names;
    for (int i : indexes) {
        if (i < 0 || i >= p.InfosLength) throw std::out_of_range("SelectArrayT: column index out of range");
        names.push_back(p.Infos[i]->Name);
    }
    return SelectArrayT<T>(names, operators, expectedValues, {}, "");
}

template <class T>
std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SQLite3Operate::SelectDictT(SqlText condition,
                                                                                   const std::vector<Value>& params) {
    return SelectDictTWithExtraName<T>(condition, "", params);
}

template <class T>
std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SQLite3Operate::SelectDictT(
    const std::vector<std::string>& propertyNames, const std::vector<std::string>& operators,
    const std::vector<Value>& expectedValues, const std::vector<std::string>& connectors) {
    const std::string& table = detail::MappingOf<T>().ClassName;
    std::string sql = "SELECT * FROM " + Name(table) + " WHERE " +
                      BuildCondition(propertyNames, operators, expectedValues.size(), connectors);
    return SelectIntDict<T>(table, sql, expectedValues);
}

template <class T>
std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SQLite3Operate::SelectDictTWithExtraName(
    SqlText condition, const std::string& extraName, const std::vector<Value>& params) {
    std::string table = detail::MappingOf<T>().ClassName + extraName;
    std::string sql = "SELECT * FROM " + Name(table);
    if (!condition.Empty()) sql += " WHERE " + std::string(condition.View());
    return SelectIntDict<T>(table, sql, params);
}

template <class T>
std::optional<OrderedMap<int32_t, std::shared_ptr<T>>> SQLite3Operate::SelectIntDict(const std::string& table,
                                                                                     const std::string& sql,
                                                                                     const std::vector<Value>& params) {
    const SyncProperty& p = detail::MappingOf<T>();
    OrderedMap<int32_t, std::shared_ptr<T>> rows;
    auto add = [&](std::shared_ptr<T> r) {
        int32_t key = std::get<int32_t>(ConvertTypeUtility::ChangeSyncType(p.Infos[0]->Get(*r), ColumnKind::Int));
        rows.TryAdd(key, std::move(r));
    };
    if (!SelectAll<T>(table, sql, params, add)) return std::nullopt;
    return rows;
}

template <class T>
std::optional<OrderedMap<std::string, std::shared_ptr<T>>> SQLite3Operate::SelectDictT_S(SqlText condition,
                                                                                          const std::vector<Value>& params) {
    const SyncProperty& p = detail::MappingOf<T>();
    std::string sql = "SELECT * FROM " + Name(p.ClassName);
    if (!condition.Empty()) sql += " WHERE " + std::string(condition.View());
    OrderedMap<std::string, std::shared_ptr<T>> rows;
    auto add = [&](std::shared_ptr<T> r) {
        std::string key = ValueText(p.Infos[0]->Get(*r));
        rows.TryAdd(key, std::move(r));
    };
    if (!SelectAll<T>(p.ClassName, sql, params, add)) return std::nullopt;
    return rows;
}

template <class T>
bool SQLite3Operate::DeleteT(const T* value) {
    if (!value) return false;
    const SyncProperty& p = SyncFactory::GetSyncProperty(*value);
    return Delete(p.ClassName, p.Infos[0]->Name, p.Infos[0]->Get(*value));
}

template <class T>
bool SQLite3Operate::DeleteAllT() {
    return DeleteAll(detail::MappingOf<T>().ClassName);
}

// Groups the writes made on a connection while it lives into one transaction: one commit instead of
// one per write, and none of them kept without the others. Batches nest (inside a transaction, a
// savepoint each); only the outermost commits. A write that fails inside still reports its failure;
// the others commit. Does nothing on a missing or closed connection.
class SQLite3Batch {
public:
    explicit SQLite3Batch(SQLite3Operate* connection);
    ~SQLite3Batch();
    SQLite3Batch(const SQLite3Batch&) = delete;
    SQLite3Batch& operator=(const SQLite3Batch&) = delete;

private:
    SQLite3Operate* connection_ = nullptr;
    bool outermost_ = false;
};

}  // namespace lexora
