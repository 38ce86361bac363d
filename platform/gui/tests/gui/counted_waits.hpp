// The runner's waits for events, counted by the linker's wrap of SDL_WaitEventTimeout in the
// window test program: a test tells by them whether frames followed one another without waiting
// for input, with no clock involved.
#pragma once

namespace kx::test {

// The waits for events begun in this process so far.
int event_waits();

}  // namespace kx::test
