// The desktop program's large memory blocks (pictures decoded on every core, synthesised sound)
// are made once and let go soon after. By default the C library raises its threshold for giving
// such blocks their own pages to the size of the last one freed, and later ones of that size
// stay in its pools (one per thread) once freed, so the window kept tens of megabytes it no
// longer used. Called when the window opens: every block from 128 KiB up is then its own and
// goes back to the system when freed.
#pragma once

namespace sdl {

void return_large_blocks_to_the_system();
// Gives back the free pages the pools hold now (after a burst of large short-lived buffers).
void release_free_memory();

} // namespace sdl
