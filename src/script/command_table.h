#pragma once

#include <span>
#include <string_view>

#include "script/command.h"

namespace qm {

// What the dispatch does after a row's handler ran.
enum class DispatchFlow {
    End,       // the command is done
    Continue,  // later rows are tested too (speechvolume also reaches speech)
    Stop,      // quit: nothing after it in the table is tested, even when its guard refused
};

// One row of the dispatch table: a name matched as a prefix of the lower-cased command text,
// an optional extra recognition rule, and the handler of its family.
struct CommandRow {
    std::string_view name;
    CommandHandler handler;
    bool (*accepts)(const Engine&, std::string_view lower);  // nullptr: always
    DispatchFlow flow;
};

// The rows in test order.
std::span<const CommandRow> commandTable();

// The rows whose name begins with `first`, in test order: the only rows a text beginning with
// that character can reach, so the dispatch looks at a handful of names instead of all of them.
std::span<const CommandRow* const> rowsStartingWith(char first);

// Calls `run(row)` for every row a lower-cased command text reaches, in order. A row's extra
// rule is checked just before it would run, after the handlers before it.
template <class Run>
void forEachDispatchedRow(const Engine& engine, std::string_view lower, Run&& run) {
    if (lower.empty()) return;
    for (const CommandRow* candidate : rowsStartingWith(lower.front())) {
        const CommandRow& row = *candidate;
        // The first letter matches already; the second rules out most rows cheaply.
        if (lower.size() < row.name.size() || (row.name.size() > 1 && lower[1] != row.name[1]) ||
            !lower.starts_with(row.name))
            continue;
        if (row.flow == DispatchFlow::Stop) {
            run(row);
            return;
        }
        if (row.accepts && !row.accepts(engine, lower)) continue;
        run(row);
        if (row.flow == DispatchFlow::End) return;
    }
}

}  // namespace qm
