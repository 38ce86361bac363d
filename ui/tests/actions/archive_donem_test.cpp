/*
 * Tests archiving the donem mode's typed figures through archive_current_donem and
 * build_archived_donem. The checks cover the stored record, the notice, the data file, and how
 * records of the same month replace each other. The fixture selects mode donem, and type writes
 * that mode's inputs. The helper at builds a local time from a UTC instant, with a default offset
 * of three hours.
 */
#include "kx/ui/actions/archive_donem.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "kx/data/persisted_state.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using namespace std::chrono;

platform::LocalTime at(sys_time<milliseconds> utc, hours offset = hours(3)) {
    // Cast to the clock's own duration so that millisecond instants such as utc + 400ms fit in the
    // LocalTime.
    return {time_point_cast<system_clock::duration>(utc), offset};
}

// 15 March 2026 at 10:00 UTC, which is 13:00 at the default UTC+3.
const sys_seconds MARCH_2026 = sys_days(2026y / March / 15) + 10h;

InputState donem_input(std::string satis, std::string alis, std::string oran,
                       std::string devreden) {
    InputState input;
    input.birinci = std::move(satis);
    input.ikinci = std::move(alis);
    input.oran = std::move(oran);
    input.ek1 = std::move(devreden);
    return input;
}

class ArchiveDonem : public testing::ShellTest {
protected:
    ArchiveDonem() { app.current_mode = "donem"; }
    void type(InputState input) { app.persisted.inputs["donem"] = std::move(input); }
};

TEST_F(ArchiveDonem, TypedFiguresBecomeAPlainRecordAtTheHead) {
    app.persisted.donemler.push_back(
        {"2026-02", 2026, 2, "0", "0", "0", "0", "0", "0", true, "20", "c7", 1771000000});
    app.persisted.active_cari = "c7";
    type(donem_input("100.000", "40.000", "20", "1.500"));
    archive_current_donem(app, at(MARCH_2026));

    EXPECT_EQ(app.notice.text, "2026-03 dönemi arşive kaydedildi");
    ASSERT_EQ(app.persisted.donemler.size(), 2U);
    const DonemKayit expected{"2026-03", 2026, 3,      "100000", "40000", "1500",   "20000",
                              "8000",    "10500", true, "20",     "c7",    1773568800};
    EXPECT_EQ(app.persisted.donemler.front(), expected);
    // The new record goes to the front, and the earlier month stays behind it.
    EXPECT_EQ(app.persisted.donemler.back().id, "2026-02");
    // Archiving also writes the data file, which reads back to the same list.
    EXPECT_EQ(parse_state_file(testing::read_file(app.data_path))->donemler,
              app.persisted.donemler);
}

TEST_F(ArchiveDonem, CarriedForwardAndUnreadableFigures) {
    const auto carried = build_archived_donem(donem_input("10.000", "40.000", "20", ""), "",
                                              at(MARCH_2026));
    ASSERT_TRUE(carried);
    // At 20%, 10.000 gives 2000 and 40.000 gives 8000, so net is -6000 and nothing is payable.
    EXPECT_EQ(carried->net, "-6000");
    EXPECT_FALSE(carried->odenecek);
    EXPECT_EQ(carried->devreden_giris, "");
    EXPECT_EQ(carried->cari, "");

    // A figure that does not read is kept as typed and counts as nothing.
    const auto kept = build_archived_donem(donem_input("100+50%", "", "20", "yok"), "",
                                           at(MARCH_2026));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->satis, "100.5");
    EXPECT_EQ(kept->devreden_giris, "yok");

    for (const InputState& input :
         {donem_input("", "", "20", "5"), donem_input("1.000", "500", "", "")}) {
        type(input);
        archive_current_donem(app, at(MARCH_2026));
        // Neither empty sales and purchases nor an empty rate can be calculated, and both leave
        // the list and the file untouched.
        EXPECT_EQ(app.notice.text, "Dönem hesaplanamadı — alanları kontrol edin");
    }
    EXPECT_TRUE(app.persisted.donemler.empty());
    EXPECT_FALSE(data_file_written());
}

// 2026-02-28 22:30 UTC is already March 1st at UTC+3.
TEST_F(ArchiveDonem, LocalMonthDecidesTheIdAndUtcTheCloseTime) {
    const sys_seconds utc = sys_days(2026y / February / 28) + 22h + 30min;
    const auto record =
        build_archived_donem(donem_input("1", "", "20", ""), "", at(utc + 400ms));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, "2026-03");
    EXPECT_EQ(record->year, 2026);
    EXPECT_EQ(record->month, 3);
    EXPECT_EQ(record->closed_at, utc.time_since_epoch().count());
    // At UTC+0 the same instant is still in February.
    EXPECT_EQ(build_archived_donem(donem_input("1", "", "20", ""), "", at(utc, hours(0)))->id,
              "2026-02");
}

TEST_F(ArchiveDonem, SameMonthReplacesOnlyTheSameClientsRecord) {
    type(donem_input("1.000", "", "20", ""));
    app.persisted.active_cari = "c1";
    archive_current_donem(app, at(MARCH_2026));
    app.persisted.active_cari = "c2";
    archive_current_donem(app, at(MARCH_2026));
    app.persisted.active_cari = "";
    archive_current_donem(app, at(MARCH_2026));
    type(donem_input("2.000", "", "20", ""));
    app.persisted.active_cari = "c1";
    archive_current_donem(app, at(MARCH_2026));

    // c1's second archive replaced its first, while c2 and the empty client keep one record each.
    ASSERT_EQ(app.persisted.donemler.size(), 3U);
    EXPECT_EQ(app.persisted.donemler[0].cari, "c1");
    // The replacing record goes to the head with the new figures, not into the old record's place.
    EXPECT_EQ(app.persisted.donemler[0].satis, "2000");
    EXPECT_EQ(app.persisted.donemler[1].cari, "");
    EXPECT_EQ(app.persisted.donemler[2].cari, "c2");
    EXPECT_EQ(app.persisted.donemler[2].satis, "1000");
}

}  // namespace
}  // namespace kx
