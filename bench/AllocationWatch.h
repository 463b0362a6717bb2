// Counts the memory blocks of one exact size the process holds, through the global operator new
// and delete, which this binary replaces: how many 1280x720 capture pictures are alive at once
// during an export, which nothing else in the app can tell.
#pragma once

#include <cstddef>

namespace zarvo::bench {

// Starts counting blocks of exactly `bytes` allocated from now on (0 stops). Blocks already
// alive are not counted.
void WatchBlocks(std::size_t bytes);
// Watched blocks alive now, and the most alive at once since WatchBlocks.
long LiveBlocks();
long PeakLiveBlocks();

// Blocks of any size that operator new made on the calling thread so far (C libraries' own
// malloc calls are not seen).
long AllocationsOnThisThread();

}  // namespace zarvo::bench
