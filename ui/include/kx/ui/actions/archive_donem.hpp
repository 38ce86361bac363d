// Archiving the period figures typed in the "donem" mode as one VAT period of the archive.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "kx/data/records.hpp"
#include "kx/platform/date_time.hpp"

namespace kx {

struct AppState;

// The period of the form's figures as archived at `now`: birinci, ikinci, oran and ek1 taken as
// sales, purchases, rate and carry-over, each in plain form when it reads as a typed number and
// as typed otherwise; id, year and month of the local date; closed_at in whole Unix seconds.
// Nothing when compute_donem_kdv gives nothing for the figures.
std::optional<DonemKayit> build_archived_donem(const InputState& input,
                                               std::string_view active_cari,
                                               const platform::LocalTime& now);

// Puts the record at the head of the archive, after dropping the earlier record of the same
// month for the same client card. Records of other client cards are kept whatever their id.
void store_archived_donem(std::vector<DonemKayit>& donemler, DonemKayit record);

// The "Dönemi arşive kaydet" button: archives the current mode's figures for the active client
// at `now`, shows "{id} dönemi arşive kaydedildi" and saves; figures that do not compute show
// "Dönem hesaplanamadı — alanları kontrol edin" and change nothing.
void archive_current_donem(AppState& app, const platform::LocalTime& now);
void archive_current_donem(AppState& app);

}  // namespace kx
