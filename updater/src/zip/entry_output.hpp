// The content of an entry as its decoder produces it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

#include "zip/zip_errors.hpp"

namespace kx::zip {

// The buffer grows with the data that arrives, never past the declared size, and nothing in it
// is filled before the decoder writes it. It starts at four times the compressed size, about
// what an executable compresses to, so that a release's program usually takes one allocation
// and no copy; a forged declared size costs no more than that until data backs it.
class EntryOutput {
public:
    EntryOutput(std::uint64_t declared, std::size_t compressed)
        : declared_(declared), first_room_(std::uint64_t{compressed} * 4) {}

    std::size_t size() const { return out_.size(); }
    std::uint64_t left() const { return declared_ - out_.size(); }

    // Keeps bytes a decoder hands over; false, keeping none of them, when they would pass the
    // declared size. Throws std::bad_alloc when the memory for them is not there.
    bool append(const void* data, std::size_t count);

    // Makes room for `count` more bytes at once, for a decoder that knows what comes next and
    // writes it straight into the buffer; `count` must not pass the declared size.
    void reserve_more(std::uint64_t count);

    // Runs `write(target, room)` on the room after the bytes so far, grown when there is none;
    // the room ends at the declared size. `write` returns its bytes' count in `.count` of its
    // std::expected result, and only those are kept.
    template <typename Write>
    auto write_into_room(Write& write) -> decltype(write(nullptr, std::size_t{}));

    // The whole content, or a failure when it holds fewer bytes than declared.
    std::expected<std::string, std::string> complete() &&;

private:
    void grow_to_hold(std::uint64_t total);

    std::uint64_t declared_;
    std::uint64_t first_room_;
    std::string out_;
};

template <typename Write>
auto EntryOutput::write_into_room(Write& write) -> decltype(write(nullptr, std::size_t{})) {
    if (out_.size() == out_.capacity()) grow_to_hold(out_.size() + 1);
    const std::size_t made = out_.size();
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>(out_.capacity() - made, declared_ - made));
    decltype(write(nullptr, std::size_t{})) written;
    out_.resize_and_overwrite(made + room, [&](char* data, std::size_t) {
        written = write(data + made, room);
        return made + (written ? std::min(written->count, room) : 0);
    });
    return written;
}

// One step of a decoder that writes into the room it is given.
struct StepResult {
    std::size_t count = 0;    // bytes written into the room
    bool finished = false;    // the compressed stream ended
    bool progressed = false;  // input was consumed although nothing was written
};

// Runs `step(target, room)` until it reports the end of its stream. Once the declared size is
// reached it gets a spare byte: a byte written there means the data goes on past the declared
// size, and the read fails without keeping it.
template <typename Step>
std::expected<void, std::string> run_steps(EntryOutput& out, Step step) {
    while (true) {
        std::expected<StepResult, std::string> written;
        if (out.left() == 0) {
            char spare = 0;
            written = step(&spare, 1);
            if (written && written->count > 0) return size_mismatch();
        } else {
            written = out.write_into_room(step);
        }
        if (!written) return std::unexpected(written.error());
        if (written->finished) return {};
        if (written->count == 0 && !written->progressed) {
            return std::unexpected(std::string("ZIP girdisinin verisi eksik"));
        }
    }
}

}  // namespace kx::zip
