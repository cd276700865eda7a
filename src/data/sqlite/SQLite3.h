// The thin binding to the SQLite library: its enumerations under our names and RAII for statements.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace lexora {

enum class SQLite3OpenFlags : int {
    ReadOnly = 1,
    ReadWrite = 2,
    Create = 4,
    NoMutex = 0x8000,
    FullMutex = 0x10000,
    SharedCache = 0x20000,
    PrivateCache = 0x40000,
};
inline SQLite3OpenFlags operator|(SQLite3OpenFlags a, SQLite3OpenFlags b) {
    return static_cast<SQLite3OpenFlags>(static_cast<int>(a) | static_cast<int>(b));
}

enum class SQLite3Result : int {
    OK = 0, Error = 1, Internal = 2, Perm = 3, Abort = 4, Busy = 5, Locked = 6, NoMem = 7, ReadOnly = 8,
    Interrupt = 9, IOError = 10, Corrupt = 11, NotFound = 12, Full = 13, CannotOpen = 14, LockErr = 15,
    Empty = 16, SchemaChngd = 17, TooBig = 18, Constraint = 19, Mismatch = 20, Misuse = 21,
    NotImplementedLFS = 22, AccessDenied = 23, Format = 24, Range = 25, NonDBFile = 26, Notice = 27,
    Warning = 28, Row = 100, Done = 101,
};

enum class SQLite3DataType : int { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

// The name of a result code (its primary code), as error logs print it.
std::string SQLite3ResultName(int code);
// "Integer", "Real", "Text", "Blob", "Null": the type names of the ALTER statements.
const char* SQLite3DataTypeName(SQLite3DataType type);

// A prepared statement, finalized when the object goes.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace lexora
