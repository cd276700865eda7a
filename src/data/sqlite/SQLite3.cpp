/*
 * Turns SQLite result codes and column types into the fixed words that logs and ALTER statements
 * use. Both functions are stateless switches over the enumerations of the header, so an enumerator
 * added there needs its own case here to get a name.
 */
#include "data/sqlite/SQLite3.h"

namespace lexora {

std::string SQLite3ResultName(int code) {
    // The low byte of an extended result code is its primary code, and the detail sits in the
    // higher bits. 2067, a failed UNIQUE constraint, masks to 19 and is named "Constraint".
    switch (static_cast<SQLite3Result>(code & 0xff)) {
        case SQLite3Result::OK: return "OK";
        case SQLite3Result::Error: return "Error";
        case SQLite3Result::Internal: return "Internal";
        case SQLite3Result::Perm: return "Perm";
        case SQLite3Result::Abort: return "Abort";
        case SQLite3Result::Busy: return "Busy";
        case SQLite3Result::Locked: return "Locked";
        case SQLite3Result::NoMem: return "NoMem";
        case SQLite3Result::ReadOnly: return "ReadOnly";
        case SQLite3Result::Interrupt: return "Interrupt";
        case SQLite3Result::IOError: return "IOError";
        case SQLite3Result::Corrupt: return "Corrupt";
        case SQLite3Result::NotFound: return "NotFound";
        case SQLite3Result::Full: return "Full";
        case SQLite3Result::CannotOpen: return "CannotOpen";
        case SQLite3Result::LockErr: return "LockErr";
        case SQLite3Result::Empty: return "Empty";
        case SQLite3Result::SchemaChngd: return "SchemaChngd";
        case SQLite3Result::TooBig: return "TooBig";
        case SQLite3Result::Constraint: return "Constraint";
        case SQLite3Result::Mismatch: return "Mismatch";
        case SQLite3Result::Misuse: return "Misuse";
        case SQLite3Result::NotImplementedLFS: return "NotImplementedLFS";
        case SQLite3Result::AccessDenied: return "AccessDenied";
        case SQLite3Result::Format: return "Format";
        case SQLite3Result::Range: return "Range";
        case SQLite3Result::NonDBFile: return "NonDBFile";
        case SQLite3Result::Notice: return "Notice";
        case SQLite3Result::Warning: return "Warning";
        case SQLite3Result::Row: return "Row";
        case SQLite3Result::Done: return "Done";
    }
    // A code without a name is printed whole, not masked: 456 has the low byte 200, matches no
    // case and comes back as "456".
    return std::to_string(code);
}

const char* SQLite3DataTypeName(SQLite3DataType type) {
    switch (type) {
        case SQLite3DataType::Integer: return "Integer";
        case SQLite3DataType::Real: return "Real";
        case SQLite3DataType::Text: return "Text";
        case SQLite3DataType::Blob: return "Blob";
        case SQLite3DataType::Null: return "Null";
    }
    // Reached only by a value cast from an integer outside 1 to 5.
    return "Null";
}

}  // namespace lexora
