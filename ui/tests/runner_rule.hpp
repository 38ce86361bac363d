// The runner's rule between frames, for tests of what a frame asks of it: the next frame comes
// at once when the frame before asked for one, and otherwise only with input (or a second
// later), which a user who just acted may not give.
#pragma once

namespace kx::test {

// Runs frames as the runner would without input, the first one included, until shown() holds.
// run_frame() runs one frame and gives whether it asked for the next at once. True when shown()
// holds before a frame leaves the runner waiting, within `frames` frames.
template <class RunFrame, class Shown>
bool shown_without_input(RunFrame&& run_frame, Shown&& shown, int frames = 10) {
    for (int i = 0; i < frames; ++i) {
        const bool asked_for_next = run_frame();
        if (shown()) return true;
        if (!asked_for_next) return false;
    }
    return false;
}

}  // namespace kx::test
