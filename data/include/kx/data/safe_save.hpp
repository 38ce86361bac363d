// The one way the data file is written: the whole state through a temporary file and a rename,
// never leaving the previous file destroyed, keeping a file that did not load as veri.json.bak.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "kx/data/records.hpp"

namespace kx {

// The text of the whole saved document of a state, as the data file and backups hold it: the
// core members with "surum" APP_VERSION and "tarih" the current UTC time, plus "ekstra",
// "inputs" and "widget"; values written as held, not validated. Two-space indentation, members
// in key order, non-ASCII as UTF-8, no byte-order mark, no line break at the end.
// Fails with the JSON library's message when a string is not valid UTF-8.
std::expected<std::string, std::string> print_state_document(const PersistedState& state);

// Writes state as the data file at path, with its side files beside it: veri.json.tmp (every
// save; flushed to stable storage before the rename, and the folder flushed after it),
// veri.json.swap (only when the rename fails; removed by the next complete save) and
// veri.json.bak (a copy of the file at path when it does not load, or, with recovery_copy_due,
// whatever it holds; with recovery_copy_due and no file at path, a copy of the side file
// load_data_file read in its place). When the file at path does not load and the side file
// load_data_file read in its place left something out, that side file is kept too, as
// veri.json.swap.bak or veri.json.tmp.bak; a later save with nothing to keep leaves both copies
// alone. Each side file is written under a fresh name and renamed onto its own once complete:
// a failure leaves an earlier file of that name whole, and a link standing under its name is
// replaced, never written through. The new data file keeps the permissions of the file its
// state was read from (the data file, or the side file read in its place), and each copy those
// of the file it copies (Linux; see platform::write_new_file). A data file that is a symbolic
// link is saved through it: its final target is replaced, with the side files beside that
// target, and the link stays. A read-only data file (platform::is_read_only) is left as it is.
// Nothing on success.
// On failure the Turkish message of the failed step, each leaving the previous file in place:
//   "Kayıt klasörü oluşturulamadı: {}"                         the folder cannot be created
//   "Yedek JSON'u üretilemedi: {}"                             the document cannot be printed
//   "Veri dosyasının bağlantısı izlenemedi: {}"                the link cannot be followed
//   "Veri dosyası salt okunur: {}"                             read-only; {} holds its path
//   "Veri dosyası okunamıyor: {}: {}"                          this user may not read it; its
//                                                              path and the error's text
//   "Bozuk dosyanın kurtarma kopyası alınamadı: {}"            a recovery copy cannot be written
//   "Geçici dosya yazılamadı: {}"                              veri.json.tmp cannot be written
//   "Kayıt tamamlanamadı: takas kopyası alınamadı: {} ({})"    rename and swap copy failed
//   "Kayıt tamamlanamadı: {} ({})"                             rename and the fallback failed
// where {} holds an error's text "{} (os error {})" (the fallback's, then the rename's).
std::expected<void, std::string> save_data_file(const std::filesystem::path& path,
                                                const PersistedState& state,
                                                bool recovery_copy_due);

}  // namespace kx
