/*
 * Turns a composite format string and its arguments into text. FormatList scans the format once,
 * copying literal characters and parsing each placeholder in place; the argument it names then
 * renders itself through ToString, which picks the formatter by the argument's kind. Any malformed
 * placeholder ends the call with an exception, so no partial text comes back.
 */
#include "engine/StringFormat.h"

#include "engine/DateTimeFormat.h"

namespace engine {

namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    switch (kind_) {
        case Kind::Null: return std::string();
        // The value was widened to 64 bits when stored, so bits_ passes on the width of its
        // original type.
        case Kind::Signed: return Number::FormatInteger(signed_, format, bits_);
        case Kind::Unsigned: return Number::FormatUnsigned(unsigned_, format);
        case Kind::Real: return Number::FormatReal(real_, format, false);
        case Kind::Single: return Number::FormatReal(real_, format, true);
        case Kind::Bool: return signed_ ? "True" : "False";
        // Characters and texts ignore the format string, as booleans do.
        case Kind::Char:
        case Kind::Text: return text_;
        case Kind::Date: return DateTimeFormat::Format(date_, format);
    }
    return std::string();
}

std::string StringFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: {index[,alignment][:format]}
        ++i;
        if (i >= n || format[i] < '0' || format[i] > '9') BadFormat();
        size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checking after every digit stops the number long before it could overflow: 999999
            // passes, 1000000 throws.
            if (index >= 1000000) BadFormat();
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        int alignment = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') BadFormat();
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment >= 1000000) BadFormat();
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string spec;
        if (i < n && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= n) BadFormat();
                if (format[i] == '}') {
                    // Inside a format, a doubled brace is a literal one and is taken before the
                    // closing one: "{0:a}}b}" has the format "a}b". So in "{0:D2}}}" the format is
                    // "D2}", not "D2" followed by a literal brace.
                    if (i + 1 < n && format[i + 1] == '}') {
                        spec += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (format[i] == '{') BadFormat();
                spec += format[i++];
            }
        }
        if (i >= n || format[i] != '}') BadFormat();
        ++i;
        // Tested only after the closing brace, so a malformed placeholder reports its form first,
        // even when its index is out of range too.
        if (index >= args.size()) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        std::string text = args[index].ToString(spec);
        // The alignment is a minimum width in bytes and longer text is not cut. "42" under {0,5}
        // gets three spaces before it, under {0,-5} three after.
        size_t width = static_cast<size_t>(alignment);
        if (text.size() < width && !leftAlign) out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && leftAlign) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace engine
