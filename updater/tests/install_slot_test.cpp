// The one-install rule: the download slot is claimed before an install starts, and only one
// claim holds it at a time.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kx/updater/update_slots.hpp"

namespace kx {
namespace {

// Builds an outcome that carries only a failure reason, so the test can later recognise, by that
// text, the outcome a finished claim left in the slot.
InstallOutcome failed_because(std::string reason) {
    InstallOutcome outcome;
    outcome.failure = std::move(reason);
    return outcome;
}

// Each case replays its steps on a fresh slot, then checks whether an outcome waits to be read and
// whether a new claim can be taken. Dropping a claim without finishing it frees the slot and
// leaves no outcome.
TEST(InstallSlot, OneClaimAtATime) {
    enum class Step { Take, TakeAgain, Finish, Drop };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool free_after;  // a new claim can be taken
        bool outcome_waiting;
    } cases[] = {
        {"running", {Step::Take}, false, false},
        {"second claim refused", {Step::Take, Step::TakeAgain}, false, false},
        {"finished", {Step::Take, Step::Finish}, true, true},
        {"thread never started", {Step::Take, Step::Drop}, true, false},
        {"refused claim changes nothing",
         {Step::Take, Step::Finish, Step::Take, Step::TakeAgain},
         false,
         false},
    };
    // In the last case, the refused fourth step leaves the third step's claim in place. That claim
    // already emptied the outcome the first claim left, so the slot stays held and nothing waits.
    for (const auto& c : cases) {
        const DownloadSlot slot = make_download_slot();
        std::optional<InstallClaim> claim;
        for (const Step step : c.steps) {
            switch (step) {
                case Step::Take: {
                    std::optional<InstallClaim> taken = InstallClaim::take(slot);
                    ASSERT_TRUE(taken) << c.name;
                    claim.emplace(std::move(*taken));
                    break;
                }
                case Step::TakeAgain:
                    EXPECT_FALSE(InstallClaim::take(slot)) << c.name;
                    break;
                case Step::Finish:
                    // The claim hands its outcome to the slot before it is destroyed; from then on
                    // the slot holds "bağlantı kesildi" for the interface to read.
                    claim->finish(failed_because("bağlantı kesildi"));
                    claim.reset();
                    break;
                case Step::Drop:
                    claim.reset();
                    break;
            }
        }
        EXPECT_EQ(slot->read().has_value(), c.outcome_waiting) << c.name;
        if (c.outcome_waiting) {
            EXPECT_EQ(slot->read()->failure, "bağlantı kesildi") << c.name;
        }
        // When the slot is still held this take must fail; when it succeeds, the new claim lives
        // until the end of the loop's body.
        std::optional<InstallClaim> next = InstallClaim::take(slot);
        EXPECT_EQ(next.has_value(), c.free_after) << c.name;
        // A new claim empties what an earlier install left for the interface.
        if (next) {
            EXPECT_FALSE(slot->read()) << c.name;
        }
    }
}

}  // namespace
}  // namespace kx
