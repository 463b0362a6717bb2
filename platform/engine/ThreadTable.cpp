/*
 * Keeps a list of tables per thread and frees each through its stored deleter.
 */
#include "platform/engine/ThreadTable.h"

namespace zarvo::engine::detail {

ThreadTables& ThreadTables::Mine() {
    thread_local ThreadTables tables;
    return tables;
}

ThreadTables::~ThreadTables() {
    for (const Owned& owned : tables_) owned.free(owned.table);
}

}  // namespace zarvo::engine::detail
