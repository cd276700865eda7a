/*
 * Reads the "&"-joined number lists of the generator's rule rows, sorts the rows by mode and
 * checks whether a set of rows is usable. TryReadList does the parsing for both the lenient
 * ReadList, which logs and keeps zeros, and the validator, which turns a failure into a reason.
 */
#include "minigames/block/generator/BlockGenerateLogic.h"

#include "engine/Debug.h"
#include "engine/Number.h"
#include "engine/Split.h"

namespace lexora::block {

bool BlockGenerateLogic::TryReadList(std::string_view text, std::vector<int32_t>& out, size_t& badPart) {
    const auto parts = engine::Split(text, '&');
    out.assign(parts.size(), 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!engine::Number::TryParseInt32(parts[i], out[i])) {
            // Put back to 0 so a failed parse leaves no partial value; the parts after it are
            // still 0 from the assign.
            out[i] = 0;
            badPart = i;
            return false;
        }
    }
    return true;
}

std::vector<int32_t> BlockGenerateLogic::ReadList(std::string_view text) {
    std::vector<int32_t> out;
    size_t bad = 0;
    if (!TryReadList(text, out, bad)) {
        // The index is set only on failure, and the text is split again to quote the part that
        // failed.
        engine::Debug::Log("===Input string was not in a correct format: \"" + engine::Debug::Escape(engine::Split(text, '&')[bad]) + "\"");
    }
    return out;
}

BlockGenerateRules BlockGenerateRules::FromRows(const std::vector<BlockGenerateLogic>& rows) {
    BlockGenerateRules rules;
    for (const BlockGenerateLogic& row : rows) {
        if (row.mode == kNormalMode) rules.normal.push_back(row);
        if (row.mode == kComboMode) rules.combo.push_back(row);
    }
    return rules;
}

std::vector<std::string> ValidateBlockGenerateLogic(const std::vector<BlockGenerateLogic>& rows, const std::string& where) {
    std::vector<std::string> errors;
    bool hasMode[2] = {false, false};
    for (const BlockGenerateLogic& row : rows) {
        // The mode is compared before it is used as an index, since hasMode has room for 0 and 1
        // only.
        if (row.mode == BlockGenerateRules::kNormalMode || row.mode == BlockGenerateRules::kComboMode) hasMode[row.mode] = true;
        const std::string head = where + ": BlockGenerateLogic " + std::to_string(row.ID) + ": ";
        std::vector<int32_t> values;
        size_t bad = 0;
        for (auto [name, text] : {std::pair<const char*, const std::string*>{"cullHeapUp", &row.cullHeapUp}, {"cullFillUp", &row.cullFillUp}}) {
            if (!BlockGenerateLogic::TryReadList(*text, values, bad)) {
                // Parts are counted from one here: "3&x&7" reports part 2.
                errors.push_back(head + name + " \"" + engine::Debug::Escape(*text) + "\" holds a part that is not an integer (part " + std::to_string(bad + 1) + ")");
            }
        }
        // More than five weights pass; fewer, or an unreadable one, do not.
        if (!BlockGenerateLogic::TryReadList(row.fillUpWeight, values, bad) || values.size() < 5) {
            errors.push_back(head + "fillUpWeight \"" + engine::Debug::Escape(row.fillUpWeight) + "\" does not read as five integers joined by \"&\"");
        }
    }
    // Checked after all rows, so an empty table gives two reasons, one for each mode.
    for (int mode : {BlockGenerateRules::kNormalMode, BlockGenerateRules::kComboMode}) {
        if (!hasMode[mode]) errors.push_back(where + ": BlockGenerateLogic has no row of mode " + std::to_string(mode));
    }
    return errors;
}

}  // namespace lexora::block
