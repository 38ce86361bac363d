// Every member name of the saved document and of the records in it. Older names that readers
// still accept stand beside the name they stand for.
#pragma once

#include <string_view>

namespace kx::key {

// Document core.
inline constexpr std::string_view UYGULAMA = "uygulama";
inline constexpr std::string_view SURUM = "surum";
inline constexpr std::string_view TARIH = "tarih";
inline constexpr std::string_view HISTORY = "history";
inline constexpr std::string_view DONEMLER = "donemler";
inline constexpr std::string_view CARILER = "cariler";
inline constexpr std::string_view ACTIVE_CARI = "activeCari";
inline constexpr std::string_view ACTIVE_CARI_ALIAS = "active_cari";
inline constexpr std::string_view SETTINGS = "settings";
inline constexpr std::string_view THEME = "theme";  // also read inside "settings"

// "settings" object.
inline constexpr std::string_view FONT_SCALE = "fontScale";
inline constexpr std::string_view FONT_SCALE_ALIAS = "font_scale";
inline constexpr std::string_view PRECISION = "precision";
inline constexpr std::string_view SHOW_CURRENCY_SYMBOL = "showCurrencySymbol";
inline constexpr std::string_view SHOW_CURRENCY_SYMBOL_ALIAS = "show_currency_symbol";

// Members added to the document beside the core.
inline constexpr std::string_view EKSTRA = "ekstra";
inline constexpr std::string_view INPUTS = "inputs";  // also the inputs of a history item
inline constexpr std::string_view WIDGET = "widget";

// "ekstra" object.
inline constexpr std::string_view CURRENCY_SYMBOL = "currency_symbol";
inline constexpr std::string_view GUNCELLEME_KONTROL = "guncelleme_kontrol";

// "widget" object.
inline constexpr std::string_view W_MOD = "mod";
inline constexpr std::string_view W_KONUM = "konum";
inline constexpr std::string_view W_GENISLIK = "genislik";
inline constexpr std::string_view W_YUKSEKLIK = "yukseklik";
inline constexpr std::string_view W_AKTIF = "aktif";
inline constexpr std::string_view W_KOMPAKT = "kompakt";
inline constexpr std::string_view W_USTTE = "ustte";

// Input record: one member per slot, in slot order.
inline constexpr std::string_view BIRINCI = "birinci";
inline constexpr std::string_view IKINCI = "ikinci";
inline constexpr std::string_view ORAN = "oran";
inline constexpr std::string_view EK1 = "ek1";
inline constexpr std::string_view EK2 = "ek2";
inline constexpr std::string_view EK3 = "ek3";
inline constexpr std::string_view EK4 = "ek4";
inline constexpr std::string_view TEVKIFAT_PAY = "tevkifat_pay";
inline constexpr std::string_view TEVKIFAT_KOD = "tevkifat_kod";
inline constexpr std::string_view YIL = "yil";
inline constexpr std::string_view AY = "ay";
inline constexpr std::string_view GUN = "gun";
inline constexpr std::string_view SECIM = "secim";

// Shared by the history, period and client items.
inline constexpr std::string_view ID = "id";
inline constexpr std::string_view TIMESTAMP = "timestamp";  // also a client item's time key

// History item.
inline constexpr std::string_view MODE = "mode";
inline constexpr std::string_view ANA = "ana";
inline constexpr std::string_view ANA_ALIAS = "result";
inline constexpr std::string_view ALT = "alt";
inline constexpr std::string_view DETAY = "detay";
inline constexpr std::string_view DETAY_ALIAS = "detail";

// Period item.
inline constexpr std::string_view YEAR = "year";
inline constexpr std::string_view MONTH = "month";
inline constexpr std::string_view SATIS = "satis";
inline constexpr std::string_view ALIS = "alis";
inline constexpr std::string_view DEVREDEN_GIRIS = "devreden_giris";
inline constexpr std::string_view DEVREDEN_GIRIS_ALIAS = "devredenGiris";
inline constexpr std::string_view HESAPLANAN = "hesaplanan";
inline constexpr std::string_view INDIRILECEK = "indirilecek";
inline constexpr std::string_view NET = "net";
inline constexpr std::string_view ODENECEK = "odenecek";
inline constexpr std::string_view KDV_RATE = "kdv_rate";
inline constexpr std::string_view KDV_RATE_ALIAS = "kdvRate";
inline constexpr std::string_view CARI = "cari";
inline constexpr std::string_view CLOSED_AT = "closed_at";
inline constexpr std::string_view CLOSED_AT_ALIAS = "closedAt";

// Client item. Its time key is the first present of TIMESTAMP and these two, in that order.
inline constexpr std::string_view NAME = "name";
inline constexpr std::string_view CREATED_AT = "createdAt";
inline constexpr std::string_view CREATED_AT_ALIAS = "created_at";

}  // namespace kx::key
