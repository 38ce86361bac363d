/*
 * Builds an archive record for the current period from the four typed figures of the current
 * input, with totals from compute_donem_kdv, the local year and month, the active cari and the
 * closing time. It then stores the record at the front of the archive. A failed computation only
 * sets a notice. A stored record sets a notice and saves the state. The one-argument overload uses
 * the current local time.
 */
#include "kx/ui/actions/archive_donem.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "kx/core/number_text.hpp"
#include "kx/data/vat_periods.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/input_map.hpp"

namespace kx {

namespace {

// A typed figure in the plain form the archive stores; text that does not read is kept as typed.
std::string normalised_figure(const std::string& typed) {
    // A figure that does not parse is kept exactly as typed, so the archive never loses what the
    // user entered.
    const auto value = try_parse_tr_number(typed);
    return value ? format_plain_number(*value) : typed;
}

// The id is the zero-padded four-digit year and two-digit month joined by a dash, for example year
// 42 and month 5 give "0042-05"; it is one per month.
std::string period_id(int year, unsigned month) {
    char id[16];
    std::snprintf(id, sizeof id, "%04d-%02u", year, month);
    return id;
}

}  // namespace

std::optional<DonemKayit> build_archived_donem(const InputState& input,
                                               std::string_view active_cari,
                                               const platform::LocalTime& now) {
    DonemKayit record;
    record.satis = normalised_figure(input.birinci);
    record.alis = normalised_figure(input.ikinci);
    record.kdv_rate = normalised_figure(input.oran);
    record.devreden_giris = normalised_figure(input.ek1);
    // The computation reads the normalised texts, so the stored figures and the totals computed
    // from them match.
    auto result =
        compute_donem_kdv(record.satis, record.alis, record.devreden_giris, record.kdv_rate);
    // A failed computation yields no record; archive_current_donem turns that into a notice and
    // stores nothing.
    if (!result) return std::nullopt;
    record.hesaplanan = std::move(result->hesaplanan);
    record.indirilecek = std::move(result->indirilecek);
    record.net = std::move(result->net);
    record.odenecek = result->odenecek;

    // Year and month come from the local date, while closed_at below counts whole seconds since
    // the epoch from the UTC time point, rounded down.
    const std::chrono::year_month_day date = platform::local_date(now);
    record.year = static_cast<int>(date.year());
    record.month = static_cast<std::int32_t>(static_cast<unsigned>(date.month()));
    record.id = period_id(record.year, static_cast<unsigned>(date.month()));
    record.cari = std::string(active_cari);
    record.closed_at =
        std::chrono::floor<std::chrono::seconds>(now.utc.time_since_epoch()).count();
    return record;
}

void store_archived_donem(std::vector<DonemKayit>& donemler, DonemKayit record) {
    // A record with the same id and cari is replaced, so archiving twice in one month keeps only
    // the latter; the same month of another cari stays.
    std::erase_if(donemler, [&](const DonemKayit& stored) {
        return stored.id == record.id && stored.cari == record.cari;
    });
    // New records go first, so the archive is ordered newest first.
    donemler.insert(donemler.begin(), std::move(record));
}

void archive_current_donem(AppState& app, const platform::LocalTime& now) {
    auto record = build_archived_donem(get_current_input(app), app.persisted.active_cari, now);
    if (!record) {
        set_notice(app, "Dönem hesaplanamadı — alanları kontrol edin");
        return;
    }
    // The id is copied before the record is moved into the archive, for use in the notice.
    const std::string id = record->id;
    store_archived_donem(app.persisted.donemler, std::move(*record));
    set_notice(app, id + " dönemi arşive kaydedildi");
    save_state(app);
}

void archive_current_donem(AppState& app) {
    archive_current_donem(app, platform::local_time_now());
}

}  // namespace kx
