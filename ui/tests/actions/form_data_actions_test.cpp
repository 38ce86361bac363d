/*
 * Checks that every mode in MODE_TABLE offers both backup labels, with the CSV import only for
 * "batch" and archiving only for "donem"; the mismatched case "Batch" gets only the two backup
 * labels.
 */
#include "kx/ui/actions/form_data_actions.hpp"

#include <gtest/gtest.h>

#include "kx/ui/shell/mode_table.hpp"

namespace kx {
namespace {

using Labels = std::vector<std::string_view>;

TEST(FormDataActions, ImportOnlyInBatchAndArchivingOnlyInDonem) {
    for (const ModeSpec& mode : MODE_TABLE) {
        Labels expected = {"Yedek al", "Yedek yükle"};
        if (mode.id == "batch") expected.push_back("e-Fatura CSV");
        if (mode.id == "donem") expected.push_back("Dönemi arşive kaydet");
        EXPECT_EQ(form_data_action_labels(mode.id), expected) << mode.id;
    }
    EXPECT_EQ(form_data_action_labels("Batch"), (Labels{"Yedek al", "Yedek yükle"}));
}

}  // namespace
}  // namespace kx
