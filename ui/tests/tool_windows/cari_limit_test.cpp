#include <gtest/gtest.h>

#include "kx/data/limits.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/ui/tool_windows/cariler_window.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

class CariLimit : public testing::ShellTest {};

// The card the next start would drop is refused when it is entered, and the name stays typed.
TEST_F(CariLimit, NoMoreCardsThanTheReaderKeeps) {
    for (std::size_t i = 0; i + 1 < CARI_CAP; ++i) {
        app.persisted.cariler.push_back({"c" + std::to_string(i), "Cari " + std::to_string(i)});
    }
    app.new_cari_name = "Son";
    add_cari(app);
    ASSERT_EQ(app.persisted.cariler.size(), CARI_CAP);
    EXPECT_EQ(parse_state_file(testing::read_file(app.data_path))->cariler.back().name, "Son");

    app.new_cari_name = "Fazla";
    add_cari(app);
    EXPECT_EQ(app.persisted.cariler.size(), CARI_CAP);
    EXPECT_EQ(app.notice.text, "En fazla 500 cari kart tutulabilir");
    EXPECT_EQ(app.new_cari_name, "Fazla");
    EXPECT_EQ(app.persisted.active_cari, app.persisted.cariler.back().id);
}

}  // namespace
}  // namespace kx
